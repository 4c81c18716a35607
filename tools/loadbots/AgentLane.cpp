/*
 * Takes many agents through a phase on a single thread. Run sends for each idle agent whose ready
 * time has come, lets libcurl move the transfers, and passes each completed one to Finish, which
 * records the figures and hands the agent its reply. Send times and latencies are on the steady
 * clock, while readiness is judged on the pace clock, which can jump ahead when nothing is in
 * flight. The agents must have been given their phase before Run, since the lane only asks them
 * whether it is done.
 */
#include "tools/loadbots/AgentLane.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

constexpr long kRequestTimeoutMs = 30'000;
constexpr int kLongestPollMs = 10;

// libcurl may call this several times for one reply, and takes a return value other than the size
// it passed as a write error.
std::size_t KeepReply(char* data, std::size_t size, std::size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

// A reply to a plain JSON request, in the envelope's shape: error 0 for a success status.
Agent::Json PlainReply(long status, const std::string& body) {
    // With exceptions off, a body that is not JSON parses to a discarded value, which becomes an
    // empty object below. The request still counts as answered, with its HTTP status deciding the
    // error: 204 gives 0 and 404 gives 404.
    Agent::Json data = Agent::Json::parse(body, nullptr, false);
    return {{"error", status >= 200 && status < 300 ? 0 : status},
            {"message", ""},
            {"data", data.is_discarded() ? Agent::Json::object() : data}};
}

}  // namespace

// Held by unique_ptr so its address stays put while the vector grows: libcurl keeps pointers to it
// and to its buffers during a transfer.
struct AgentLane::Connection {
    explicit Connection(Agent& agent) : agent(agent), easy(curl_easy_init()) {
        if (easy == nullptr) {
            throw std::runtime_error("libcurl cannot make a handle");
        }
        headers = curl_slist_append(nullptr, "Content-Type: application/json");
    }
    ~Connection() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Agent& agent;
    CURL* easy;
    curl_slist* headers;
    // libcurl does not copy the posted bytes, so they have to stay here, unchanged, until the
    // transfer ends.
    std::string body;
    std::string reply;
    bool inFlight = false;
    bool plain = false;
    double sentAt = 0;
};

// `_options` is declared before `_wire`, so the key is read from the filled member and not from
// the moved-from parameter.
AgentLane::AgentLane(Options options) : _options(std::move(options)), _wire(_options.requestKey) {
    _multi = curl_multi_init();
}

AgentLane::~AgentLane() {
    // Order matters to libcurl: running handles leave the multi handle first, then the easy
    // handles are cleaned up, and the multi handle goes last.
    for (auto& connection : _connections) {
        if (connection->inFlight) {
            curl_multi_remove_handle(_multi, connection->easy);
        }
    }
    _connections.clear();
    curl_multi_cleanup(_multi);
}

void AgentLane::Add(Agent& agent) {
    _connections.push_back(std::make_unique<Connection>(agent));
    // Every agent keeps its connection between requests and phases.
    curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(_connections.size() + 8));
}

double AgentLane::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _options.start).count();
}

double AgentLane::PaceNow() const { return _options.pace ? _options.pace->now() : Now(); }

// Needs an agent that is idle and not done, as TakeNext takes a request off it. The handle is
// reused for each request, which lets libcurl reuse the connection too.
void AgentLane::Send(Connection& connection) {
    const Agent::Request request = connection.agent.TakeNext();
    connection.plain = request.plain;
    connection.body = request.plain ? request.parameters.dump() : _wire.Body(request.parameters);
    connection.reply.clear();
    // A local is enough here, because libcurl copies the URL string, unlike the body.
    const std::string url = _options.origin + request.path;
    CURL* easy = connection.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, connection.body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(connection.body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, connection.headers);
    curl_easy_setopt(easy, CURLOPT_CAINFO, _options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &connection.reply);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &connection);
    connection.sentAt = Now();
    connection.inFlight = true;
    curl_multi_add_handle(_multi, easy);
}

void AgentLane::Finish(Connection& connection, bool transportOk, PhaseFigures& figures) {
    curl_multi_remove_handle(_multi, connection.easy);
    connection.inFlight = false;
    const double now = Now();
    long status = 0;
    curl_easy_getinfo(connection.easy, CURLINFO_RESPONSE_CODE, &status);
    std::optional<Agent::Json> reply;
    // A plain request is answered by whatever HTTP status came back, while an enveloped one needs
    // exactly 200 before its body is opened.
    if (transportOk && connection.plain && status > 0) {
        reply = PlainReply(status, connection.reply);
    } else if (transportOk && status == 200) {
        try {
            reply = _wire.OpenReply(connection.reply);
        } catch (const std::exception&) {
            // counted as failed below
        }
    }
    // An object without an error member gains a null one through this lookup and so falls to the
    // failed branch. A refusal is still an answer: its latency counts, and its code is tallied as
    // well.
    if (reply && (*reply)["error"].is_number_integer()) {
        figures.latencies.push_back(now - connection.sentAt);
        if (const int code = (*reply)["error"].get<int>(); code != 0) {
            ++figures.refusedByCode[code];
        }
    } else {
        // The agent must see a malformed reply just as it sees a failed transport, as nothing.
        reply.reset();
        ++figures.failed;
    }
    figures.lastAnswered = now;
    // The agent reckons its next ready time from this moment, so it gets the pace clock and not
    // the `now` used for the figures.
    connection.agent.OnReply(reply, PaceNow());
}

PhaseFigures AgentLane::Run(const std::string& phase) {
    PhaseFigures figures;
    figures.phase = phase;
    for (;;) {
        // Past the deadline nothing new is sent, but the loop goes on until the requests in flight
        // are answered or time out.
        const bool pastDeadline = std::chrono::steady_clock::now() >= _options.deadline;
        const double paceNow = PaceNow();
        int inFlight = 0;
        bool waiting = false;
        double nextReady = std::numeric_limits<double>::infinity();
        for (auto& connection : _connections) {
            Agent& agent = connection->agent;
            if (!connection->inFlight && !agent.PhaseDone() && !pastDeadline) {
                if (agent.ReadyAt() <= paceNow) {
                    Send(*connection);
                    figures.firstSent = figures.firstSent < 0 ? connection->sentAt : figures.firstSent;
                } else {
                    waiting = true;
                    nextReady = std::min(nextReady, agent.ReadyAt());
                }
            }
            inFlight += connection->inFlight ? 1 : 0;
        }
        // Agents still waiting for their ready time hold the loop open only until the deadline.
        if (inFlight == 0 && (!waiting || pastDeadline)) {
            break;
        }
        // Here some agent is waiting, so `nextReady` is finite. With agents ready at 12 and 15,
        // the clock is sent to 12 and the next pass looks again, without sleeping.
        if (inFlight == 0 && _options.pace) {
            _options.pace->jumpTo(nextReady);
            continue;
        }
        int running = 0;
        curl_multi_perform(_multi, &running);
        bool answered = false;
        while (CURLMsg* message = curl_multi_info_read(_multi, &running)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Connection* connection = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
            // The result is read before Finish removes the handle, because removal makes the
            // message invalid.
            Finish(*connection, message->data.result == CURLE_OK, figures);
            answered = true;
        }
        if (!answered) {
            // An agent that was answered sends its next request at once; one waiting on a jumping
            // clock waits for the replies in flight.
            const double pauseMs = _options.pace ? kLongestPollMs : (nextReady - Now()) * 1000;
            // Clamping as a double comes before the cast, since `nextReady` is infinite when no
            // agent waits, and infinity does not convert to an int. A wait of 0.5 s becomes 10 ms,
            // and one already past becomes 0.
            const int pollMs = static_cast<int>(std::clamp(pauseMs, 0.0, static_cast<double>(kLongestPollMs)));
            curl_multi_poll(_multi, nullptr, 0, pollMs, nullptr);
        }
    }
    return figures;
}

}  // namespace Torvane::LoadBots
