// A list of listeners a widget calls when something happens to it (a click, a new value).
//   button.onClick.AddListener([] { ... });
// Listeners are added in code after a widget is built or copied; a copied widget starts with
// none, because a listener usually captures the object it was written for.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Beatclash::Platform {

template <class... Args>
class UiEvent {
 public:
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    int AddListener(std::function<void(Args...)> listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Calls every listener in the order added. A listener may add or remove listeners; the
    // ones present when the call began are the ones called.
    void Invoke(Args... args) {
        auto current = listeners_;
        for (auto& [id, listener] : current) listener(args...);
    }

 private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace Beatclash::Platform
