// A list of listeners a widget calls when something happens to it (a click, a new value).
//   button.onClick.AddListener([] { ... });
// Listeners are added in code after a widget is built or copied; a copied widget starts with
// none, because a listener usually captures the object it was written for.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Beatclash::Platform {

template <class... Args>
class UiEvent {
 public:
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    int AddListener(std::function<void(Args...)> listener) {
        listeners_.push_back({nextId_, std::move(listener), true});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& entry : listeners_) {
            if (entry.id == id) entry.alive = false;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.alive = false;
        Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : listeners_) count += entry.alive;
        return count;
    }

    // Calls every listener in the order added. A listener may add or remove listeners: one
    // added during the call waits for the next, one removed is not called any more, even later
    // in this same call. Calling allocates nothing.
    void Invoke(Args... args) {
        ++dispatching_;
        const std::size_t count = listeners_.size();
        // Entries stay in place while dispatching (a deque keeps them where they are when
        // listeners are added), so the one running may even remove itself.
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].alive) listeners_[i].call(args...);
        }
        --dispatching_;
        Compact();
    }

 private:
    struct Entry {
        int id;
        std::function<void(Args...)> call;
        bool alive;
    };
    void Compact() {
        if (dispatching_ == 0) std::erase_if(listeners_, [](const Entry& entry) { return !entry.alive; });
    }

    std::deque<Entry> listeners_;
    int nextId_ = 1;
    int dispatching_ = 0;
};

}  // namespace Beatclash::Platform
