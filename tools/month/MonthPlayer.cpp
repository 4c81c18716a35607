/*
 * Acts out one headless player's days as a queue of steps in which the replies decide what comes
 * next. BeginDay lays down the login, the first listings and a decision; TakeNext turns the front
 * step into a request; OnReply checks the answer, updates the balances held here and puts
 * follow-up steps at the front. Decisions send nothing: Decide resolves them between requests. One
 * request is in flight at a time, so OnReply must follow the TakeNext it answers. Refusals,
 * missing replies and repeats answered differently are collected as faults, and the player goes on
 * with the steps still queued.
 */
#include "tools/month/MonthPlayer.h"

#include "tools/loadbots/ClientMembers.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace Torvane::Month {

// The order carries meaning. Values below Repeat index the endpoint table, so a new request needs
// its row at the same position; values from DecidePlay on are taken by Decide as decisions. Repeat
// stands between the two: it is sent like a request but has no row, because it reuses the previous
// one.
enum class MonthPlayer::Action {
    GuestLogin,
    NewAccount,
    IdToken,
    FederatedLogin,
    UserInfo,
    PlayerInfo,
    MinerInfo,
    MinerReceive,
    CardSlots,
    Cards,
    Mount,
    RepairInfo,
    Repair,
    ComposeInfo,
    Compose,
    GameStart,
    GameSettle,
    AdFill,
    AdStart,
    AdComplete,
    ExchangeDiamond,
    ExchangeEnergy,
    DamageLevelUp,
    RateLevelUp,
    BuyGun,
    EquipGun,
    Draw,
    TokenWallet,
    TokenExchange,
    SaveAddress,
    WithdrawConfig,
    Withdraw,
    Records,
    TeamInfo,
    TeamRecords,
    TeamClaim,
    MissionInfo,
    TaskClaim,
    BoxClaim,
    Repeat,
    // Decisions, all after the requests: they send nothing but plan requests from what the player
    // holds by then.
    DecidePlay,
    DecideSpending,
    DecideExchange,
};

namespace {

using Json = LoadBots::Agent::Json;

// The gun it buys now and then (the Striker: 60 diamonds for a day), its luck boxes (1 card for
// 100 coins, 5 for 480), the withdrawal option (1 usdt for 20 diamonds) and its network.
constexpr int kBoughtGun = 3;
constexpr int kGunPrice = 60;
// Shifted by the player's number, so the purchases are spread: player 0 may buy on day indexes 2,
// 5, 8, player 1 on 1, 4, 7.
constexpr int kGunEveryDays = 3;
constexpr int kSmallBox = 1;
constexpr int kSmallBoxPrice = 100;
constexpr int kBigBox = 2;
constexpr int kBigBoxPrice = 480;
constexpr int kWithdrawOption = 1;
constexpr double kWithdrawAmount = 1;
// Also the floor that the level-ups and the gun leave untouched, so that spending does not use up
// the fee of a withdrawal later the same day.
constexpr int kWithdrawDiamonds = 20;
constexpr const char* kNetwork = "ERC20";
constexpr std::int64_t kExchangeCoins = 1000;
// Coins kept back from the luck boxes for repairs and compositions.
constexpr std::int64_t kCoinReserve = 1000;
constexpr int kCardsPerComposition = 6;
constexpr int kHighestQuality = 3;
constexpr int kHighestLevel = 5;
constexpr const char* kPlacement = "rewarded-main";
// The tokens each game settles beside its coins: a barrel's worth at the lowest level.
constexpr double kGameUsdt = 0.01;

// One row of the request table; changes decides whether a call may be repeated, plain whether the
// client's own members are left out.
struct Endpoint {
    const char* path;
    bool changes;  // keeps its reply by request id, so a repeat must get the same
    bool plain;    // plain JSON to the server's identity provider or ad network
};

// Only for the actions that are requests: the table follows the enumeration up to Repeat.
Endpoint EndpointOf(MonthPlayer::Action action) {
    static const Endpoint kEndpoints[] = {
        {"/api/v1/login/anonymous", true, false},
        {"/identity/accounts", false, true},
        {"/identity/token", false, true},
        {"/api/v1/login/firebase", true, false},
        {"/api/v1/user/info", false, false},
        {"/api/v1/game/player_info", false, false},
        {"/api/v1/miner/info", false, false},
        {"/api/v1/miner/receive", true, false},
        {"/api/v1/miner/card_slots", false, false},
        {"/api/v1/miner/cards", false, false},
        {"/api/v1/miner/mount", true, false},
        {"/api/v1/miner/repair_info", false, false},
        {"/api/v1/miner/repair", true, false},
        {"/api/v1/miner/compose_info", false, false},
        {"/api/v1/miner/compose", true, false},
        {"/api/v1/game/game_start", true, false},
        {"/api/v1/game/game_settle", true, false},
        {"/adnetwork/fill", false, true},
        {"/adnetwork/start", false, true},
        {"/adnetwork/complete", false, true},
        {"/api/v1/game/exchange_diamond", true, false},
        {"/api/v1/game/exchange_energy", true, false},
        {"/api/v1/game/damage_levelup", true, false},
        {"/api/v1/game/rate_levelup", true, false},
        {"/api/v1/game/buy_equipment", true, false},
        {"/api/v1/game/equipment_equip", true, false},
        {"/api/v1/miner/draw", true, false},
        {"/api/v1/wallet/token_wallet", false, false},
        {"/api/v1/wallet/token_exchange", true, false},
        {"/api/v1/wallet/bind_token_address", true, false},
        {"/api/v1/wallet/withdraw_config", false, false},
        {"/api/v1/wallet/withdraw", true, false},
        {"/api/v1/wallet/records", false, false},
        {"/api/v1/team/info", false, false},
        {"/api/v1/team/records", false, false},
        {"/api/v1/team/receive_reward", true, false},
        {"/api/v1/mission/info", false, false},
        {"/api/v1/mission/receive_task_reward", true, false},
        {"/api/v1/mission/receive_progress_reward", true, false},
    };
    // Catches a missing or surplus row, but not two rows in the wrong order: those would send an
    // action to another's path.
    static_assert(std::size(kEndpoints) == static_cast<std::size_t>(MonthPlayer::Action::Repeat));
    return kEndpoints[static_cast<std::size_t>(action)];
}

// Reads a number leniently: a member that is absent, null or not a number counts as 0. OnReply
// relies on this, since a reply without an "error" member then passes as a success.
std::int64_t Int(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

}  // namespace

// The seed comes from the player's number (player 2: 2 * 7919 + 17 = 15855), so players draw
// different sequences and a player starts from the same seed in each run.
MonthPlayer::MonthPlayer(Identity identity, Rules rules)
    : _identity(std::move(identity)),
      _rules(std::move(rules)),
      _random(static_cast<std::uint64_t>(_identity.number) * 7919 + 17),
      _deviceId("month-player-" + std::to_string(_identity.number)) {
    // Room for 16 + 16 + 8 = 40 hex digits and the closing zero; the last draw is shifted down to
    // 32 bits so that it fills 8 digits and no more.
    char digits[41];
    std::snprintf(digits, sizeof digits, "%016llx%016llx%08llx", static_cast<unsigned long long>(_random()),
                  static_cast<unsigned long long>(_random()), static_cast<unsigned long long>(_random() >> 32));
    _address = std::string("0x") + digits;
}

// Starts a day by replacing the whole queue, so steps left from the day before are dropped.
// Account, tokens and balances stay until the new replies overwrite them, while the two video
// flags start afresh.
void MonthPlayer::BeginDay(int day, double morning) {
    _day = day;
    _energyVideoSeen = false;
    _diamondVideoSeen = false;
    std::deque<Step> steps;
    if (!_identity.federated) {
        steps.push_back({Action::GuestLogin});
    } else {
        // The subject arrives with the reply to NewAccount, so the account is made on the first
        // day and reused afterwards; the id token is fetched anew each day.
        if (_subject.empty()) {
            steps.push_back({Action::NewAccount});
        }
        steps.push_back({Action::IdToken});
        steps.push_back({Action::FederatedLogin});
    }
    for (const Action action : {Action::UserInfo, Action::PlayerInfo, Action::TokenWallet, Action::MinerInfo,
                                Action::CardSlots, Action::Cards, Action::DecidePlay}) {
        steps.push_back({action});
    }
    // Just the first step needs the morning as its time, since the others wait behind it in the
    // queue.
    steps.front().at = morning;
    _steps = std::move(steps);
    Decide();
}

// Puts the steps ahead of what is already queued, in their given order, so the follow-ups of a
// reply are done before the rest of the day goes on. When several plans are made in a row, the
// last one runs first.
void MonthPlayer::Plan(std::deque<Step> steps) { _steps.insert(_steps.begin(), steps.begin(), steps.end()); }

// Resolves the decisions at the front until a request or the end of the queue is reached, so
// TakeNext never meets one. A decision may plan another decision, hence the loop.
void MonthPlayer::Decide() {
    while (!_steps.empty() && _steps.front().action >= Action::DecidePlay) {
        const Action decision = _steps.front().action;
        const double at = _steps.front().at;
        _steps.pop_front();
        switch (decision) {
            case Action::DecidePlay: DecidePlay(); break;
            case Action::DecideSpending: DecideSpending(); break;
            case Action::DecideExchange: DecideExchange(); break;
            default: throw std::logic_error("a decision without a plan");
        }
        // A decision sends nothing, so a time set for it passes to the step behind it, unless that
        // one is due later still.
        if (!_steps.empty()) {
            _steps.front().at = std::max(_steps.front().at, at);
        }
    }
}

// While energy is left it plays; then a video for energy, once a day; then it spends.
void MonthPlayer::DecidePlay() {
    if (_energy > 0) {
        Plan({{Action::GameStart}});
    } else if (!_energyVideoSeen) {
        // Marked when planned rather than when paid, so a video that fails is not tried again that
        // day.
        _energyVideoSeen = true;
        Plan({{Action::AdFill, {{"placement_id", kPlacement}}, "energy"}});
    } else {
        // The balances are fetched again before the spending is decided, because a day's play has
        // moved them in several places.
        Plan({{Action::PlayerInfo}, {Action::DecideSpending}});
    }
}

// Plans the day's purchases and then the listings that depend on them. Costs of level-ups and the
// gun are taken off _diamonds at once, as the later checks here run before any reply; the replies
// then set the true balance.
void MonthPlayer::DecideSpending() {
    std::deque<Step> steps;
    // A skill level a day, the two in turn, while the diamonds pay for it.
    const bool damage = _day % 2 == 0;
    const std::int64_t fee = damage ? _damageFee : _rateFee;
    // A fee of 0 means there is nothing to buy. With a fee of 30 the player needs 30 + 20 = 50
    // diamonds.
    if (fee > 0 && _diamonds >= fee + kWithdrawDiamonds) {
        steps.push_back({damage ? Action::DamageLevelUp : Action::RateLevelUp});
        _diamonds -= fee;
    }
    if ((_day + _identity.number) % kGunEveryDays == kGunEveryDays - 1 && _diamonds >= kGunPrice + kWithdrawDiamonds) {
        steps.push_back({Action::BuyGun, {{"equipment_id", kBoughtGun}}});
        steps.push_back({Action::EquipGun, {{"equipment_id", kBoughtGun}}});
        _diamonds -= kGunPrice;
    }
    // From 480 + 1000 = 1480 coins it opens the big box, from 100 to 1479 the small one, and below
    // 100 none.
    if (_ticket >= kBigBoxPrice + kCoinReserve) {
        steps.push_back({Action::Draw, {{"index", kBigBox}}});
    } else if (_ticket >= kSmallBoxPrice) {
        steps.push_back({Action::Draw, {{"index", kSmallBox}}});
    }
    // The slots are listed before the cards because PlanCards fills the empty slots noted there.
    // The exchange is decided last, when the draw, repairs and compositions have been paid.
    for (const Action action : {Action::CardSlots, Action::Cards, Action::DecideExchange}) {
        steps.push_back({action});
    }
    // Saved ahead of WithdrawConfig, whose handling plans no withdrawal until the address is known
    // to be stored.
    if (!_addressSaved) {
        steps.push_back({Action::SaveAddress, {{"network", kNetwork}, {"address", _address}}});
    }
    for (const Action action :
         {Action::WithdrawConfig, Action::Records, Action::TeamInfo, Action::TeamRecords, Action::MissionInfo}) {
        steps.push_back({action});
    }
    Plan(std::move(steps));
}

// Needs 1000 + 1000 = 2000 coins, so at least the reserve is left after the exchange. It comes
// before WithdrawConfig in the queue, so usdt gained here can be withdrawn the same day.
void MonthPlayer::DecideExchange() {
    if (_ticket >= kExchangeCoins + kCoinReserve) {
        Plan({{Action::TokenExchange, {{"symbol", "usdt"}, {"tickets", kExchangeCoins}}}});
    }
}

// Built when the step is sent, not when it is planned: the subject and the id token are still
// unknown when BeginDay queues the steps that carry them. Actions without a case send the
// arguments they were planned with.
MonthPlayer::Json MonthPlayer::Parameters(const Step& step) const {
    Json parameters = step.arguments;
    switch (step.action) {
        case Action::NewAccount:
            parameters = {{"email", _deviceId + "@players.invalid"},
                          {"name", "Player " + std::to_string(_identity.number)}};
            break;
        case Action::IdToken: parameters = {{"subject", _subject}, {"client_id", _rules.oauthClientId}}; break;
        case Action::FederatedLogin:
            parameters = {{"id_token", _idToken}};
            // The link is itself JSON, passed as a string inside the request. It goes along until
            // the first successful login clears the code.
            if (!_identity.inviteCode.empty()) {
                parameters["dynamic_link"] = Json{{"url", _rules.shareUri + _identity.inviteCode}}.dump();
            }
            break;
        case Action::Cards: parameters = {{"page", 1}, {"size", 100}, {"quality", 0}, {"level", 0}}; break;
        case Action::Records: parameters = {{"last_id", 0}, {"size", 20}}; break;
        case Action::TeamRecords: parameters = {{"last_id", 0}, {"size", 100}}; break;
        default: break;
    }
    return parameters;
}

// Takes the front step out of the queue and keeps it in _inFlight for OnReply. The request is also
// kept in _sent, for a possible repeat and for the wording of faults. Calling it with an empty
// queue throws.
LoadBots::Agent::Request MonthPlayer::TakeNext() {
    if (_steps.empty()) {
        throw std::logic_error("the player's day is done");
    }
    _inFlight = _steps.front();
    _steps.pop_front();
    if (_inFlight->action == Action::Repeat) {
        return _sent;  // the same request id and content, as a transport's retry sends it
    }
    const Endpoint endpoint = EndpointOf(_inFlight->action);
    Json parameters = Parameters(*_inFlight);
    if (!endpoint.plain) {
        LoadBots::ClientMembers{.token = _token, .deviceId = _deviceId, .unixSeconds = static_cast<std::int64_t>(_now)}
            .AddTo(parameters, _random);
    }
    _sent = {endpoint.path, std::move(parameters), endpoint.plain};
    return _sent;
}

// Settles the request in flight: a missing reply, a differing repeat or a refusal becomes a fault,
// and anything else goes to Handle. A failed request plans nothing, so the chain it belonged to
// ends there while the steps already queued go on.
void MonthPlayer::OnReply(const std::optional<Json>& reply, double now) {
    const Step step = *_inFlight;
    _inFlight.reset();
    _now = now;
    if (!reply) {
        Fault(_sent.path + " got no reply");
    } else if (step.action == Action::Repeat) {
        // The whole reply is compared, not just its data, so a changed message or error code is a
        // fault too.
        if (*reply != *_firstReply) {
            Fault(_sent.path + " sent again with its request id was answered " + reply->dump() + ", first " +
                  _firstReply->dump());
        }
        _firstReply.reset();
    } else if (const std::int64_t error = Int(*reply, "error"); error != 0) {
        Fault(_sent.path + " was refused (" + std::to_string(error) + "): " + reply->value("message", ""));
    } else {
        Handle(step, (*reply)["data"], now);
        // With repeatEvery 8 about one in eight successful changing calls is sent again; with 1,
        // all of them. The value must not be 0, as it is a divisor.
        if (EndpointOf(step.action).changes && _random() % static_cast<unsigned>(_rules.repeatEvery) == 0) {
            _firstReply = *reply;
            ++_repeats;
            // Planned after Handle's own steps and so placed ahead of them: the repeat has to be
            // the very next request, because TakeNext sends whatever _sent still holds.
            Plan({{Action::Repeat}});
        }
    }
    Decide();
}

// Takes the balances from a successful reply and plans what follows from it. Most changing calls
// report the new balance, which replaces the one held; the two video exchanges report a gain,
// which is added.
void MonthPlayer::Handle(const Step& step, const Json& data, double now) {
    switch (step.action) {
        case Action::GuestLogin:
        case Action::FederatedLogin:
            _token = data.value("token", "");
            _userId = Int(data, "user_id");
            _identity.inviteCode.clear();  // only a new account joins a team
            break;
        case Action::NewAccount: _subject = data["account"].value("subject", ""); break;
        case Action::IdToken: _idToken = data.value("id_token", ""); break;
        case Action::UserInfo:
            _ownInviteCode = data.value("invite_code", "");
            _addressSaved = data["address_map"].contains(kNetwork);
            break;
        case Action::PlayerInfo:
            _ticket = Int(data["asset"], "ticket");
            _diamonds = Int(data["asset"], "diamonds");
            _energy = Int(data["asset"], "energy");
            _damageFee = Int(data["skill"], "damage_next_fee");
            _rateFee = Int(data["skill"], "rate_next_fee");
            break;
        case Action::TokenWallet:
            for (const Json& token : data["token_list"]) {
                if (token.value("symbol", "") == "usdt") {
                    _usdt = token["balance"].is_number() ? token["balance"].get<double>() : 0;
                }
            }
            break;
        case Action::MinerInfo:
            if (Int(data, "income") > 0) {
                Plan({{Action::MinerReceive}});
            }
            break;
        case Action::MinerReceive: _diamonds = Int(data, "diamonds"); break;
        // Notes the empty slots for the Cards listing behind it and asks the price of repairing
        // the mounted cards that are worn out. The list is rebuilt each time, so slots from an
        // earlier listing do not linger.
        case Action::CardSlots: {
            _emptySlots.clear();
            std::deque<Step> repairs;
            for (std::size_t slot = 0; slot < data["slots"].size(); ++slot) {
                const Json& card = data["slots"][slot];
                if (card.is_null()) {
                    // Slots are numbered from 1 in requests, while the array counts from 0.
                    _emptySlots.push_back(static_cast<int>(slot) + 1);
                } else if (Int(card, "durability") == 0) {
                    repairs.push_back({Action::RepairInfo, {{"card_id", Int(card, "id")}}});
                }
            }
            Plan(std::move(repairs));
            break;
        }
        case Action::Cards: PlanCards(data["cards"]); break;
        case Action::RepairInfo:
            // The card goes on from the question to the payment by way of step.arguments. A repair
            // that costs nothing or more than the player has is left out.
            if (const std::int64_t cost = Int(data, "ticket_cost"); cost > 0 && _ticket >= cost) {
                Plan({{Action::Repair, step.arguments}});
                _ticket -= cost;
            }
            break;
        case Action::ComposeInfo:
            // Unlike a repair, a composition with a fee of 0 goes ahead. The cards were chosen in
            // PlanCards and travel here in step.keep.
            if (const std::int64_t fee = Int(data, "ticket_fee"); _ticket >= fee) {
                Plan({{Action::Compose, {{"card_ids", step.keep}}}});
                _ticket -= fee;
            }
            break;
        case Action::Repair:
        case Action::Compose:
        case Action::Draw: _ticket = Int(data, "ticket"); break;
        case Action::GameStart:
            _energy = Int(data, "energy");
            // The settlement waits until the game's length has passed: a game begun at 08:00:00
            // with gameSeconds 60 is settled at 08:01:00. DecidePlay behind it closes the loop, so
            // games follow one another while energy lasts.
            Plan({{Action::GameSettle,
                   {{"coin", LoadBots::PlausibleCoins(_rules.gameSeconds)},
                    {"game_log_id", Int(data, "log_id")},
                    {"tokens", Json::array({{{"symbol", "usdt"}, {"balance", kGameUsdt}}})}},
                   nullptr,
                   now + _rules.gameSeconds},
                  {Action::DecidePlay}});
            break;
        case Action::GameSettle:
            _ticket = Int(data, "ticket");
            _gameLogId = Int(data, "game_log_id");
            // Once a day, and if the server still grants one. The video runs before the DecidePlay
            // already queued behind this settlement.
            if (!_diamondVideoSeen && Int(data, "diamond_videos_left") > 0) {
                _diamondVideoSeen = true;
                Plan({{Action::AdFill, {{"placement_id", kPlacement}}, "diamonds"}});
            }
            break;
        case Action::AdFill:
            // What the video is for is handed on in keep, since the replies of the ad network's
            // calls are not asked for it; AdComplete needs it to choose the exchange.
            Plan({{Action::AdStart,
                   {{"impression_id", data.value("impression_id", "")}, {"user_id", _userId}},
                   {{"for", step.keep}, {"seconds", data.value("video_seconds", 0.0)}}}});
            break;
        case Action::AdStart:
            // Completion is held back for the length the fill reported, so a 30-second video is
            // completed 30 seconds after its start.
            Plan({{Action::AdComplete,
                   {{"impression_id", step.arguments["impression_id"]}},
                   step.keep["for"],
                   now + step.keep["seconds"].get<double>()}});
            break;
        case Action::AdComplete:
            // The impression id serves as the ad_id that claims the reward; a diamond video also
            // names the game settled last.
            if (step.keep == "energy") {
                Plan({{Action::ExchangeEnergy, {{"ad_id", step.arguments["impression_id"]}}}});
            } else {
                Plan({{Action::ExchangeDiamond,
                       {{"ad_id", step.arguments["impression_id"]}, {"game_log_id", _gameLogId}}}});
            }
            break;
        case Action::ExchangeDiamond: _diamonds += Int(data, "diamonds"); break;
        case Action::ExchangeEnergy:
            _energy += Int(data, "energy");
            // The energy video was planned in place of a game, so play has to be decided again
            // here. A diamond video needs no such step, because its DecidePlay is already waiting.
            Plan({{Action::DecidePlay}});
            break;
        case Action::DamageLevelUp:
        case Action::RateLevelUp:
            _diamonds = Int(data["asset"], "diamonds");
            _damageFee = Int(data["skill"], "damage_next_fee");
            _rateFee = Int(data["skill"], "rate_next_fee");
            break;
        case Action::BuyGun:
        case Action::TeamClaim:
        case Action::BoxClaim: _diamonds = Int(data, "diamonds"); break;
        case Action::TokenExchange:
            _ticket = Int(data, "ticket");
            _usdt = data["balance"].is_number() ? data["balance"].get<double>() : _usdt;
            break;
        case Action::SaveAddress: _addressSaved = true; break;
        case Action::WithdrawConfig:
            for (const Json& option : data["withdraw_configs"]) {
                // All conditions are checked against what the player holds now: the option is
                // enabled, today's count is below its limit, and there are at least 1 usdt, 20
                // diamonds and a saved address.
                if (Int(option, "id") == kWithdrawOption && Int(option, "disable") == 0 &&
                    Int(option, "today_times") < Int(option, "day_times") && _usdt >= kWithdrawAmount &&
                    _diamonds >= kWithdrawDiamonds && _addressSaved) {
                    Plan({{Action::Withdraw, {{"index", kWithdrawOption}, {"network", kNetwork}}}});
                }
            }
            break;
        case Action::Withdraw:
            _diamonds = Int(data, "diamonds");
            _usdt -= kWithdrawAmount;
            break;
        case Action::TeamRecords: {
            std::deque<Step> claims;
            for (const Json& record : data["records"]) {
                if (Int(record, "received") == 0 && Int(record, "invalid") == 0) {
                    claims.push_back({Action::TeamClaim, {{"record_id", Int(record, "id")}}});
                }
            }
            Plan(std::move(claims));
            break;
        }
        case Action::MissionInfo: PlanMissions(data); break;
        default: break;
    }
}

// Mounts the best cards that can mine into the empty slots, then combines six of a kind.
void MonthPlayer::PlanCards(const Json& cards) {
    std::deque<Step> steps;
    // Loose cards by quality and level. The map is ordered, so the lowest kind with enough cards
    // is combined first; an entry starts as null and becomes an array with its first id.
    std::map<std::pair<std::int64_t, std::int64_t>, Json> byKind;
    for (const Json& card : cards) {
        // A card already in a slot is neither mounted again nor used up in a composition.
        if (Int(card, "slot") != 0) {
            continue;
        }
        if (!_emptySlots.empty() && Int(card, "durability") > 0) {
            // The listing's own order decides which card is mounted, as nothing is sorted here.
            // The slot is struck off at once, so the next card gets another one, and the mounted
            // card stays out of the compositions.
            steps.push_back({Action::Mount, {{"card_id", Int(card, "id")}, {"slot", _emptySlots.front()}}});
            _emptySlots.erase(_emptySlots.begin());
            continue;
        }
        byKind[{Int(card, "quality"), Int(card, "level")}].push_back(Int(card, "id"));
    }
    for (auto& [kind, ids] : byKind) {
        const bool highest = kind.first == kHighestQuality && kind.second == kHighestLevel;
        if (!highest && ids.size() >= kCardsPerComposition) {
            // With eight cards of a kind the first six are used and two stay for a later listing.
            ids.erase(ids.begin() + kCardsPerComposition, ids.end());
            steps.push_back({Action::ComposeInfo, {{"quality", kind.first}, {"level", kind.second}}, ids});
            break;  // one a listing: the fee is paid before the next
        }
    }
    Plan(std::move(steps));
}

// Claims the tasks done, then looks again and opens the boxes their stars reach.
void MonthPlayer::PlanMissions(const Json& missions) {
    std::deque<Step> claims;
    for (const Json& task : missions["tasks"]) {
        if (Int(task, "is_received") == 0 && Int(task, "current") >= Int(task, "target")) {
            claims.push_back({Action::TaskClaim, {{"task_id", Int(task, "id")}}});
        }
    }
    // While tasks were claimed the boxes wait for a fresh listing, because the star count in this
    // one predates the claims. Once a listing shows no finished task unclaimed, the boxes are
    // opened and no further look is planned.
    if (!claims.empty()) {
        claims.push_back({Action::MissionInfo});
    } else {
        for (const Json& box : missions["progress"]) {
            if (Int(box, "is_received") == 0 && Int(box, "star") <= Int(missions["mission"], "star")) {
                claims.push_back({Action::BoxClaim, {{"stage_id", Int(box, "id")}}});
            }
        }
    }
    Plan(std::move(claims));
}

// Days are counted from 1 here, as in the progress lines, so day index 0 reads "day 1".
void MonthPlayer::Fault(const std::string& what) {
    _faults.push_back("player " + std::to_string(_identity.number) + ", day " + std::to_string(_day + 1) + ": " + what);
}

}  // namespace Torvane::Month
