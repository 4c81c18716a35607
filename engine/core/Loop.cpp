#include "engine/core/Loop.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace Torvane::Engine {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
// A lockstep wait looks again this often: a pump may be busy with nothing to wait on (a refused
// transfer is finished by its next pump).
constexpr double kSettleSliceSeconds = 0.02;

std::int64_t SteadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Loop::Hook::Registry {
    struct Entry {
        std::uint64_t id;
        std::function<void()> function;
    };
    std::array<std::vector<Entry>, kFrameStageCount> stages;
    std::uint64_t nextId = 1;
};

Loop::Hook::Hook(std::weak_ptr<Registry> registry, FrameStage stage, std::uint64_t id)
    : _registry(std::move(registry)), _stage(stage), _id(id) {}

Loop::Hook::Hook(Hook&& other) noexcept
    : _registry(std::move(other._registry)), _stage(other._stage), _id(std::exchange(other._id, 0)) {}

Loop::Hook& Loop::Hook::operator=(Hook&& other) noexcept {
    if (this != &other) {
        Reset();
        _registry = std::move(other._registry);
        _stage = other._stage;
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

Loop::Hook::~Hook() { Reset(); }

void Loop::Hook::Reset() {
    if (auto registry = _registry.lock(); registry && _id != 0) {
        for (auto& entry : registry->stages[static_cast<int>(_stage)]) {
            if (entry.id == _id) {
                entry.function = nullptr;  // swept after the stage runs
            }
        }
    }
    _registry.reset();
    _id = 0;
}

Loop::Loop(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)), _time(*_clock), _scheduler(_time), _hooks(std::make_shared<Hook::Registry>()) {}

// Tasks still waiting on this loop's timers can never resume once it is gone.
Loop::~Loop() { DestroyDetachedTasks(); }

Loop::Hook Loop::AddHook(FrameStage stage, std::function<void()> function) {
    const auto id = _hooks->nextId++;
    _hooks->stages[static_cast<int>(stage)].push_back({id, std::move(function)});
    return Hook(_hooks, stage, id);
}

void Loop::AddPump(IoPump& pump) { _pumps.push_back(&pump); }

void Loop::RemovePump(IoPump& pump) { std::erase(_pumps, &pump); }

void Loop::RunStage(FrameStage stage) {
    auto& entries = _hooks->stages[static_cast<int>(stage)];
    // Functions added while the stage runs wait for the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto function = entries[i].function) {
            function();
        }
    }
    std::erase_if(entries, [](const auto& entry) { return !entry.function; });
}

void Loop::RunFrame() {
    const auto frameStart = SteadyMicros();
    if (_lockstep && _clock->IsVirtual()) {
        // Before the clock moves, so that the server answers at the time the request was made,
        // and before the drain, so that what the pumps' threads posted meanwhile is run now.
        SettlePumps();
    }
    _time.BeginFrame(_clock->BeginFrame());
    _dispatcher.Drain();
    if (!InLockstep()) {
        PumpAll();  // in lockstep what started meanwhile is answered before the next frame, however fast
    }
    _scheduler.RunDue();
    RunStage(FrameStage::Input);
    RunStage(FrameStage::Update);
    while (_time.TakeFixedStep()) {
        _time.SetInFixedStep(true);
        RunStage(FrameStage::FixedUpdate);
        _time.SetInFixedStep(false);
    }
    RunStage(FrameStage::LateUpdate);
    RunStage(FrameStage::Ui);
    RunStage(FrameStage::Render);
    RunStage(FrameStage::EndOfFrame);
    WaitRestOfFrame(frameStart);
}

IoPump* Loop::BusyPump() const {
    for (auto* pump : _pumps) {
        if (pump->IsBusy()) {
            return pump;
        }
    }
    return nullptr;
}

void Loop::PumpAll() {
    for (auto* pump : _pumps) {
        pump->Pump();
    }
}

void Loop::SettlePumps() {
    if (_lockstepSuspended) {
        PumpAll();
        _lockstepSuspended = BusyPump() != nullptr;
        return;
    }
    const auto giveUp = SteadyMicros() + static_cast<std::int64_t>(_lockstepPatienceSeconds * 1e6);
    for (;;) {
        PumpAll();
        auto* busy = BusyPump();
        if (busy == nullptr) {
            return;
        }
        const double left = static_cast<double>(giveUp - SteadyMicros()) / 1e6;
        if (left <= 0) {
            Log::Warning("outside work still in flight after " + std::to_string(std::lround(_lockstepPatienceSeconds)) +
                         " s of waiting in lockstep; the virtual clock runs on until it ends");
            _lockstepSuspended = true;
            return;
        }
        busy->WaitForActivity(std::min(left, kSettleSliceSeconds));
    }
}

void Loop::WaitRestOfFrame(std::int64_t frameStartMicros) {
    // A virtual clock runs as fast as it can, except while outside work is in flight: then a frame
    // lasts at least as long in real time as it does on the clock, so time-outs mean what they say.
    // In lockstep the next frame waits for that work instead.
    if (InLockstep()) {
        return;
    }
    auto* busy = BusyPump();
    if (_clock->IsVirtual() && busy == nullptr) {
        return;
    }
    const double frameSeconds =
        _clock->IsVirtual() ? 1.0 / static_cast<VirtualClock&>(*_clock).Fps() : kTargetFrameSeconds;
    const double rest = frameSeconds - static_cast<double>(SteadyMicros() - frameStartMicros) / 1e6;
    if (rest <= 0) {
        return;
    }
    if (busy != nullptr) {
        busy->WaitForActivity(rest);
    } else {
        _dispatcher.WaitForWork(rest);
    }
}

void Loop::RunFrames(int count) {
    for (int i = 0; i < count && !_quitting; ++i) {
        RunFrame();
    }
}

bool Loop::RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = _time.RealTime() + seconds;
    while (!done()) {
        if (_quitting || Time::Reached(_time.RealTime(), end)) {
            return done();
        }
        RunFrame();
    }
    return true;
}

void Loop::Leap(double seconds) {
    if (!_clock->IsVirtual()) {
        throw std::logic_error("only a virtual clock can leap; a real one takes the time it takes");
    }
    static_cast<VirtualClock&>(*_clock).Leap(std::llround(seconds * 1e6));
    _time.Leap(seconds);
}

void Loop::Quit(int exitCode) {
    _quitting = true;
    _exitCode = exitCode;
}

int Loop::Run() {
    while (!_quitting) {
        RunFrame();
    }
    return _exitCode;
}

}  // namespace Torvane::Engine
