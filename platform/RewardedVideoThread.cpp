/*
 * Feeds one worker thread from a queue: the frame hook and outside callers go through Post, which
 * counts the work before Run drains it. That count drives IsBusy and WaitForActivity. In lockstep
 * Post blocks until it is zero or the patience runs out.
 */
#include "platform/RewardedVideoThread.h"

#include <chrono>

namespace Torvane::Platform {
namespace {

// How long the idle thread waits before it looks at the stop flag again.
constexpr double kIdleWaitSeconds = 0.5;

}  // namespace

RewardedVideoThread::RewardedVideoThread(Engine::Loop& loop, Ticked ticked)
    : _loop(loop), _ticked(std::move(ticked)), _thread([this] { Run(); }) {
    _frames = loop.AddHook(Engine::FrameStage::Input, [this] {
        const double now = _loop.GetTime().RealTime();
        Post([this, now] { _ticked(now); });
    });
    loop.AddPump(*this);
}

RewardedVideoThread::~RewardedVideoThread() {
    _loop.RemovePump(*this);
    _frames.Reset();
    // Set before the empty work is queued, so that the woken thread sees it and leaves its loop.
    _stopping = true;
    Enqueue([] {});  // wakes the thread
    _thread.join();
}

void RewardedVideoThread::Post(std::function<void()> work) {
    Enqueue(std::move(work));
    if (_loop.InLockstep()) {
        WaitForActivity(Engine::Loop::kLockstepPatienceSeconds);
    }
}

void RewardedVideoThread::Enqueue(std::function<void()> work) {
    // Counted before it is queued; otherwise Run could subtract first and wrap the unsigned count.
    _unfinished.fetch_add(1);
    _queue.Post(std::move(work));
}

void RewardedVideoThread::WaitForActivity(double seconds) {
    std::unique_lock lock(_idleMutex);
    _idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _unfinished.load() == 0; });
}

void RewardedVideoThread::Run() {
    while (!_stopping) {
        _queue.WaitForWork(kIdleWaitSeconds);
        const std::size_t ran = _queue.Drain();
        {
            // Lowered under the mutex, so a waiter cannot miss the notify between its check and
            // its sleep.
            std::lock_guard lock(_idleMutex);
            _unfinished.fetch_sub(ran);
        }
        _idle.notify_all();
    }
}

}  // namespace Torvane::Platform
