#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Torvane::LoadBots {

// One headless client that a LoadRun drives: it makes its requests one at a time, each when it
// is ready, and hears each reply before it makes the next.
class Agent {
public:
    using Json = nlohmann::ordered_json;

    struct Request {
        std::string path;
        Json parameters;
        // A plain JSON body, as the server's identity provider and ad network take, in place of the
        // game's envelope. Its reply reaches OnReply as {"error": 0, or the HTTP status when it is
        // not a success, "message": "", "data": the body}.
        bool plain = false;
    };

    virtual ~Agent() = default;

    virtual bool PhaseDone() const = 0;
    // The moment, on the run's pace clock, before which the next request must wait.
    virtual double ReadyAt() const = 0;
    // The next request of the phase; called only while the phase is not done.
    virtual Request TakeNext() = 0;
    // The reply to the request last taken, opened (nothing for a failed transport), at `now` on
    // the pace clock.
    virtual void OnReply(const std::optional<Json>& reply, double now) = 0;
};

}  // namespace Torvane::LoadBots
