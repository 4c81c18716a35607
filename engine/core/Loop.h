#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ScopedInstance.h"
#include "engine/core/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Torvane::Engine {

// The parts of a frame, in the order they run. Posted work, web requests and due timers come
// first; physics runs as many fixed steps as the scaled time owes; a scene change happens last.
enum class FrameStage { Input, Update, FixedUpdate, LateUpdate, Ui, Render, EndOfFrame };
inline constexpr int kFrameStageCount = 7;

// Outside work the loop drives once a frame and can wait on (the web requests).
class IoPump {
public:
    virtual ~IoPump() = default;
    virtual void Pump() = 0;
    // Work is in flight: a virtual clock must not run ahead of it.
    virtual bool IsBusy() const = 0;
    // Blocks until something arrives or `seconds` pass.
    virtual void WaitForActivity(double seconds) = 0;
};

// The main loop and the services every frame uses. One exists at a time, on the main thread.
class Loop : public ScopedInstance<Loop> {
public:
    static constexpr const char* kKindName = "Loop";

    // Removes its stage function when dropped.
    class Hook {
    public:
        Hook() = default;
        Hook(Hook&& other) noexcept;
        Hook& operator=(Hook&& other) noexcept;
        Hook(const Hook&) = delete;
        Hook& operator=(const Hook&) = delete;
        ~Hook();
        void Reset();

    private:
        friend class Loop;
        struct Registry;
        Hook(std::weak_ptr<Registry> registry, FrameStage stage, std::uint64_t id);

        std::weak_ptr<Registry> _registry;
        FrameStage _stage = FrameStage::Update;
        std::uint64_t _id = 0;
    };

    explicit Loop(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    ~Loop();

    Clock& GetClock() { return *_clock; }
    Time& GetTime() { return _time; }
    Scheduler& GetScheduler() { return _scheduler; }
    Dispatcher& GetDispatcher() { return _dispatcher; }

    // Functions of one stage run in the order they were added.
    [[nodiscard]] Hook AddHook(FrameStage stage, std::function<void()> function);
    void AddPump(IoPump& pump);
    void RemovePump(IoPump& pump);

    // In lockstep a virtual clock stands still while outside work is in flight: a frame begins
    // only once every pump is idle, so each answer lands on the same frame in every run (the
    // screen gallery). A pump still busy after `patienceSeconds` of real time suspends the
    // lockstep until the pumps are idle again, so a server that never answers still times out.
    static constexpr double kLockstepPatienceSeconds = 30.0;
    void SetLockstep(bool lockstep, double patienceSeconds = kLockstepPatienceSeconds) {
        _lockstep = lockstep;
        _lockstepPatienceSeconds = patienceSeconds;
    }
    // The clock waits for outside work now (not suspended).
    bool InLockstep() const { return _lockstep && !_lockstepSuspended && _clock->IsVirtual(); }

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `done` holds or `seconds` of real engine time pass; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // Moves a virtual clock and the loop's time on by `seconds` without running a frame, as if the
    // loop had been held: the timers due meanwhile run in the next frame (a repeating one as often
    // as it fell due), and no physics step is owed for the gap. A test waits hours this way.
    void Leap(double seconds);

    // Ends Run() after the current frame.
    void Quit(int exitCode = 0);
    bool IsQuitting() const { return _quitting; }
    int Run();

private:
    void RunStage(FrameStage stage);
    IoPump* BusyPump() const;
    void PumpAll();
    void SettlePumps();
    void WaitRestOfFrame(std::int64_t frameStartMicros);

    std::unique_ptr<Clock> _clock;
    Time _time;
    Scheduler _scheduler;
    Dispatcher _dispatcher;
    std::shared_ptr<Hook::Registry> _hooks;
    std::vector<IoPump*> _pumps;
    bool _lockstep = false;
    bool _lockstepSuspended = false;
    double _lockstepPatienceSeconds = kLockstepPatienceSeconds;
    bool _quitting = false;
    int _exitCode = 0;
};

}  // namespace Torvane::Engine
