// The statistics template: title, close button, the figures, the two bar charts, Reset and OK.
#include "scene/StatisticsTemplate.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/KeyboardFocus.h"
#include "scene/PanelTemplateParts.h"
#include "screens/BarChart.h"
#include "screens/StatisticsManager.h"
#include "screens/StatisticsText.h"
#include "table/LevelManager.h"
#include "table/MatchStatistics.h"

namespace brisko {
namespace {

// Builds the statistics panel as a template: two columns of figures, two bar charts and the
// buttons, with their references collected in a manager on the root. The language is read once and
// passed along for each text, so the panel speaks one language throughout. The charts are made
// with all their bars in advance, switched off, and the column of values is left without text; the
// template therefore holds the frame of the record and none of its numbers.
constexpr engine::Vec2 kPanelSize{940.0f, 1560.0f};
constexpr engine::Vec2 kChartSize{800.0f, 230.0f};
constexpr float kFontSize = 40.0f;
constexpr float kSmallFontSize = 32.0f;
constexpr engine::Color kChartPaper{0.93f, 0.90f, 0.82f, 1.0f};
constexpr engine::Color kLevelInk{0.16f, 0.39f, 0.62f, 1.0f};
constexpr engine::Color kRateInk{0.11f, 0.39f, 0.25f, 1.0f};

// A chart of `bars` bars in `ink` with its caption above it; the bars are laid out when shown.
BarChart& chart(engine::Scene& templates, engine::SceneObject& panel, const char* name, float y,
                int bars, engine::Color ink, std::string_view caption, std::string_view empty) {
    // The caption belongs to the panel and not to the chart, so its place includes the chart's y.
    // For the level chart that is 20 + 115 + 40 = 175: the caption, 60 high, ends 10 units above
    // the chart. Both captions bear the same name, so a search by name cannot tell them apart.
    PanelTemplateParts::label(templates, panel, "CaptionText",
                              {0.0f, y + kChartSize.y / 2 + 40.0f, 0.0f}, {kChartSize.x, 60.0f},
                              kFontSize)
        .setText(std::string(caption));
    auto& object = templates.createObject(name, &panel);
    object.transform.localPosition = {0.0f, y, 0.0f};
    object.transform.size = kChartSize;
    object.addComponent<engine::Image>().color = kChartPaper;
    // The number of bars is fixed here for good measure of the longest record the chart shows;
    // they get no place or size yet.
    for (int i = 0; i < bars; ++i) {
        auto& bar = templates.createObject("Bar", &object);
        bar.addComponent<engine::Image>().color = ink;
        bar.setActive(false);
    }
    PanelTemplateParts::label(templates, object, "EmptyText", {}, kChartSize, kFontSize)
        .setText(std::string(empty));
    // Added last, when the bars and the empty text are already children of the object.
    return object.addComponent<BarChart>();
}

// The place given is the centre of a box 300 wide, so left-aligned text begins 150 units to the
// left of it and right-aligned text ends 150 to the right.
engine::TextLabel& cornerLabel(engine::Scene& templates, engine::SceneObject& parent,
                               const char* name, engine::Vec3 at, engine::TextAlign align) {
    engine::TextLabel& text =
        PanelTemplateParts::label(templates, parent, name, at, {300.0f, 44.0f}, kSmallFontSize);
    text.align = align;
    return text;
}

}  // namespace

engine::SceneObject& StatisticsTemplate::build(engine::Scene& templates) {
    const std::string language = engine::Application::systemLanguage();
    auto& root = PanelTemplateParts::root(templates, "Statistics");
    auto& panel =
        PanelTemplateParts::dialogImage(templates, root, kPanelSize, "Images/HelpPanel.svg");
    PanelTemplateParts::title(templates, panel, kPanelSize, StatisticsText::title(language));

    auto& manager = root.addComponent<StatisticsManager>();
    // The names take x = -400 to 120 and the values 120 to 400, together the width of a chart.
    // Both boxes share height, centre and font size, so that the lines of the two texts stay
    // level.
    engine::TextLabel& names = PanelTemplateParts::label(
        templates, panel, "NamesText", {-140.0f, 400.0f, 0.0f}, {520.0f, 400.0f}, kFontSize);
    names.align = engine::TextAlign::Left;
    names.setText(std::string(StatisticsText::names(language)));
    manager.ValuesText = &PanelTemplateParts::label(
        templates, panel, "ValuesText", {260.0f, 400.0f, 0.0f}, {280.0f, 400.0f}, kFontSize);
    manager.ValuesText->align = engine::TextAlign::Right;

    const auto levels = static_cast<int>(MatchStatistics::kLevelHistoryLength);
    BarChart& levelChart =
        chart(templates, panel, "LevelChart", 20.0f, levels, kLevelInk,
              StatisticsText::levelChartCaption(language), StatisticsText::noMatchesYet(language));
    manager.LevelChart = &levelChart;
    // A child of the chart, so its place is measured from the chart's centre. The text begins 10
    // units inside the left edge, at -240 - 150 = -390, and its box ends 2 units below the top.
    manager.LevelScaleText = &cornerLabel(
        templates, levelChart.sceneObject(), "ScaleText",
        {-kChartSize.x / 2 + 160.0f, kChartSize.y / 2 - 24.0f, 0.0f}, engine::TextAlign::Left);

    // One bar for each step up to MAX_LEVEL. The chart spans y = -485 to -255, which leaves room
    // for its caption under the level chart, whose lower edge is at -95.
    BarChart& rateChart =
        chart(templates, panel, "RateChart", -370.0f, LevelManager::MAX_LEVEL, kRateInk,
              StatisticsText::rateChartCaption(language), StatisticsText::noMatchesYet(language));
    manager.RateChart = &rateChart;
    // Comes to -145; a label 44 high then starts 8 units below the chart. With the offsets of 150
    // the two texts begin and end exactly at the chart's edges.
    const float under = -kChartSize.y / 2 - 30.0f;
    manager.FirstLevelText =
        &cornerLabel(templates, rateChart.sceneObject(), "FirstLevelText",
                     {-kChartSize.x / 2 + 150.0f, under, 0.0f}, engine::TextAlign::Left);
    manager.LastLevelText =
        &cornerLabel(templates, rateChart.sceneObject(), "LastLevelText",
                     {kChartSize.x / 2 - 150.0f, under, 0.0f}, engine::TextAlign::Right);

    manager.BackButton = &PanelTemplateParts::backButton(templates, panel, kPanelSize);
    engine::Button& ok = PanelTemplateParts::okButton(templates, panel, kPanelSize);
    // okButton centres its button; moving it to 200 makes room for Reset at -200. Each is 320
    // wide, so 80 units stay free between them.
    ok.sceneObject().transform.localPosition.x = 200.0f;
    manager.OkButton = &ok;
    // The height is taken from the placed OK button, so the two stay in one row if okButton's rule
    // changes.
    const engine::Vec3 resetAt{-200.0f, ok.sceneObject().transform.localPosition.y, 0.0f};
    manager.ResetButton = &PanelTemplateParts::button(
        templates, panel, "ResetButton", "Images/PanelButton.svg", resetAt,
        PanelTemplateParts::OkSize, std::string(StatisticsText::resetCaption(language)));
    manager.DialogImage = &panel;
    auto& focus = root.addComponent<engine::FocusScope>();
    // Only OK is a default button; Reset, which sits beside it, is left out of the list.
    focus.defaultButtons = {manager.OkButton.get()};
    return root;
}

}  // namespace brisko
