/*
 * Runs an HTTPS server whose handler takes replies from a queue that the test fills. Reply,
 * ReplyEnvelope, Stall and HangUp add to the end of the queue, and Answer records the request and
 * takes from the front. The mutex guards both the queue and the recorded requests, which the test
 * and the server's handler share.
 */
#include "tests/support/server/ScriptedHttpsServer.h"

#include "server/CertificateAuthority.h"

#include <stdexcept>
#include <utility>

namespace Torvane::Testing {

using DevServer::HttpReply;
using DevServer::HttpRequest;

ScriptedHttpsServer::ScriptedHttpsServer(std::string_view requestKey) : _envelope(requestKey) {
    // The authority object is needed only here: the server is given the paths of its files, which
    // stay in `_directory` for as long as this object lives.
    const DevServer::CertificateAuthority authority(_directory.Path());
    _caFile = authority.CaFile();
    DevServer::HttpsServer::Options options;
    options.certificateFile = authority.CertificateFile();
    options.privateKeyFile = authority.PrivateKeyFile();
    _server = std::make_unique<DevServer::HttpsServer>(std::move(options),
                                                       [this](const HttpRequest& request) { return Answer(request); });
}

// Stops the server before any member goes, since its handler uses the mutex, the script and the
// request list through `this`.
ScriptedHttpsServer::~ScriptedHttpsServer() { Stop(); }

std::string ScriptedHttpsServer::Origin() const { return "https://127.0.0.1:" + std::to_string(_server->Port()); }

void ScriptedHttpsServer::Reply(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    Enqueue(std::move(reply));
}

void ScriptedHttpsServer::ReplyEnvelope(const nlohmann::ordered_json& data, int error, std::string_view message) {
    Reply(200, _envelope.Seal(error, message, data));
}

void ScriptedHttpsServer::Stall() { Enqueue(HttpReply::Withheld(HttpReply::Delivery::Stall)); }

void ScriptedHttpsServer::HangUp() { Enqueue(HttpReply::Withheld(HttpReply::Delivery::HangUp)); }

// Returns a copy, so the caller can read it while further requests arrive.
std::vector<HttpRequest> ScriptedHttpsServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

nlohmann::ordered_json ScriptedHttpsServer::Parameters(std::size_t index) const {
    const auto requests = Requests();
    if (index >= requests.size()) {
        throw std::out_of_range("request " + std::to_string(index) + " asked for; " + std::to_string(requests.size()) +
                                " arrived");
    }
    return _envelope.Open(requests[index].body);
}

void ScriptedHttpsServer::Stop() { _server->Stop(); }

HttpReply ScriptedHttpsServer::Answer(const HttpRequest& request) {
    std::lock_guard lock(_mutex);
    // Recorded before the script is looked at, so requests beyond it are kept and counted too:
    // after two scripted replies the next one is reported as request 3.
    _requests.push_back(request);
    if (_script.empty()) {
        HttpReply reply;
        reply.status = 500;
        reply.body = "request " + std::to_string(_requests.size()) + " (" + request.target + ") is beyond the script";
        reply.contentType = "text/plain";
        return reply;
    }
    HttpReply reply = std::move(_script.front());
    _script.pop_front();
    return reply;
}

void ScriptedHttpsServer::Enqueue(HttpReply reply) {
    std::lock_guard lock(_mutex);
    _script.push_back(std::move(reply));
}

}  // namespace Torvane::Testing
