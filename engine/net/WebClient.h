#pragma once

#include "engine/core/Completion.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ScopedInstance.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Torvane::Engine {

// Web requests as the game sees them: send, then await the response on the main thread. The
// time-out runs on the engine's real time, so a virtual clock governs it like everything else.
// One exists at a time: the network client in the program, a scripted double in tests.
class WebClient : public ScopedInstance<WebClient> {
public:
    static constexpr const char* kKindName = "WebClient";

    virtual ~WebClient();

    // Never throws for a failed exchange: the response carries the failure.
    Task<WebResponse> Send(WebRequest request);

    std::size_t InFlightCount() const { return _inFlight.size(); }

protected:
    using TransferId = std::uint64_t;

    WebClient() = default;

    // Begins the exchange; the subclass calls Finish when it ends, at the earliest on a later frame.
    virtual void Start(TransferId id, const WebRequest& request) = 0;
    // The exchange timed out: stop it and drop whatever it still holds. Finish must not follow.
    virtual void Abandon(TransferId id) = 0;

    // Hands the response to the waiting task. Ignored for an exchange that already timed out.
    void Finish(TransferId id, WebResponse response);

private:
    struct InFlight {
        Completion<WebResponse> done;
        Timer timeout;
    };

    std::unordered_map<TransferId, InFlight> _inFlight;
    TransferId _nextId = 1;
};

}  // namespace Torvane::Engine
