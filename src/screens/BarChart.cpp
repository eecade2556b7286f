// Laying out the bars of a chart.
#include "screens/BarChart.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace brisko {

int BarChart::capacity() const {
    const auto& children = sceneObject().children();
    // Bars hidden by an earlier show() count too, so a chart that drew few bars can draw more the
    // next time.
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto* child) {
        return child->name() == "Bar";
    }));
}

void BarChart::show(const std::vector<float>& heights) {
    const engine::Vec2 area = sceneObject().transform.size;
    const int count = std::min(static_cast<int>(heights.size()), capacity());
    // With no heights or no bars the count is 0, and the guard avoids dividing by it.
    const float slot = count > 0 ? area.x / static_cast<float>(count) : 0.0f;
    int index = 0;
    for (engine::SceneObject* child : sceneObject().children()) {
        if (child->name() == "EmptyText") {
            child->setActive(count == 0);
            continue;
        }
        if (child->name() != "Bar")
            continue;
        const bool drawn = index < count;
        child->setActive(drawn);
        if (drawn) {
            const float share = std::clamp(heights[static_cast<std::size_t>(index)], 0.0f, 1.0f);
            const float height = std::max(share * area.y, kLeastHeight);
            child->transform.size = {slot * (1.0f - kGap), height};
            // Positions are measured from the area's centre. In an area of 100 by 50 with 4 bars,
            // a slot is 25 and a bar 20 wide, centred at x -37.5, -12.5, 12.5 and 37.5; a share of
            // 0.5 gives height 25 and y -12.5, so the bar stands on the bottom edge.
            child->transform.localPosition = {
                -area.x / 2 + slot * (static_cast<float>(index) + 0.5f), -area.y / 2 + height / 2,
                0.0f};
        }
        ++index;
    }
}

}  // namespace brisko
