// A row of bars over a plain rectangle: the statistics panel's pictures.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace brisko {

// On the chart's object, whose size is the drawing area. Its template gives it the bars, children
// named "Bar" with an image each, and an "EmptyText" label shown when there is nothing to draw.
class BarChart : public engine::Cloneable<BarChart> {
  public:
    static constexpr float kGap = 0.2f;          // of a bar's slot, between two bars
    static constexpr float kLeastHeight = 3.0f;  // canvas units: a bar of 0 stays visible

    // Draws one bar for each height, a share of the area's height from 0 to 1, left to right,
    // over the whole width; heights beyond the bars the chart has are not drawn.
    void show(const std::vector<float>& heights);
    // The bars the chart can draw.
    int capacity() const;
};

}  // namespace brisko
