// The list painted last, to see where the next one differs: the parts of the canvas to paint again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/DrawList.h"
#include "render/CanvasSpace.h"
#include "render/RepaintArea.h"

namespace engine {

class PaintedList {
  public:
    // Changes that cover more than this share of the canvas are painted as a whole.
    static constexpr double kLargestPartialShare = 0.5;

    // Whether `scale` and `shown` are the last paint's: only then can a list be compared.
    bool isSameView(float scale, const ShownArea& shown) const {
        return scale == scale_ && shown == shown_;
    }
    // `changes` when it is the record of a list written after the one painted last, whose kept
    // items are then known to be the same; null when it is not.
    const DrawChanges* knownFrom(const DrawChanges& changes) const {
        return changes.since() != 0 && changes.since() == serial_ ? &changes : nullptr;
    }
    // Where `items`, which cover `bounds`, differ from the last list (see RepaintArea::between);
    // each part grown by the pixel that smoothing reaches past it, and the whole `canvas` the
    // one part when they would cover more than kLargestPartialShare of it (`whole`).
    RepaintArea::Change changeTo(const std::vector<DrawItem>& items,
                                 const std::vector<PixelRect>& bounds, std::size_t held,
                                 const PixelRect& canvas, const DrawChanges* known,
                                 bool& whole) const;
    // Copies of `items` only those that `known` does not keep; `serial` names the list.
    void remember(const std::vector<DrawItem>& items, std::vector<PixelRect> bounds, float scale,
                  const ShownArea& shown, const DrawChanges* known, std::uint64_t serial);
    std::uint64_t serial() const { return serial_; }
    // The last paint's items, handed over to be painted again.
    std::vector<DrawItem> takeItems() { return std::move(items_); }

  private:
    std::vector<DrawItem> items_;
    std::vector<PixelRect> bounds_;
    float scale_ = 0.0f;
    ShownArea shown_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
