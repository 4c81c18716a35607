/*
 * Builds the game backend and answers its HTTP requests. Parts owns the store, the economy, the
 * identity provider, the ad network and the router, and its constructor prepares the database,
 * seeds accounts and registers the endpoints. A request enters through Handle: a game API call is
 * opened on the caller's thread and run on the store's thread, while others go there whole and are
 * tried by the identity provider, the ad network and the router in turn. The reply of work done
 * there goes to `respond` once the store reports how it ended.
 */
#include "server/GameBackend.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "server/DemoPlayers.h"
#include "server/accounts/Avatars.h"
#include "server/accounts/UserAccounts.h"
#include "server/adverts/AdImpressions.h"
#include "server/adverts/AdNetwork.h"
#include "server/adverts/RewardConfirmations.h"
#include "server/economy/Achievements.h"
#include "server/economy/GameBudget.h"
#include "server/economy/GameLogs.h"
#include "server/economy/Miners.h"
#include "server/economy/Missions.h"
#include "server/economy/Players.h"
#include "server/economy/QualityDraw.h"
#include "server/economy/Teams.h"
#include "server/economy/TokenBalances.h"
#include "server/endpoints/Account.h"
#include "server/endpoints/Achievement.h"
#include "server/endpoints/Advert.h"
#include "server/endpoints/CardRepair.h"
#include "server/endpoints/Config.h"
#include "server/endpoints/Equipment.h"
#include "server/endpoints/Game.h"
#include "server/endpoints/GameServices.h"
#include "server/endpoints/LuckBox.h"
#include "server/endpoints/Miner.h"
#include "server/endpoints/Mission.h"
#include "server/endpoints/Player.h"
#include "server/endpoints/Synthesis.h"
#include "server/endpoints/Team.h"
#include "server/endpoints/Wallet.h"
#include "server/http/Envelope.h"
#include "server/identity/IdTokens.h"
#include "server/identity/IdentityProvider.h"
#include "server/store/Database.h"
#include "server/store/GrantLedger.h"
#include "server/store/KeptReplies.h"
#include "server/store/Schema.h"
#include "server/store/StoreThread.h"

#include <future>
#include <variant>

namespace Torvane::DevServer {
namespace {

// Drops the fraction: 1'999'999 microseconds give 1. The identity provider and the demo players
// are handed seconds, the ad network microseconds.
std::int64_t SecondsOf(std::int64_t unixMicros) { return unixMicros / 1'000'000; }

}  // namespace

// In the order they need each other.
struct GameBackend::Parts {
    // Members are initialised in the order of their declaration below, whatever the order written
    // here, so a new part must be declared after those it takes. `options.clock` is moved out
    // first; from then on only the member `clock` may be used.
    Parts(Options options, ServerSettings serverSettings)
        : clock(std::move(options.clock)),
          settings(std::move(serverSettings)),
          database(PrepareStore(options.dataDirectory)),
          accounts(database, settings.Accounts().loginTokenSeconds),
          avatars(pictures, settings.Accounts().avatarPictures),
          ledger(database),
          players(database, settings.GameEconomy(), ledger),
          tokens(database),
          games(database),
          miners(database, settings.Miner()),
          addresses(database, options.drawSeed),
          withdrawals(database, settings.Wallet().payout),
          teams(database, settings.Team()),
          missions(database, settings.Missions()),
          achievements(database, settings.Achievements()),
          qualityDraw(settings.Miner().drawWeights, options.drawSeed),
          grants(database),
          replies(database, settings.Accounts().keptReplySeconds),
          impressions(database),
          budget(settings.GameParam()),
          idTokens(IdentityKey::LoadOrCreate(options.dataDirectory / "identity-key.pem")),
          services{.database = database,
                   .settings = settings,
                   .accounts = accounts,
                   .pictures = pictures,
                   .avatars = avatars,
                   .ledger = ledger,
                   .players = players,
                   .tokens = tokens,
                   .games = games,
                   .miners = miners,
                   .addresses = addresses,
                   .withdrawals = withdrawals,
                   .teams = teams,
                   .missions = missions,
                   .achievements = achievements,
                   .qualityDraw = qualityDraw,
                   .grants = grants,
                   .replies = replies,
                   .impressions = impressions,
                   .budget = budget,
                   .idTokens = idTokens,
                   .oauthClientId = std::move(options.oauthClientId)},
          identity(database, idTokens, settings.Accounts().idTokenSeconds),
          adNetwork(
              AdNetworkKey::LoadOrCreate(options.dataDirectory / "ad-network-key.pem"),
              settings.GameEconomy().adverts.videoSeconds,
              [this](const AdReward& reward, std::int64_t now) { return rewardConfirmations.Receive(reward, now); }),
          rewardConfirmations(database, adNetwork.PublicKey(), settings.GameEconomy().adverts.confirmWithinSeconds),
          router(Envelope(options.requestKey), clock) {
        database.LimitPageCache(settings.Store().pageCacheKibibytes);
        // The parts above are built before this runs, so on a new store their constructors cannot
        // count on any table.
        Schema::Apply(database);
        // Must come before the demo players, which look up their accounts in the identity
        // provider.
        identity.Seed(settings.Accounts().identityAccounts, SecondsOf(clock()));
        if (options.demoPlayers) {
            SeedDemoPlayers(services, identity, SecondsOf(clock()));
        }
        AddConfigEndpoints(router, settings);
        AddAccountEndpoints(router, services);
        AddPlayerEndpoints(router, services);
        AddEquipmentEndpoints(router, services);
        AddGameEndpoints(router, services);
        AddAdvertEndpoints(router, services);
        AddMinerEndpoints(router, services);
        AddLuckBoxEndpoints(router, services);
        AddCardRepairEndpoints(router, services);
        AddSynthesisEndpoints(router, services);
        AddWalletEndpoints(router, services);
        AddTeamEndpoints(router, services);
        AddMissionEndpoints(router, services);
        AddAchievementEndpoints(router, services);
    }

    HttpReply Answer(const HttpRequest& request);

    // Runs inside the initialiser of `database`, so the directory exists before the database is
    // given its path and before the key files are read or made there.
    static std::filesystem::path PrepareStore(const std::filesystem::path& directory) {
        Engine::AtomicFile::MakePrivateDirectory(directory);
        return directory / "devserver.db";
    }

    std::function<std::int64_t()> clock;
    ServerSettings settings;
    Database database;
    UserAccounts accounts;
    PictureLinks pictures;
    Avatars avatars;
    MovementLedger ledger;
    Players players;
    TokenBalances tokens;
    GameLogs games;
    Miners miners;
    WalletAddresses addresses;
    Withdrawals withdrawals;
    Teams teams;
    Missions missions;
    Achievements achievements;
    QualityDraw qualityDraw;
    GrantLedger grants;
    KeptReplies replies;
    AdImpressions impressions;
    GameBudget budget;
    IdTokens idTokens;
    GameServices services;
    IdentityProvider identity;
    AdNetwork adNetwork;  // the game server knows only its public key
    // The ad network and the confirmations need each other: these take its public key when built,
    // while its callback reaches them through `this` only when called, not when built.
    RewardConfirmations rewardConfirmations;
    Router router;
    // Being last, it is also destroyed first, while the parts its calls use still exist.
    StoreThread store{database};  // last: it runs calls on everything above
};

GameBackend::GameBackend(Options options, ServerSettings settings)
    : _parts(std::make_unique<Parts>(std::move(options), std::move(settings))) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
GameBackend::~GameBackend() = default;

// Runs on the store's thread. The identity provider and the ad network return nothing for a
// request that is not theirs, which passes it on to the next; both see the same reading of the
// clock.
HttpReply GameBackend::Parts::Answer(const HttpRequest& request) {
    const std::int64_t nowMicros = clock();
    if (auto reply = identity.Handle(request, SecondsOf(nowMicros))) {
        return std::move(*reply);
    }
    if (auto reply = adNetwork.Handle(request, nowMicros)) {
        return std::move(*reply);
    }
    return router.Handle(request);  // what is none of theirs: refused
}

void GameBackend::Handle(HttpRequest request, Respond respond) {
    // The game API's envelope is opened here, on the caller's thread, leaving the store's thread
    // only the endpoint and the seal; the identity provider and the ad network run there whole.
    std::function<HttpReply()> answer;
    if (_parts->router.Serves(request.target)) {
        auto opened = _parts->router.Open(request);
        // A request that cannot be opened is answered at once on the caller's thread and never
        // reaches the store.
        if (auto* reply = std::get_if<HttpReply>(&opened)) {
            respond(std::move(*reply));
            return;
        }
        // `call` is moved into the closure because it runs on the store's thread, when `opened`
        // may be gone.
        answer = [this, call = std::get<Router::Call>(std::move(opened))] { return _parts->router.Run(call); };
    } else {
        answer = [this, request = std::move(request)] { return _parts->Answer(request); };
    }
    // Shared because `run` fills it and `finish` sends it, and either may happen after this
    // function has returned.
    auto reply = std::make_shared<HttpReply>();
    // `finish` sends the prepared reply only when told that the work landed; otherwise the client
    // gets a ServerFailure, so it is not told of a success the store did not keep.
    _parts->store.Submit(
        {.run =
             [answer = std::move(answer), reply] {
                 // An exception becomes a reply here, so it does not escape into the store's
                 // thread; its text goes to the log alone, as ServerFailure is given none of it.
                 try {
                     *reply = answer();
                 } catch (const std::exception& error) {
                     Engine::Log::Error(std::string("devserver failed on a request: ") + error.what());
                     *reply = HttpReply::ServerFailure();
                 }
             },
         .finish = [reply, respond = std::move(respond)](
                       bool landed) { respond(landed ? std::move(*reply) : HttpReply::ServerFailure()); }});
}

// The waiting form of the call above: it copies the request, hands it over and blocks on the
// future until the reply comes. It must not be used on the store's thread, which it would be
// waiting for.
HttpReply GameBackend::Handle(const HttpRequest& request) {
    std::promise<HttpReply> answered;
    auto reply = answered.get_future();
    Handle(HttpRequest(request), [&answered](HttpReply given) { answered.set_value(std::move(given)); });
    return reply.get();
}

// Separate from construction because the port, and with it the origin, may be known only once the
// server listens.
void GameBackend::SetOrigin(std::string origin) { _parts->pictures.SetOrigin(std::move(origin)); }

// Lets the owner add routes of its own, as DevServer does with the static files before it listens.
Router& GameBackend::GameApi() { return _parts->router; }

}  // namespace Torvane::DevServer
