#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Torvane::Engine {

// Work handed to the main thread from any thread; the loop runs it at the start of a frame.
class Dispatcher {
public:
    Dispatcher();

    // Safe from any thread. Work posted while a drain runs waits for the next frame.
    void Post(std::function<void()> work);

    // Main thread: runs what was posted before the call, in order. Returns how much ran.
    std::size_t Drain();

    // Blocks the calling thread until work is posted or `seconds` pass.
    void WaitForWork(double seconds);

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    std::size_t PendingCount() const;

private:
    std::thread::id _mainThread;
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::vector<std::function<void()>> _queue;
};

}  // namespace Torvane::Engine
