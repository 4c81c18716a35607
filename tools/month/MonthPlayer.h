#pragma once

#include "tools/loadbots/Agent.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Torvane::Month {

// One player of the month, as the client's operations drive the dev server: each day it signs
// in, receives what its mine brought, mounts, repairs and composes cards, plays its energy away
// (with a video for more energy and one for diamonds), levels up, buys and equips a gun, draws a
// luck box, exchanges coins for tokens and withdraws them to the address it saved, claims its
// team's commissions and the day's missions. It spends only what its replies say it holds, so
// every refusal is a fault it keeps; so is a keyed call that, sent again with its request id as
// after a lost reply, is answered otherwise than the first time.
class MonthPlayer : public LoadBots::Agent {
public:
    struct Identity {
        int number = 0;          // the player's place in the run, also the seed of its choices
        bool federated = false;  // signs in at the identity provider; else as a guest
        std::string inviteCode;  // the inviter's, for the federated first sign-in; empty: none
    };
    struct Rules {
        std::string oauthClientId;  // the audience of the ID tokens it asks for
        std::string shareUri;       // the invitation link's prefix, before the code
        double gameSeconds = 60;    // on the server's clock, from game_start to game_settle
        int repeatEvery = 8;        // sends about one changing call in this many again
    };

    MonthPlayer(Identity identity, Rules rules);

    // Plans day `day` (from 0), whose first request goes at `morning` on the pace clock.
    void BeginDay(int day, double morning);

    bool PhaseDone() const override { return _steps.empty(); }
    double ReadyAt() const override { return _steps.empty() ? 0 : _steps.front().at; }
    Request TakeNext() override;
    void OnReply(const std::optional<Json>& reply, double now) override;

    // The player's own invitation code, once it has read it.
    const std::string& InviteCode() const { return _ownInviteCode; }
    const std::vector<std::string>& Faults() const { return _faults; }
    int Repeats() const { return _repeats; }

    // What a step of its day does: a request, or a decision that plans some.
    enum class Action;

private:
    struct Step {
        Action action;
        Json arguments = Json::object();  // the request's own members
        Json keep = nullptr;              // what the step's reply needs beside them
        double at = 0;                    // on the pace clock
    };

    void Plan(std::deque<Step> steps);
    // Turns the decisions at the front into the requests they make, so the front is a request.
    void Decide();
    void DecidePlay();
    void DecideSpending();
    void DecideExchange();
    void Handle(const Step& step, const Json& data, double now);
    void PlanCards(const Json& cards);
    void PlanMissions(const Json& missions);
    void Fault(const std::string& what);
    Json Parameters(const Step& step) const;

    Identity _identity;
    Rules _rules;
    std::mt19937_64 _random;
    std::string _deviceId;
    std::string _address;  // the ERC20 address it withdraws to

    std::deque<Step> _steps;
    std::optional<Step> _inFlight;
    Request _sent;
    std::optional<Json> _firstReply;  // of the call being sent again

    int _day = 0;
    std::string _token;
    std::int64_t _userId = 0;
    std::string _subject;
    std::string _idToken;
    std::string _ownInviteCode;
    bool _addressSaved = false;
    std::int64_t _ticket = 0;
    std::int64_t _diamonds = 0;
    std::int64_t _energy = 0;
    std::int64_t _damageFee = 0;
    std::int64_t _rateFee = 0;
    double _usdt = 0;
    std::vector<int> _emptySlots;
    std::int64_t _gameLogId = 0;  // the game last settled
    double _now = 0;
    bool _energyVideoSeen = false;
    bool _diamondVideoSeen = false;

    std::vector<std::string> _faults;
    int _repeats = 0;
};

}  // namespace Torvane::Month
