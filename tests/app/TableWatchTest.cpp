// What the trace hears beyond the table: copies opening and closing on the dialog
// canvas, the texts of named labels inside them, and the open panels in the state dump.
#include "app/TableWatch.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Widgets.h"
#include "support/TableFixture.h"

namespace {

class TableWatchTest : public testing_support::TableFixture {
  protected:
    std::vector<nlohmann::json> events;
    std::unique_ptr<brisko::TableWatch> watch;
    // A scene apart from the engine's, so that making a template puts nothing on the dialog
    // canvas.
    engine::Scene templates;

    // The sink is set before the table starts, and the events of the start and of the watch's
    // first frame are then dropped, so a test sees only what it causes itself.
    void SetUp() override {
        TableFixture::SetUp();
        engine::Trace::setSink([this](const engine::Trace::Fields& event) {
            events.push_back(nlohmann::json::parse(event.dump()));
        });
        start();
        watch = std::make_unique<brisko::TableWatch>(table);
        frames(1);
        events.clear();
    }
    // The watch was built on the table, so it goes before the base class takes that down. The sink
    // captures this fixture and must not outlive it.
    void TearDown() override {
        watch.reset();
        engine::Trace::setSink({});
        TableFixture::TearDown();
    }

    // A template with a named label and one without a name.
    engine::SceneObject& panelTemplate(const char* name) {
        auto& root = templates.createObject(name);
        templates.createObject("Body", &root).addComponent<engine::TextLabel>().setText("old");
        templates.createObject("", &root).addComponent<engine::TextLabel>();
        return root;
    }
    // Copies the template under the dialog canvas, the place the watch looks at.
    engine::SceneObject& open(const engine::SceneObject& original) {
        return engine->scene().instantiate(original,
                                           table.gameManager().DialogCanvasTransform.get());
    }
    std::vector<nlohmann::json> ofType(const std::string& type) const {
        std::vector<nlohmann::json> found;
        for (auto e : events)
            if (e["type"] == type) {
                // Removed so that the rest can be compared exactly. The loop variable is a copy,
                // so the recorded events keep the field.
                e.erase("t");
                found.push_back(e);
            }
        return found;
    }
};

TEST_F(TableWatchTest, CopiesOnTheDialogCanvasOpenAndCloseAndTheirLabelsReport) {
    const auto& help = panelTemplate("Help");
    const auto& settings = panelTemplate("SettingDialog");
    // Read before anything opens: the three frames run below are then start, start + 1 and start +
    // 2, and each expected event names the one it was reported in.
    const int start = static_cast<int>(engine::Time::frameCount());
    auto& first = open(help);
    // Changed before the copy's first frame, so "Rules" is the only text expected and the
    // template's "old" is not.
    first.findChild("Body")->findComponent<engine::TextLabel>()->setText("Rules");
    // The label without a name cannot be looked up, but panelTemplate adds it last.
    first.children().back()->findComponent<engine::TextLabel>()->setText("unnamed");
    frames(1);
    open(settings);
    frames(1);
    EXPECT_EQ(watch->state()["panels"], (nlohmann::json{"Help", "SettingDialog"}));
    first.destroy();
    EXPECT_EQ(watch->state()["panels"], (nlohmann::json{"Help", "SettingDialog"}))
        << "open until its destruction at the frame's end";
    frames(1);
    EXPECT_EQ(watch->state()["panels"], (nlohmann::json{"SettingDialog"}));

    using J = nlohmann::json;
    // The closing carries start + 2, the frame at whose end the destroyed copy goes, although
    // destroy() was called before that frame ran.
    EXPECT_EQ(ofType("panel"),
              (std::vector<J>{
                  {{"frame", start}, {"type", "panel"}, {"name", "Help"}, {"event", "opened"}},
                  {{"frame", start + 1},
                   {"type", "panel"},
                   {"name", "SettingDialog"},
                   {"event", "opened"}},
                  {{"frame", start + 2}, {"type", "panel"}, {"name", "Help"}, {"event", "closed"}},
              }));
    std::vector<J> texts;
    for (const auto& text : ofType("text"))
        if (text["object"] != "Text")  // the cards' ranks, dealt meanwhile
            texts.push_back(text);
    // The SettingDialog copy also has a Body label, but nobody changes its "old", so opening alone
    // reports no text.
    EXPECT_EQ(texts,
              (std::vector<J>{
                  {{"frame", start}, {"type", "text"}, {"object", "Body"}, {"text", "Rules"}}}))
        << "a copy's label reports its changes; one without a name, or a template's, does not";
}

}  // namespace
