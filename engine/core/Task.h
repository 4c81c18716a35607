#pragma once

#include "engine/core/CancelToken.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Torvane::Engine {

template <class T = void>
class Task;

namespace Detail {

void LogDetachedError(const std::exception_ptr& error) noexcept;

// What every task frame shares: who waits for it, who owns it, how it ended.
class PromiseBase {
public:
    PromiseBase() = default;
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    // The function an awaitable calls when what it waits for has happened (on the main thread).
    // It does nothing once the frame is gone; when an owner along the chain of waiting tasks is
    // cancelled it resumes nothing and lets the abandoned chain go.
    std::function<void()> MakeResumer(std::coroutine_handle<> handle);

    bool IsCancelled() const noexcept;
    void SetOwner(CancelToken owner) { _owner = std::move(owner); }
    void SetAwaiter(std::coroutine_handle<> continuation, PromiseBase* awaiter) noexcept {
        _continuation = continuation;
        _awaiter = awaiter;
    }
    std::coroutine_handle<> Continuation() const noexcept { return _continuation; }
    // Detached frames are kept in a registry so that the ones still waiting when the program
    // ends can be freed (DestroyDetachedTasks).
    void MarkDetached();
    bool IsDetached() const noexcept { return _detached; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }
    const std::exception_ptr& Error() const noexcept { return _error; }

    std::coroutine_handle<> Self() const noexcept;

protected:
    void SetSelf(std::coroutine_handle<> self) noexcept { _self = self; }

private:
    void AbandonChain() noexcept;

    std::coroutine_handle<> _self;
    std::coroutine_handle<> _continuation;
    PromiseBase* _awaiter = nullptr;
    CancelToken _owner;
    std::exception_ptr _error;
    bool _detached = false;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
        PromiseBase& promise = handle.promise();
        if (auto continuation = promise.Continuation()) {
            return continuation;
        }
        if (promise.IsDetached()) {
            if (promise.Error()) {
                LogDetachedError(promise.Error());
            }
            handle.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    template <class U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T& Value() {
        if (Error()) {
            std::rethrow_exception(Error());
        }
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void return_void() const noexcept {}
    void Value() const {
        if (Error()) {
            std::rethrow_exception(Error());
        }
    }
};

// Links an awaiting task frame to what it awaits, so the awaited work sees the awaiter's owner.
template <class P>
PromiseBase* AsTaskPromise(std::coroutine_handle<P> handle) noexcept {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return &handle.promise();
    } else {
        return nullptr;
    }
}

}  // namespace Detail

// An asynchronous step. It starts at once and runs until its first suspension; it always resumes
// on the main loop. Await it, or Detach() it to let it run on by itself. Dropping a task that has
// not finished destroys it where it stands.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsDone() const noexcept { return _handle && _handle.done(); }

    // The result of a finished task (its error is rethrown).
    decltype(auto) Result() {
        if (!IsDone()) {
            throw std::logic_error("Task::Result on a task that has not finished");
        }
        return _handle.promise().Value();
    }

    // Lets the task run on by itself, optionally owned. An error reaching its end is logged.
    void Detach(CancelToken owner = {}) && {
        if (!_handle) {
            return;
        }
        auto& promise = _handle.promise();
        promise.SetOwner(std::move(owner));
        if (_handle.done()) {
            if (promise.Error()) {
                Detail::LogDetachedError(promise.Error());
            }
            _handle.destroy();
        } else {
            promise.MarkDetached();
        }
        _handle = nullptr;
    }

    auto operator co_await() const& noexcept { return Awaiter{_handle}; }
    auto operator co_await() const&& noexcept { return Awaiter{_handle}; }

private:
    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) const noexcept {
            handle.promise().SetAwaiter(awaiting, Detail::AsTaskPromise(awaiting));
        }
        T await_resume() const {
            if (!handle) {
                throw std::logic_error("awaiting an empty Task");
            }
            if constexpr (std::is_void_v<T>) {
                handle.promise().Value();
            } else {
                return std::move(handle.promise().Value());
            }
        }
    };

    void Reset() noexcept {
        if (_handle) {
            _handle.destroy();
            _handle = nullptr;
        }
    }

    Handle _handle;
};

namespace Detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    auto handle = std::coroutine_handle<Promise<T>>::from_promise(*this);
    SetSelf(handle);
    return Task<T>(handle);
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    auto handle = std::coroutine_handle<Promise<void>>::from_promise(*this);
    SetSelf(handle);
    return Task<void>(handle);
}

}  // namespace Detail

// Waits for every task; they already run side by side. The first error is rethrown once all
// earlier ones have finished; the tasks still running are then dropped with it.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        results.push_back(co_await task);
    }
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

// Frees every detached task that has not finished, where it stands (none of them resumes). The
// program calls it once its loop has ended, before the services those tasks use go away.
void DestroyDetachedTasks();

}  // namespace Torvane::Engine
