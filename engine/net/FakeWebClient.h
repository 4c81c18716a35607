#pragma once

#include "engine/core/CancelToken.h"
#include "engine/net/WebClient.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace Torvane::Engine {

// The web client of tests: no network. It records every request and answers from a script, in
// order: a response after a delay of real engine time, or silence (the request never answers and
// only its time-out ends it). With the script used up, the responder answers, if there is one.
class FakeWebClient final : public WebClient {
public:
    using Responder = std::function<WebResponse(const WebRequest&)>;

    FakeWebClient() = default;
    ~FakeWebClient() override { _lifetime.Cancel(); }

    void Push(WebResponse response, double delaySeconds = 0);
    void PushSilence();
    void SetResponder(Responder responder) { _responder = std::move(responder); }

    const std::vector<WebRequest>& Requests() const { return _requests; }
    // The real engine time at which each request was sent.
    const std::vector<double>& SendTimes() const { return _sendTimes; }

protected:
    void Start(TransferId id, const WebRequest& request) override;
    void Abandon(TransferId id) override;

private:
    struct Scripted {
        std::optional<WebResponse> response;
        double delaySeconds = 0;
    };

    std::deque<Scripted> _script;
    Responder _responder;
    std::vector<WebRequest> _requests;
    std::vector<double> _sendTimes;
    CancelSource _lifetime;  // scripted answers still due die with the client
};

}  // namespace Torvane::Engine
