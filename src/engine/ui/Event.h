// Event<Args...>: a list of listeners invoked together, as buttons and sliders announce changes.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Two kinds of listener. A bound listener names a component and one of its member functions: it
// is kept when a template is copied and, through remapRefs, re-aimed at the copy's counterpart
// (so a template can wire its close button to its own dialog). A plain std::function listener
// belongs to this instance only: a copy starts without it, since its captures cannot be re-aimed.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : bound_(other.bound_) {}
    Event& operator=(const Event&) = delete;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    template <class T>
    void addListener(T* target, void (T::*method)(Args...)) {
        bound_.push_back({Ref<Component>(target), [method](Component& c, Args... args) {
                              (static_cast<T&>(c).*method)(args...);
                          }});
    }
    // Removes the plain listeners; bound ones are part of the object's make-up and stay.
    void removeAllListeners() { listeners_.clear(); }

    // Bound listeners first, then the plain ones, each in the order they were added. Listeners
    // added or removed while this runs take effect from the next invoke. A bound listener whose
    // object was destroyed is skipped.
    void invoke(Args... args) const {
        const auto bound = bound_;
        for (const auto& b : bound)
            if (Component* target = b.target.get())
                b.call(*target, args...);
        const auto listeners = listeners_;
        for (const auto& listener : listeners)
            listener(args...);
    }

    void remapRefs(const CloneMap& map) {
        for (auto& b : bound_)
            b.target.remap(map);
    }

  private:
    struct Bound {
        Ref<Component> target;
        std::function<void(Component&, Args...)> call;
    };
    std::vector<Bound> bound_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
