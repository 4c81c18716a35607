#include "engine/core/Task.h"

#include "engine/core/Log.h"

#include <string>
#include <unordered_set>

namespace Torvane::Engine {
namespace Detail {
namespace {

// Detached frames live on the main thread only.
std::unordered_set<PromiseBase*>& DetachedFrames() {
    static std::unordered_set<PromiseBase*> frames;
    return frames;
}

}  // namespace

PromiseBase::~PromiseBase() {
    if (_detached) {
        DetachedFrames().erase(this);
    }
}

void PromiseBase::MarkDetached() {
    _detached = true;
    DetachedFrames().insert(this);
}

std::coroutine_handle<> PromiseBase::Self() const noexcept { return _self; }

void LogDetachedError(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("unhandled error in a detached task: ") + e.what());
    } catch (...) {
        Log::Error("unhandled error in a detached task");
    }
}

std::function<void()> PromiseBase::MakeResumer(std::coroutine_handle<> handle) {
    return [handle, promise = this, alive = std::weak_ptr<char>(_alive)] {
        if (alive.expired()) {
            return;
        }
        if (promise->IsCancelled()) {
            promise->AbandonChain();
            return;
        }
        handle.resume();
    };
}

bool PromiseBase::IsCancelled() const noexcept {
    for (const PromiseBase* promise = this; promise != nullptr; promise = promise->_awaiter) {
        if (promise->_owner.IsCancelled()) {
            return true;
        }
    }
    return false;
}

void PromiseBase::AbandonChain() noexcept {
    PromiseBase* root = this;
    while (root->_awaiter != nullptr) {
        root = root->_awaiter;
    }
    // A detached chain has nobody left to free it; destroying its root frees every frame below.
    // A chain that someone still holds is freed when its holder drops it.
    if (root->_detached) {
        root->_self.destroy();
    }
}

}  // namespace Detail

void DestroyDetachedTasks() {
    auto& frames = Detail::DetachedFrames();
    while (!frames.empty()) {
        // Destroying the frame takes it out of the registry.
        (*frames.begin())->Self().destroy();
    }
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (auto& task : tasks) {
        co_await task;
    }
}

}  // namespace Torvane::Engine
