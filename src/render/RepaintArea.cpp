// Comparing draw lists item by item.
#include "render/RepaintArea.h"

#include <algorithm>

namespace engine {

namespace {

// How far ahead the walk looks for an item that came or went: her pose brings a dozen parts.
constexpr std::size_t kResyncReach = 32;

struct Listed {
    const std::vector<DrawItem>& items;
    const std::vector<PixelRect>& bounds;
    const DrawChanges* known;
    bool same(std::size_t i, const Listed& other, std::size_t j) const {
        if (bounds[i] != other.bounds[j])
            return false;
        return (i == j && known && known->isKept(i)) || items[i] == other.items[j];
    }
};

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The first place after `from`, within reach, where `other`'s item `at` is found; kNotFound
// when it is not.
std::size_t findAhead(const Listed& list, std::size_t from, const Listed& other, std::size_t at) {
    const std::size_t end = std::min(list.items.size(), from + 1 + kResyncReach);
    for (std::size_t k = from + 1; k < end; ++k)
        if (list.same(k, other, at))
            return k;
    return kNotFound;
}

}  // namespace

RepaintArea::Change RepaintArea::between(const std::vector<DrawItem>& before,
                                         const std::vector<PixelRect>& beforeBounds,
                                         const std::vector<DrawItem>& after,
                                         const std::vector<PixelRect>& afterBounds,
                                         std::size_t held, const DrawChanges* known) {
    // Both lists are walked in order, equal items matched: what is not matched came, went or
    // changed. The matched ones are drawn in the same order in both, so wherever none of the
    // others lies the two pictures are the same.
    const Listed old{before, beforeBounds, known};
    const Listed now{after, afterBounds, known};
    Change change;
    // The bound in the new list is where the walk passes the old one's.
    bool heldPassed = held == 0;
    auto went = [&](std::size_t i) {
        change.parts.push_back(beforeBounds[i]);
        if (i < held)
            change.held.push_back(beforeBounds[i]);
    };
    auto came = [&](std::size_t j) {
        change.parts.push_back(afterBounds[j]);
        if (!heldPassed)
            change.held.push_back(afterBounds[j]);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    auto pass = [&] {
        if (!heldPassed && i >= held) {
            heldPassed = true;
            change.heldNow = j;
        }
    };
    bool matching = true;  // all so far
    while (i < before.size() && j < after.size()) {
        pass();
        if (old.same(i, now, j)) {
            ++i, ++j;
            continue;
        }
        if (matching) {
            matching = false;
            change.first = j;
        }
        const std::size_t wentTo = findAhead(old, i, now, j);
        const std::size_t cameTo = findAhead(now, j, old, i);
        if (wentTo != kNotFound && (cameTo == kNotFound || wentTo - i <= cameTo - j)) {
            for (; i < wentTo; ++i)
                went(i);
        } else if (cameTo != kNotFound) {
            for (; j < cameTo; ++j)
                came(j);
        } else if (before.size() - i > after.size() - j) {
            went(i++);  // more are left to go than to come: this one went
        } else if (before.size() - i < after.size() - j) {
            came(j++);
        } else {
            went(i++);  // changed
            came(j++);
        }
    }
    if (matching)
        change.first = j;
    for (; i < before.size(); ++i) {
        pass();
        went(i);
    }
    pass();
    for (; j < after.size(); ++j)
        came(j);
    if (!heldPassed)  // the old list is shorter than `held`
        change.heldNow = after.size();
    for (std::vector<PixelRect>* list : {&change.parts, &change.held}) {
        std::erase_if(*list, [](const PixelRect& part) { return part.empty(); });
        *list = merged(std::move(*list));
    }
    return change;
}

std::vector<PixelRect> RepaintArea::merged(std::vector<PixelRect> parts) {
    // Passes until one merges nothing; a frame's changes are tens of rectangles.
    for (bool merging = true; merging;) {
        merging = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size();) {
                const PixelRect both = parts[i].united(parts[j]);
                // Parts painted apart paint where they overlap twice.
                if (both.area() > parts[i].area() + parts[j].area() + kMergeSlack) {
                    ++j;
                    continue;
                }
                parts[i] = both;
                parts[j] = parts.back();
                parts.pop_back();
                merging = true;
            }
    }
    return parts;
}

}  // namespace engine
