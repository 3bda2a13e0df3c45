#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A class-wide event. Subscribers run in subscription order; each subscription is tied to an owner
// and skipped once the owner is gone. Unsubscribing during a raise is safe, and subscribers added
// during a raise are first called by the next one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(const Object& owner, Handler handler) {
        subscribers.push_back({++lastId, owner.LifeToken(), std::move(handler), false});
        return EventToken{lastId};
    }

    void Unsubscribe(EventToken token) {
        for (auto& s : subscribers) {
            if (s.id == token.id) s.removed = true;
        }
        Compact();
    }

    void UnsubscribeAll(const Object& owner) {
        for (auto& s : subscribers) {
            if (s.owner == owner.LifeToken()) s.removed = true;
        }
        Compact();
    }

    void Raise(Args... args) {
        ++raising;
        const std::size_t count = subscribers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (subscribers[i].removed || !subscribers[i].owner->alive) continue;
            Handler handler = subscribers[i].handler;  // the vector may grow while it runs
            handler(args...);
        }
        --raising;
        Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& s : subscribers) n += (!s.removed && s.owner->alive) ? 1 : 0;
        return n;
    }

private:
    struct Subscriber {
        std::uint64_t id;
        std::shared_ptr<const Life> owner;
        Handler handler;
        bool removed;
    };

    void Compact() {
        if (raising > 0) return;
        std::erase_if(subscribers, [](const Subscriber& s) { return s.removed || !s.owner->alive; });
    }

    std::vector<Subscriber> subscribers;
    std::uint64_t lastId = 0;
    int raising = 0;
};

}  // namespace engine
