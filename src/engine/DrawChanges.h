// Which items of a draw list equal the same items of the list written before it, recorded as it
// is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The writer compares each item as it writes it over the last one (the UI renderer does); a
// reader that holds the list written before (the painter) need compare only the others. A list
// no writer wrote (one made by hand) says nothing: every item is to be compared.
class DrawChanges {
  public:
    // This list, and the one before it that the kept items are kept from; 0 for none. A
    // written list that equals the last keeps its serial: it is the same list.
    std::uint64_t serial() const { return serial_; }
    std::uint64_t since() const { return since_; }
    // True when item `i` is known to equal item `i` of the list `since()` names.
    bool isKept(std::size_t i) const { return i < kept_.size() && kept_[i] != 0; }

    // For the writer: item `i` of the list being written is the same as before or not; an
    // item the last list did not have is not.
    void note(std::size_t i, bool same) {
        if (i >= writing_.size())
            writing_.resize(i + 1, 0);
        writing_[i] = same ? 1 : 0;
    }
    // The list is written, `count` items long: it becomes a list of its own, or, when nothing
    // changed, stays the last.
    void finish(std::size_t count, bool changed);

  private:
    std::uint64_t serial_ = 0;
    std::uint64_t since_ = 0;
    std::vector<std::uint8_t> kept_;
    std::vector<std::uint8_t> writing_;  // noted for the list being written
};

}  // namespace engine
