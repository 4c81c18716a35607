#include "server/GameBackend.h"

#include "engine/core/AtomicFile.h"
#include "server/Envelope.h"
#include "server/accounts/UserAccounts.h"
#include "server/economy/Players.h"
#include "server/endpoints/Account.h"
#include "server/endpoints/Config.h"
#include "server/endpoints/GameServices.h"
#include "server/identity/IdTokens.h"
#include "server/identity/IdentityProvider.h"
#include "server/store/Database.h"
#include "server/store/Schema.h"

namespace Torvane::DevServer {
namespace {

std::int64_t SecondsOf(std::int64_t unixMicros) { return unixMicros / 1'000'000; }

}  // namespace

// In the order they need each other.
struct GameBackend::Parts {
    Parts(Options options, ServerSettings serverSettings)
        : clock(std::move(options.clock)),
          settings(std::move(serverSettings)),
          database(PrepareStore(options.dataDirectory)),
          accounts(database, settings.Accounts().loginTokenSeconds),
          players(database, settings.GameEconomy()),
          idTokens(IdentityKey::LoadOrCreate(options.dataDirectory / "identity-key.pem")),
          services{database, settings, accounts, players, idTokens, std::move(options.oauthClientId)},
          identity(database, idTokens, settings.Accounts().idTokenSeconds),
          router(Envelope(options.requestKey), clock) {
        Schema::Apply(database);
        identity.Seed(settings.Accounts().identityAccounts, SecondsOf(clock()));
        AddConfigEndpoints(router, settings);
        AddAccountEndpoints(router, services);
    }

    static std::filesystem::path PrepareStore(const std::filesystem::path& directory) {
        Engine::AtomicFile::MakePrivateDirectory(directory);
        return directory / "devserver.db";
    }

    std::function<std::int64_t()> clock;
    ServerSettings settings;
    Database database;
    UserAccounts accounts;
    Players players;
    IdTokens idTokens;
    GameServices services;
    IdentityProvider identity;
    Router router;
};

GameBackend::GameBackend(Options options, ServerSettings settings)
    : _parts(std::make_unique<Parts>(std::move(options), std::move(settings))) {}

GameBackend::~GameBackend() = default;

HttpReply GameBackend::Handle(const HttpRequest& request) {
    if (auto reply = _parts->identity.Handle(request, SecondsOf(_parts->clock()))) {
        return std::move(*reply);
    }
    return _parts->router.Handle(request);
}

Router& GameBackend::GameApi() { return _parts->router; }

}  // namespace Torvane::DevServer
