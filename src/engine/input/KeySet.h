// A set of keys, one bit a key: the frame's keys are asked about dozens of times a frame.
#pragma once

#include <bitset>
#include <cstddef>

#include "engine/backend/InputEvents.h"

namespace engine {

class KeySet {
  public:
    bool contains(Key key) const { return bits_.test(index(key)); }
    // True when `key` was not in the set before.
    bool insert(Key key) {
        const bool added = !contains(key);
        bits_.set(index(key));
        return added;
    }
    // True when `key` was in the set.
    bool erase(Key key) {
        const bool was = contains(key);
        bits_.reset(index(key));
        return was;
    }
    void clear() { bits_.reset(); }

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    // Other is the last key.
    std::bitset<static_cast<std::size_t>(Key::Other) + 1> bits_;
};

}  // namespace engine
