// Listeners added in code, each with an id for removing it. Invoking calls them in the order
// added; a listener may add or remove listeners, itself included: one removed before its turn is
// not called, one added during the call waits for the next. A copy starts empty: listeners
// belong to the object that added them (they usually capture it), not to its copies.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    int Add(Listener l) {
        listeners_.emplace_back(nextId_, std::move(l));
        return nextId_++;
    }
    void Remove(int id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                         listeners_.end());
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (auto& p : listeners_) ids.push_back(p.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; });
            if (it == listeners_.end()) continue;
            Listener call = it->second;  // the listener may remove itself while it runs
            call(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
