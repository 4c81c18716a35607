/*
 * Starts and stops the server as one unit: certificates first, then the backend with its settings
 * and store, then the HTTPS listener that feeds requests to the backend. `_https` doubles as the
 * running flag and is set only after the steps before it succeed, so a Start that throws on the
 * way there leaves the server stopped.
 */
#include "server/DevServer.h"

#include "engine/core/Log.h"
#include "server/CertificateAuthority.h"
#include "server/GameBackend.h"
#include "server/ServerSettings.h"
#include "server/http/StaticFiles.h"

#include <stdexcept>

namespace Torvane::DevServer {

DevServer::DevServer(Options options) : _options(std::move(options)) {
    if (!_options.clock) {
        throw std::invalid_argument("the dev server needs a clock");
    }
}

DevServer::~DevServer() { Stop(); }

void DevServer::Start() {
    if (IsRunning()) {
        throw std::logic_error("the dev server is running already, at " + Origin());
    }
    // Only its file paths are needed further on, so the authority itself ends with this call.
    const CertificateAuthority authority(_options.dataDirectory);
    auto backend = std::make_unique<GameBackend>(GameBackend::Options{.dataDirectory = _options.dataDirectory,
                                                                      .requestKey = _options.requestKey,
                                                                      .clock = _options.clock,
                                                                      .oauthClientId = _options.oauthClientId,
                                                                      .demoPlayers = _options.demoPlayers,
                                                                      .drawSeed = _options.drawSeed},
                                                 ServerSettings::Load(_options.settingsFile));
    // The pictures that records point at are the client's sprites, in the assets directory that
    // holds the server's settings (ASSETS/devserver/settings.json beside ASSETS/sprites).
    AddStaticFiles(backend->GameApi(), _options.settingsFile.parent_path().parent_path() / "sprites");

    HttpsServer::Options https;
    https.port = _options.port;
    https.certificateFile = authority.CertificateFile();
    https.privateKeyFile = authority.PrivateKeyFile();
    https.limits = _options.limits;
    https.ioThreads = _options.ioThreads;
    // The handler keeps a plain pointer; moving the unique_ptr into `_backend` below leaves the
    // object at the same address, so the pointer stays good.
    _https =
        std::make_unique<HttpsServer>(std::move(https), [parts = backend.get()](HttpRequest request, Respond respond) {
            parts->Handle(std::move(request), std::move(respond));
        });
    _backend = std::move(backend);
    // The origin can be told only now: with port 0 the number is not known before the listener
    // exists, and Port() refuses until `_https` is set.
    _backend->SetOrigin(Origin());
    _caFile = authority.CaFile();
    Engine::Log::Info("devserver listening at " + Origin() + ", CA file " + _caFile.string());
}

void DevServer::Stop() {
    if (!IsRunning()) {
        return;
    }
    // The listener goes first, because its handler points into the backend.
    _https->Stop();
    _https.reset();
    _backend.reset();
    Engine::Log::Info("devserver stopped");
}

std::uint16_t DevServer::Port() const {
    RequireRunning("a port");
    return _https->Port();
}

// Throws std::logic_error when stopped, through Port().
std::string DevServer::Origin() const { return "https://127.0.0.1:" + std::to_string(Port()); }

const std::filesystem::path& DevServer::CaFile() const {
    RequireRunning("a CA file");
    return _caFile;
}

void DevServer::RequireRunning(const char* what) const {
    if (!IsRunning()) {
        throw std::logic_error(std::string("the dev server has ") + what + " only while it runs");
    }
}

}  // namespace Torvane::DevServer
