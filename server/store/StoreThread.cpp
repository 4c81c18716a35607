/*
 * Runs queued calls on one thread and commits them in groups. Submit queues a call and wakes Work,
 * which takes a batch and hands it to RunGroup; that opens as many transactions as the batch
 * needs. Only the queue and the stopping flag are shared between threads, under the mutex.
 */
#include "server/store/StoreThread.h"

#include "engine/core/Log.h"
#include "server/store/Database.h"
#include "server/store/StoreError.h"

#include <algorithm>
#include <string>

namespace Torvane::DevServer {

StoreThread::StoreThread(Database& database, std::size_t largestGroup)
    : _database(database), _largestGroup(largestGroup), _thread([this] { Work(); }) {}

StoreThread::~StoreThread() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so Work cannot miss it between testing its condition and going to
        // sleep.
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void StoreThread::Submit(Call call) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(call));
    }
    _wake.notify_one();
}

void StoreThread::Work() {
    std::vector<Call> group;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) {
                return;  // stopping, and nothing left to run
            }
            // With 600 calls waiting and a largest group of 256, the batches are 256, 256 and 88
            // if no more arrive. The lock is released before they run, so Submit need not wait for
            // the database.
            while (!_queue.empty() && group.size() < _largestGroup) {
                group.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }
        RunGroup(group);
        group.clear();
    }
}

void StoreThread::RunGroup(std::vector<Call>& calls) {
    std::size_t next = 0;
    while (next < calls.size()) {
        next = RunInOneTransaction(calls, next);
    }
}

std::size_t StoreThread::RunInOneTransaction(std::vector<Call>& calls, std::size_t first) {
    std::size_t end = first;
    bool landed = false;
    try {
        _database.Execute("BEGIN IMMEDIATE");
        _database._inCommitGroup = true;
        // A call whose failure rolled back the whole transaction (a full disk, say) ends the
        // group: the calls before it are lost with it, those after it run in the next one.
        while (end < calls.size() && _database.InTransaction()) {
            calls[end++].run();
        }
        // If the third of five calls breaks the transaction, `end` is 3: those three finish with
        // false, and the next transaction starts at the fourth.
        if (!_database.InTransaction()) {
            throw StoreError("a call's failure rolled back the transaction of " + std::to_string(end - first) +
                             " calls");
        }
        _database.Execute("COMMIT");
        landed = true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("the store could not commit a group of calls: ") + error.what());
        if (_database.InTransaction()) {
            try {
                _database.Execute("ROLLBACK");
            } catch (const StoreError& rollback) {
                Engine::Log::Error(rollback.what());
            }
        }
        // When BEGIN itself fails, no call has run and `end` equals `first`; the first call is
        // then finished with false, so RunGroup still advances.
        end = std::max(end, first + 1);  // never the same failing start twice
    }
    _database._inCommitGroup = false;
    _database._inGroupTransaction = false;
    for (std::size_t i = first; i < end; ++i) {
        calls[i].finish(landed);
    }
    return end;
}

}  // namespace Torvane::DevServer
