#pragma once

#include "engine/core/Dispatcher.h"
#include "engine/core/Loop.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Torvane::Platform {

// The rewarded-video SDK's own thread: it runs the work posted to it, in order. Its clock is the
// engine's: once a frame the loop hands it the engine's real time, so that the SDK's waits follow
// a virtual clock as well as a real one and the thread never sleeps on the wall clock. As a pump
// of the loop it is busy while work waits, so a virtual clock does not run ahead of it.
class RewardedVideoThread final : public Engine::IoPump {
public:
    using Ticked = std::function<void(double realSeconds)>;

    // `ticked` runs on the thread with the time of each frame.
    RewardedVideoThread(Engine::Loop& loop, Ticked ticked);
    // Stops the thread; work still queued is dropped.
    ~RewardedVideoThread() override;
    RewardedVideoThread(const RewardedVideoThread&) = delete;
    RewardedVideoThread& operator=(const RewardedVideoThread&) = delete;

    // Safe from any thread but this one. In lockstep it returns once the work is done, so that
    // what the work changes is seen at the same point of a frame in every run.
    void Post(std::function<void()> work);

    void Pump() override {}
    bool IsBusy() const override { return _unfinished.load() > 0; }
    // Until the posted work is done or `seconds` pass.
    void WaitForActivity(double seconds) override;

private:
    void Enqueue(std::function<void()> work);
    void Run();

    Engine::Loop& _loop;
    Engine::Dispatcher _queue;
    Ticked _ticked;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _unfinished{0};
    std::mutex _idleMutex;
    std::condition_variable _idle;
    std::thread _thread;
    Engine::Loop::Hook _frames;
};

}  // namespace Torvane::Platform
