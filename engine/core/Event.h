#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Torvane::Engine {

// Keeps one handler subscribed; dropping it (or Reset) unsubscribes. Outliving the event is safe.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto unsubscribe = std::exchange(_unsubscribe, nullptr)) {
            unsubscribe();
        }
    }
    bool IsActive() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// A list of handlers. Subscribing and unsubscribing swap an immutable list with a
// compare-and-swap, so they are safe from any thread; raising calls the handlers of the list
// current at that moment, in the order they were added. A handler that throws stops the rest
// and the error reaches the raiser.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = _core->nextId.fetch_add(1, std::memory_order_relaxed);
        auto shared = std::make_shared<const Handler>(std::move(handler));
        _core->Update([&](List& list) { list.push_back({id, shared}); });
        return Subscription([weak = std::weak_ptr<Core>(_core), id] {
            if (auto core = weak.lock()) {
                core->Update([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
            }
        });
    }

    void Raise(Args... args) const {
        const auto list = _core->handlers.load(std::memory_order_acquire);
        for (const auto& entry : *list) {
            (*entry.handler)(args...);
        }
    }

    std::size_t HandlerCount() const { return _core->handlers.load(std::memory_order_acquire)->size(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    struct Core {
        std::atomic<std::shared_ptr<const List>> handlers{std::make_shared<const List>()};
        std::atomic<std::uint64_t> nextId{1};

        template <class Change>
        void Update(Change&& change) {
            auto current = handlers.load(std::memory_order_acquire);
            std::shared_ptr<const List> next;
            do {
                auto copy = std::make_shared<List>(*current);
                change(*copy);
                next = std::move(copy);
            } while (!handlers.compare_exchange_weak(current, next, std::memory_order_acq_rel));
        }
    };

    std::shared_ptr<Core> _core = std::make_shared<Core>();
};

}  // namespace Torvane::Engine
