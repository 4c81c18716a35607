#pragma once

#include <atomic>
#include <memory>

namespace Torvane::Engine {

// Read side of a cancellation flag: an object's lifetime as seen by the work it owns.
// A default token is never cancelled.
class CancelToken {
public:
    CancelToken() = default;

    bool IsCancelled() const { return _flag && _flag->load(std::memory_order_acquire); }

private:
    friend class CancelSource;
    explicit CancelToken(std::shared_ptr<const std::atomic<bool>> flag) : _flag(std::move(flag)) {}

    std::shared_ptr<const std::atomic<bool>> _flag;
};

// Write side: cancelled once, never reset. Safe to use from any thread.
class CancelSource {
public:
    CancelSource() : _flag(std::make_shared<std::atomic<bool>>(false)) {}

    CancelToken Token() const { return CancelToken(_flag); }
    void Cancel() { _flag->store(true, std::memory_order_release); }
    bool IsCancelled() const { return _flag->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> _flag;
};

}  // namespace Torvane::Engine
