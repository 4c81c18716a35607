/*
 * Creates a set of numbered bots and takes them together through one phase per call of Run, on a
 * single thread. Run queues every bot's steps, then repeats three things: send for idle bots that
 * are ready, let libcurl work, and pass completed transfers to Finish, whose reply sets the bot's
 * next ready time. Ready times, latencies and the other figures all share one steady clock counted
 * from the `start` option. Bots and connections live as long as the lane, so a token from the
 * sign-in phase serves the later ones.
 */
#include "tools/loadbots/BotLane.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

constexpr long kRequestTimeoutMs = 30'000;
constexpr int kLongestPollMs = 10;

// Appends, since a reply can arrive in several pieces; returning less than the given size would
// make libcurl abort the transfer.
std::size_t KeepReply(char* data, std::size_t size, std::size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

}  // namespace

// Owns the bot along with its handle and buffers. It cannot be copied, since two owners would free
// the same handle, and it must not move while libcurl points into it.
struct BotLane::Connection {
    Connection(std::string deviceId, const BotPlan& plan) : bot(std::move(deviceId), plan), easy(curl_easy_init()) {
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

    Bot bot;
    CURL* easy;
    curl_slist* headers;
    // Has to outlive the transfer, because libcurl reads the posted bytes from here and makes no
    // copy.
    std::string body;
    std::string reply;
    bool inFlight = false;
    double sentAt = 0;
};

BotLane::BotLane(Options options) : _options(std::move(options)), _wire(_options.requestKey) {
    _multi = curl_multi_init();
    // Every bot keeps its connection between requests and phases.
    curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(_options.bots + 8));
    // Lanes given separate ranges get separate devices: `firstBot` 8 with 4 bots makes load-bot-8
    // to load-bot-11.
    for (int i = _options.firstBot; i < _options.firstBot + _options.bots; ++i) {
        _connections.push_back(std::make_unique<Connection>("load-bot-" + std::to_string(i), _options.plan));
    }
}

BotLane::~BotLane() {
    // Transfers still running, as after an exception out of Run, are detached before their handles
    // are cleaned up, and the multi handle is closed last.
    for (auto& connection : _connections) {
        if (connection->inFlight) {
            curl_multi_remove_handle(_multi, connection->easy);
        }
    }
    _connections.clear();
    curl_multi_cleanup(_multi);
}

double BotLane::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _options.start).count();
}

// Takes the bot's next step, so the caller must have checked that the bot is idle, ready and not
// done.
void BotLane::Send(Connection& connection) {
    const Bot::Request request = connection.bot.TakeNext();
    connection.body = _wire.Body(request.parameters);
    // The last reply is dropped here because the callback only appends.
    connection.reply.clear();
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
    // Lets Run find this connection again from the bare handle in a completion message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &connection);
    // Taken before libcurl gets the handle, so the latency includes any connecting and the time
    // until Run handles the answer.
    connection.sentAt = Now();
    connection.inFlight = true;
    curl_multi_add_handle(_multi, easy);
}

// Sorts the outcome into answered, refused or failed, and always tells the bot, which otherwise
// could not move on to its next step.
void BotLane::Finish(Connection& connection, bool transportOk, PhaseFigures& figures) {
    curl_multi_remove_handle(_multi, connection.easy);
    connection.inFlight = false;
    const double now = Now();
    long status = 0;
    curl_easy_getinfo(connection.easy, CURLINFO_RESPONSE_CODE, &status);
    std::optional<Bot::Json> reply;
    // Any status other than 200 leaves `reply` empty, and the request counts as failed without its
    // body being opened.
    if (transportOk && status == 200) {
        try {
            reply = _wire.OpenReply(connection.reply);
        } catch (const std::exception&) {
            // counted as failed below
        }
    }
    if (reply && (*reply)["error"].is_number_integer()) {
        figures.latencies.push_back(now - connection.sentAt);
        if (const int code = (*reply)["error"].get<int>(); code != 0) {
            ++figures.refusedByCode[code];
        }
    } else {
        // A reply that opened but has no integer error is emptied, so the bot treats it like a
        // lost one.
        reply.reset();
        ++figures.failed;
    }
    connection.bot.OnReply(reply, now);
}

PhaseFigures BotLane::Run(Phase phase) {
    PhaseFigures figures;
    figures.phase = NameOf(phase);
    // All queues are filled before the loop, because a bot with an empty queue counts as done and
    // the loop would end at once.
    for (auto& connection : _connections) {
        connection->bot.BeginPhase(phase);
    }
    for (;;) {
        const bool pastDeadline = std::chrono::steady_clock::now() >= _options.deadline;
        // Read once for each pass, so every bot is judged against the same moment, which also
        // serves as the phase's first send time.
        const double now = Now();
        int inFlight = 0;
        bool waiting = false;
        // A finite bound for when no bot waits, so the conversion to milliseconds stays in range;
        // the poll is capped far below a second anyway.
        double nextReady = now + 1;
        for (auto& connection : _connections) {
            if (!connection->inFlight && !connection->bot.PhaseDone() && !pastDeadline) {
                if (connection->bot.ReadyAt() <= now) {
                    Send(*connection);
                    figures.firstSent = figures.firstSent < 0 ? now : figures.firstSent;
                } else {
                    waiting = true;
                    nextReady = std::min(nextReady, connection->bot.ReadyAt());
                }
            }
            // Counted after the send above, so a request just sent keeps the loop going.
            inFlight += connection->inFlight ? 1 : 0;
        }
        // A bot in its pause keeps the phase open, but past the deadline only requests in flight
        // do.
        if (inFlight == 0 && (!waiting || pastDeadline)) {
            break;
        }
        int running = 0;
        curl_multi_perform(_multi, &running);
        bool answered = false;
        // `running` is reused here for the number of messages left, and its value is not read
        // afterwards.
        while (CURLMsg* message = curl_multi_info_read(_multi, &running)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Connection* connection = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &connection);
            // The result is passed by value before Finish detaches the handle, after which the
            // message may no longer be read.
            Finish(*connection, message->data.result == CURLE_OK, figures);
            figures.lastAnswered = Now();
            answered = true;
        }
        if (!answered) {
            // A bot that was answered sends its next request at once.
            const int pollMs = std::clamp(static_cast<int>((nextReady - Now()) * 1000), 0, kLongestPollMs);
            // Returns early when a socket has something to do, so the wait limits how late a
            // pausing bot is noticed and does not delay replies.
            curl_multi_poll(_multi, nullptr, 0, pollMs, nullptr);
        }
    }
    return figures;
}

}  // namespace Torvane::LoadBots
