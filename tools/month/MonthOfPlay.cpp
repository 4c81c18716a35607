/*
 * Drives a crowd of players through a number of simulated days against one dev server, then audits
 * the store they leave behind. The server's clock is moved to each morning, players due by then
 * are created, those who have joined get their steps for the day, and one load run sends the
 * requests. The wall-clock deadline is looked at between days and ends the month early once it has
 * passed. The server is stopped before its store is measured and opened for the audit.
 */
#include "tools/month/MonthOfPlay.h"

#include "server/store/Database.h"
#include "tools/loadbots/LoadRun.h"
#include "tools/month/MonthPlayer.h"
#include "tools/month/MonthServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

namespace Torvane::Month {
namespace {

// 2026-01-05 08:00 UTC, a Monday morning: each day of the month starts at 08:00 of its own.
constexpr std::int64_t kFirstMorning = 1'767'600'000;
constexpr std::int64_t kDaySeconds = 86'400;
// One player in three is a friend of the one before, joining through its invitation on a later day.
constexpr int kFriendEvery = 3;

// In a month of one day there is no later day to join on, so nobody is a friend; this also keeps
// the modulo in JoinDay from dividing by zero.
bool IsFriend(int number, int days) { return days > 1 && number % kFriendEvery == kFriendEvery - 1; }
// Gives a day index from 1 to days - 1 for a friend and 0 for the others. Player 5 of a 30-day
// month joins on 1 + (5 / 3) % 29 = 2, the third day.
int JoinDay(int number, int days) { return IsFriend(number, days) ? 1 + (number / kFriendEvery) % (days - 1) : 0; }

std::string ShareUri(const std::filesystem::path& assetsDirectory) {
    const auto settings = nlohmann::ordered_json::parse(std::ifstream(assetsDirectory / "devserver" / "settings.json"));
    return settings.at("share_uri").get<std::string>();
}

}  // namespace

MonthOfPlay::Figures MonthOfPlay::Run(const Options& options) {
    Figures figures;
    figures.requests.phase = "month";
    {
        MonthServer server({.assetsDirectory = options.assetsDirectory,
                            .dataDirectory = options.dataDirectory,
                            .requestKey = options.requestKey,
                            .oauthClientId = options.oauthClientId,
                            .startUnixSeconds = kFirstMorning});
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(options.timeLimitSeconds));
        // The clock callbacks hold a reference to server, so run is declared after it and is
        // destroyed before it.
        LoadBots::LoadRun run({.origin = server.Server().Origin(),
                               .caFile = server.Server().CaFile(),
                               .requestKey = options.requestKey,
                               .deadline = deadline,
                               .pace = LoadBots::JumpingClock{.now = [&server] { return server.Now(); },
                                                              .jumpTo = [&server](double at) { server.JumpTo(at); }}});
        const MonthPlayer::Rules rules{.oauthClientId = options.oauthClientId,
                                       .shareUri = ShareUri(options.assetsDirectory),
                                       .gameSeconds = options.gameSeconds,
                                       .repeatEvery = options.repeatEvery};
        std::vector<std::unique_ptr<MonthPlayer>> players(static_cast<std::size_t>(options.players));
        for (int day = 0; day < options.days && !figures.stoppedAtTimeLimit; ++day) {
            // Day index 2 starts at 1'767'600'000 + 2 * 86'400 = 1'767'772'800.
            const double morning = static_cast<double>(kFirstMorning + day * kDaySeconds);
            server.JumpTo(morning);
            for (int number = 0; number < options.players; ++number) {
                auto& player = players[static_cast<std::size_t>(number)];
                // A player is made once and kept for the rest of the month, with its account and
                // balances; on later days it just gets new steps.
                if (!player && JoinDay(number, options.days) <= day) {
                    const bool friendOfOne = IsFriend(number, options.days);
                    // The inviter exists by now: its number leaves 1 when divided by three, so it
                    // is no friend itself and joined on day 0, while a friend joins on day 1 at
                    // the earliest.
                    const std::string code =
                        friendOfOne ? players[static_cast<std::size_t>(number - 1)]->InviteCode() : "";
                    player = std::make_unique<MonthPlayer>(
                        MonthPlayer::Identity{.number = number, .federated = friendOfOne, .inviteCode = code}, rules);
                    run.Add(*player);
                }
                if (player) {
                    player->BeginDay(day, morning);
                }
            }
            figures.requests.Add(run.Run("day " + std::to_string(day + 1)));
            figures.days = day + 1;
            // Read after the day's run, so a day cut short by the deadline still counts in
            // figures.days.
            figures.stoppedAtTimeLimit = std::chrono::steady_clock::now() >= deadline;
            if (options.progress != nullptr) {
                const auto joined =
                    std::count_if(players.begin(), players.end(), [](const auto& p) { return p != nullptr; });
                std::fprintf(options.progress, "day %d/%d: %ld players, %d requests so far, %.0f per second\n", day + 1,
                             options.days, static_cast<long>(joined), figures.requests.Requests(),
                             figures.requests.RequestsPerSecond());
                std::fflush(options.progress);
            }
        }
        for (const auto& player : players) {
            if (player) {
                ++figures.players;
                figures.repeats += player->Repeats();
                figures.faults.insert(figures.faults.end(), player->Faults().begin(), player->Faults().end());
            }
        }
        // Stopped first, so that the size and the books are taken after the last request of the
        // month.
        server.Stop();
        figures.storeBytes = server.StoreBytes();
        DevServer::Database store(server.StoreFile());
        figures.books = BooksAudit::Of(store);
    }
    return figures;
}

}  // namespace Torvane::Month
