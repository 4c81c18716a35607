/*
 * Queues callables under a mutex and runs them in batches on whichever thread calls Drain.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Log.h"

#include <chrono>
#include <exception>
#include <string>

namespace Torvane::Engine {

Dispatcher::Dispatcher() : _mainThread(std::this_thread::get_id()) {}

void Dispatcher::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _posted.notify_all();
}

std::size_t Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        // Taking the whole queue frees the lock before any work runs, so work may itself call
        // Post; what it adds stays for the next drain.
        batch.swap(_queue);
    }
    for (auto& work : batch) {
        try {
            // An exception caught here costs only its own item; the rest of the batch still runs.
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("error in work posted to the main thread: ") + error.what());
        }
    }
    return batch.size();
}

void Dispatcher::WaitForWork(double seconds) {
    std::unique_lock lock(_mutex);
    // The predicate returns at once when work is already queued and ignores spurious wake-ups.
    _posted.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_queue.empty(); });
}

std::size_t Dispatcher::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace Torvane::Engine
