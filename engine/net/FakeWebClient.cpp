#include "engine/net/FakeWebClient.h"

#include "engine/core/Loop.h"

namespace Torvane::Engine {

void FakeWebClient::Push(WebResponse response, double delaySeconds) {
    _script.push_back({std::move(response), delaySeconds});
}

void FakeWebClient::PushSilence() { _script.push_back({std::nullopt, 0}); }

void FakeWebClient::Start(TransferId id, const WebRequest& request) {
    auto& loop = Loop::Current();
    _requests.push_back(request);
    _sendTimes.push_back(loop.GetTime().RealTime());
    Scripted next;
    if (!_script.empty()) {
        next = std::move(_script.front());
        _script.pop_front();
    } else if (_responder) {
        next.response = _responder(request);
    }
    if (!next.response) {
        return;  // silence: the time-out ends it
    }
    // Like a network, never within the call that sent the request.
    loop.GetScheduler().After(
        next.delaySeconds, [this, id, response = std::move(*next.response)] { Finish(id, response); }, TimeKind::Real,
        _lifetime.Token());
}

// A scripted answer still due after the time-out reaches Finish, which drops it.
void FakeWebClient::Abandon(TransferId) {}

}  // namespace Torvane::Engine
