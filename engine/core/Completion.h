/*
 * Lets a coroutine wait for a value or an error that a callback delivers. Copies of a Completion
 * share one State, so a callback can hold a copy while a task awaits another. Finish and the
 * awaiter meet under the state's mutex: whichever comes second sees what the first left, either
 * the done flag or the resumer. The Loop must exist when a Completion is made, because its
 * dispatcher is taken then and kept by reference.
 */
#pragma once

#include "engine/core/Awaitables.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Loop.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>

namespace Torvane::Engine {

// A result that arrives later, from a callback: the bridge from callback interfaces to tasks.
// The first SetResult or SetError wins. It may be completed from any thread; the waiting task
// resumes on the main thread (at once when completed there, else at the start of the next frame).
template <class T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    Completion() : _state(std::make_shared<State>(Loop::Current().GetDispatcher())) {}

    template <class U = T>
    requires(!std::is_void_v<U>) bool SetResult(U value) const {
        return Finish([&](State& state) { state.value.emplace(std::move(value)); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool SetResult() const {
        return Finish([](State& state) { state.value.emplace(); });
    }
    bool SetError(std::exception_ptr error) const {
        return Finish([&](State& state) { state.error = std::move(error); });
    }

    bool IsDone() const {
        std::lock_guard lock(_state->mutex);
        return _state->done;
    }

    auto operator co_await() const noexcept { return Awaiter{_state}; }

private:
    struct State {
        explicit State(Dispatcher& dispatcherOfMain) : dispatcher(dispatcherOfMain) {}
        Dispatcher& dispatcher;
        std::mutex mutex;
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        // There is a single slot, so only one task may wait on a completion at a time.
        std::function<void()> resume;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const {
            std::lock_guard lock(state->mutex);
            return state->done;
        }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> handle) const {
            std::lock_guard lock(state->mutex);
            // Checked again because another thread may have finished since await_ready released
            // the lock. Returning false lets the coroutine go on without suspending; otherwise its
            // resumer would be stored after Finish had already looked for one.
            if (state->done) {
                return false;
            }
            state->resume = Detail::ResumerFor(handle);
            return true;
        }
        T await_resume() const {
            std::lock_guard lock(state->mutex);
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                // The value is moved out, so it can be awaited for its result only once.
                return std::move(*state->value);
            }
        }
    };

    template <class Fill>
    bool Finish(Fill&& fill) const {
        std::function<void()> resume;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->done) {
                return false;
            }
            fill(*_state);
            _state->done = true;
            // Taken under the lock but run after its release: the resumed task enters
            // await_resume, which locks the same mutex and would otherwise deadlock.
            resume = std::move(_state->resume);
        }
        if (resume) {
            if (_state->dispatcher.IsMainThread()) {
                resume();
            } else {
                _state->dispatcher.Post(std::move(resume));
            }
        }
        return true;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Torvane::Engine
