#pragma once

#include "tools/loadbots/PhaseFigures.h"
#include "tools/month/BooksAudit.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Torvane::Month {

// A month of play: headless players against one dev server of this process over real HTTPS,
// day after day on the server's clock, then the economy's books on the store they left.
class MonthOfPlay {
public:
    struct Options {
        std::filesystem::path assetsDirectory;
        std::filesystem::path dataDirectory;  // made fresh for the server's store
        std::string requestKey;
        std::string oauthClientId;
        int players = 36;
        int days = 30;
        double gameSeconds = 60;
        int repeatEvery = 8;
        double timeLimitSeconds = 3600;  // of the wall clock; no request is sent after it
        std::FILE* progress = nullptr;   // a line a day, when given
    };

    struct Figures {
        int players = 0;  // who played, friends who joined included
        int days = 0;
        LoadBots::PhaseFigures requests;  // every request of the month
        int repeats = 0;                  // keyed calls sent again
        std::vector<std::string> faults;  // refusals, failures and repeats answered otherwise
        std::int64_t storeBytes = 0;
        BooksAudit books;
        bool stoppedAtTimeLimit = false;

        bool Sound() const { return faults.empty() && books.Whole() && !stoppedAtTimeLimit; }
    };

    static Figures Run(const Options& options);
};

}  // namespace Torvane::Month
