/*
 * Races each web exchange against its time-out. Send records the exchange in flight, starts it and
 * awaits its completion. Finish ends it, whether called by the subclass or the timer: the first
 * call removes the record, so a later one finds nothing.
 */
#include "engine/net/WebClient.h"

#include "engine/core/Loop.h"

#include <sstream>

namespace Torvane::Engine {
namespace {

std::string TimeoutText(double seconds) {
    std::ostringstream text;
    text << "Request timed out after " << seconds << " s";
    return text.str();
}

}  // namespace

WebClient::~WebClient() {
    for (auto& [id, transfer] : _inFlight) {
        transfer.timeout.Cancel();
    }
}

Task<WebResponse> WebClient::Send(WebRequest request) {
    const TransferId id = _nextId++;
    Completion<WebResponse> done;
    const double timeout = request.timeoutSeconds;
    auto timer = Loop::Current().GetScheduler().After(
        timeout,
        [this, id, timeout] {
            if (_inFlight.contains(id)) {
                Abandon(id);
                Finish(id, WebResponse::Failure(TimeoutText(timeout)));
            }
        },
        TimeKind::Real);
    // Recorded before Start, so the exchange is already known by its id when the subclass takes
    // over.
    _inFlight.emplace(id, InFlight{done, timer});
    Start(id, request);
    co_return co_await done;
}

void WebClient::Finish(TransferId id, WebResponse response) {
    const auto found = _inFlight.find(id);
    if (found == _inFlight.end()) {
        return;
    }
    // Copied out because erasing the entry destroys the one it holds.
    const auto done = found->second.done;
    found->second.timeout.Cancel();
    _inFlight.erase(found);
    done.SetResult(std::move(response));
}

}  // namespace Torvane::Engine
