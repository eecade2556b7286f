// The desktop's banner at the top of the canvas covers no pile and no label of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/sdl/SdlAdverts.h"
#include "scene/TableLayout.h"

namespace {

using brisko::TableLayout;

// Checks by arithmetic alone, without building a scene, that the banner's rectangle overlaps no
// pile and no label. Positions and sizes come from TableLayout and the scale from SdlAdverts, so a
// change to either is tested here. The table is listed by hand, so a new pile or label is covered
// only once it is added to the list.
struct Box {
    std::string name;
    engine::Vec3 center;
    engine::Vec2 size;
};

bool overlap(const Box& a, const Box& b) {
    // Boxes that only share an edge don't overlap, and sizes are expected to be positive.
    return std::abs(a.center.x - b.center.x) < (a.size.x + b.size.x) / 2 &&
           std::abs(a.center.y - b.center.y) < (a.size.y + b.size.y) / 2;
}

TEST(BannerPlacementTest, CoversNoPileAndNoLabel) {
    const engine::Vec2 size{320.0f * engine::SdlAdverts::kBannerScale,
                            50.0f * engine::SdlAdverts::kBannerScale};
    // The centre lies half a height below 960, which puts the top edge at 960: a height of 100
    // would span 860 to 960.
    const Box banner{"banner", {0.0f, 960.0f - size.y / 2, 0.0f}, size};
    std::vector<Box> table{
        {"OpponentHand", TableLayout::OpponentHand, TableLayout::CardSize},
        {"PlayerLead", TableLayout::PlayerLead, TableLayout::CardSize},
        {"OpponentLead", TableLayout::OpponentLead, TableLayout::CardSize},
        {"Dealer", TableLayout::Dealer, TableLayout::CardSize},
        {"PlayerHand", TableLayout::PlayerHand, TableLayout::CardSize},
        {"LevelText", TableLayout::LevelText, TableLayout::LabelSize},
        {"WinsAndLossesText", TableLayout::WinsAndLossesText, TableLayout::LabelSize},
    };
    for (int i = 0; i < TableLayout::StagesPerSide; ++i) {
        table.push_back({"OpponentStages[" + std::to_string(i) + "]",
                         TableLayout::stage(i, TableLayout::OpponentStagesY),
                         TableLayout::CardSize});
        table.push_back({"PlayerStages[" + std::to_string(i) + "]",
                         TableLayout::stage(i, TableLayout::PlayerStagesY), TableLayout::CardSize});
    }
    for (const Box& box : table)
        EXPECT_FALSE(overlap(banner, box)) << box.name;
}

}  // namespace
