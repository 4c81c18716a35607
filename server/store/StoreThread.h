#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Torvane::DevServer {

class Database;

// The one thread that works on the store, with group commit. Calls queued from any thread run in
// turn; those that wait together run inside one transaction, each call's own Transaction a
// savepoint in it, so a call that refuses or fails leaves the others' changes whole. The group
// then commits once, durably (one sync of the write-ahead log for all of them), and only then is
// each call finished: nothing a call did is reported before it is on disk.
class StoreThread {
public:
    struct Call {
        std::function<void()> run;  // on the store's thread, in the group's transaction; must not throw
        // After the group's commit, on the store's thread; `landed` false when nothing of the
        // call was kept (the group could not be committed).
        std::function<void(bool landed)> finish;
    };

    // `largestGroup`: calls in one transaction at most.
    explicit StoreThread(Database& database, std::size_t largestGroup = 256);
    // Runs the calls queued, then joins the thread.
    ~StoreThread();
    StoreThread(const StoreThread&) = delete;
    StoreThread& operator=(const StoreThread&) = delete;

    void Submit(Call call);

private:
    void Work();
    void RunGroup(std::vector<Call>& calls);
    // Runs calls[first, ...) in one transaction until one of them breaks it; the calls it kept
    // are finished. The index of the first call not yet run.
    std::size_t RunInOneTransaction(std::vector<Call>& calls, std::size_t first);

    Database& _database;
    std::size_t _largestGroup;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Call> _queue;
    bool _stopping = false;
    std::thread _thread;  // last: it starts once everything above is ready
};

}  // namespace Torvane::DevServer
