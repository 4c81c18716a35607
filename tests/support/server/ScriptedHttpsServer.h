#pragma once

#include "server/http/Envelope.h"
#include "server/http/HttpHandler.h"
#include "server/http/HttpsServer.h"
#include "tests/support/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane::Testing {

// A real HTTPS server on a free loopback port, with a CA of its own, that answers each request
// with the next reply of a script: for tests of a client's transport against real TLS and real
// faults. A request beyond the script gets status 500 saying so.
class ScriptedHttpsServer {
public:
    explicit ScriptedHttpsServer(std::string_view requestKey = "Tv9kQ");
    ~ScriptedHttpsServer();

    // "https://127.0.0.1:PORT"
    std::string Origin() const;
    // The certificate authority a client must trust to reach this server.
    const std::filesystem::path& CaFile() const { return _caFile; }

    // The script, in the order requests will arrive.
    void Reply(int status, std::string body);
    // Status 200 with "error", "message" and `data` encrypted under the request key.
    void ReplyEnvelope(const nlohmann::ordered_json& data, int error = 0, std::string_view message = "");
    // No answer: the connection stays open until the client gives up or the server stops.
    void Stall();
    // The connection is closed without an answer. libcurl sends a request again, once, when a
    // reused connection closes without an answer: a hang-up on a kept-alive connection then takes
    // the next reply of the script too.
    void HangUp();

    // Requests received so far, in order.
    std::vector<DevServer::HttpRequest> Requests() const;
    // The decrypted "enc" parameters of request `index`. Throws when it has none.
    nlohmann::ordered_json Parameters(std::size_t index) const;

    // Closes every connection; later requests find no server.
    void Stop();

private:
    DevServer::HttpReply Answer(const DevServer::HttpRequest& request);
    void Enqueue(DevServer::HttpReply reply);

    TemporaryDirectory _directory;
    std::filesystem::path _caFile;
    DevServer::Envelope _envelope;
    mutable std::mutex _mutex;
    std::deque<DevServer::HttpReply> _script;
    std::vector<DevServer::HttpRequest> _requests;
    std::unique_ptr<DevServer::HttpsServer> _server;
};

}  // namespace Torvane::Testing
