// The help and settings panels on the real table: opening, closing, the text hidden while the
// panel moves, the volumes kept, the back key, and buttons left without their button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Widgets.h"
#include "screens/HelpButton.h"
#include "screens/HelpManager.h"
#include "screens/SettingButton.h"
#include "screens/ShareButton.h"
#include "support/TableFixture.h"

namespace {

using engine::SceneObject;

// Plays the help and settings panels on the whole table with simulated taps, keys and drags, and
// judges them by the children of the dialog canvas. An open panel is a child of that canvas, so
// the size of panels() tells how many are open, and a panel leaves the list when its closing
// animation has ended. The tests run in frames: start() and two frames come first, and each helper
// steps a frame or more after its input, which the frame counts have to include. Fixtures derived
// from this one repeat the same checks for both panels, for several locales and for three ways of
// closing.
class PanelsFixture : public testing_support::TableFixture {
  protected:
    // Throws with the missing name instead of returning null, so callers may dereference the
    // result and a renamed object fails its test with a readable message.
    SceneObject& object(const char* name) {
        SceneObject* found = engine->scene().find(name);
        if (!found)
            throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    // The frame stepped here is already the first one of whatever the tap started, so a test that
    // goes on to wait 12 frames has run 13.
    void tap(const char* name) {
        input.tap(object(name));
        frames(1);
    }
    // Press and release fall in separate frames, so one call costs two frames. An animation the
    // key starts is that far along on return.
    void key(engine::Key k) {
        input.key(k, true);
        frames(1);
        input.key(k, false);
        frames(1);
    }
    // A reference to the live list, not a snapshot: it changes as frames run. A newly opened panel
    // is appended, so index 0 is the oldest one. Check the size before indexing.
    const std::vector<SceneObject*>& panels() { return gm().DialogCanvasTransform->children(); }
    // The animation scales and fades this child, not the panel object itself, so scale and opacity
    // have to be read here.
    static SceneObject& imageOf(SceneObject& panel) { return *panel.findChild("DialogImage"); }
    static float scaleOf(SceneObject& panel) { return imageOf(panel).transform.localScale.x; }
    static float alphaOf(SceneObject& panel) {
        return imageOf(panel).findComponent<engine::OpacityGroup>()->alpha;
    }
    // Steps until no panel is left; false when one still is after `limit` frames.
    bool closedWithin(int limit) {
        // The list is read anew after each step, since the panel is destroyed during one of them.
        return stepUntil([&] { return panels().empty(); }, limit);
    }
};

struct PanelCase {
    const char* name;
    const char* button;  // the main screen's button that opens it
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryPanel : public PanelsFixture, public ::testing::WithParamInterface<PanelCase> {
  protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        start();
        frames(2);
    }
    void open() { tap(GetParam().button); }
    // An open panel's backdrop keeps the pointer from the buttons below it; the button's own
    // click is what a press there would give.
    void pressAgain() {
        // Invokes the click directly, past the pointer routing that the backdrop would block, so
        // it reaches the button's handler even under an open panel.
        object(GetParam().button).findComponent<engine::Button>()->clicked.invoke();
        frames(1);
    }
};

// 0.2 s is 12 frames: the panel has grown to its full size and opacity within 13.
TEST_P(EveryPanel, EachPressOpensAFreshPanelThatGrowsInAndFadesIn) {
    open();
    ASSERT_EQ(panels().size(), 1u);
    SceneObject& first = *panels()[0];
    EXPECT_LT(scaleOf(first), 0.5f);
    frames(12);
    EXPECT_FLOAT_EQ(scaleOf(first), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(first), 1.0f);
    // This goes through the pointer and so meets the backdrop; pressAgain() below skips it. The
    // pair shows that the backdrop, not the button, prevents a second panel.
    open();
    EXPECT_EQ(panels().size(), 1u) << "the open panel's backdrop takes the pointer";
    pressAgain();
    ASSERT_EQ(panels().size(), 2u) << "the button does not look for an open panel";
    EXPECT_NE(panels()[1], &first);
}

TEST_P(EveryPanel, APressDuringTheOpeningClosesFromWhereItIsAndDestroysTheCopy) {
    open();
    // With the frame inside open(), five frames have run, fewer than half of the opening, so both
    // values lie strictly between their ends.
    frames(4);
    SceneObject& panel = *panels()[0];
    // Copied before the tap, because the panel's own values move on with each frame.
    const float scale = scaleOf(panel);
    const float alpha = alphaOf(panel);
    ASSERT_GT(scale, 0.0f);
    ASSERT_LT(scale, 1.0f);
    tap("OkButton");
    EXPECT_LT(scaleOf(panel), scale) << "the closing starts at once from the current scale";
    EXPECT_LT(alphaOf(panel), alpha);
    EXPECT_TRUE(closedWithin(13));
}

TEST_P(EveryPanel, ASecondCloseRequestWhileClosingDestroysTheCopyOnce) {
    open();
    frames(13);
    tap("OkButton");
    // The closing is a frame old here, so the panel still exists. Were it gone already, object()
    // would throw for the missing button.
    tap("BackButton");
    key(engine::Key::Back);
    EXPECT_TRUE(closedWithin(12));
    // Waits well past the end of the closing, so that a destruction requested a second time would
    // have shown itself by now.
    frames(30);
    EXPECT_EQ(engine->scene().find("DialogImage"), nullptr);
}

TEST_P(EveryPanel, TheBackKeyClosesTheFirstOpenPanelOnly) {
    open();
    frames(13);
    pressAgain();
    frames(13);
    ASSERT_EQ(panels().size(), 2u);
    // Held by address: after the first panel goes, the second moves from index 1 to index 0, and
    // comparing pointers proves which of the two survived.
    SceneObject& second = *panels()[1];
    key(engine::Key::Back);
    frames(13);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0], &second);
    EXPECT_FLOAT_EQ(scaleOf(second), 1.0f);
}

// The generator turns the case name into the test name's suffix, as in Panels/EveryPanel.…/Help.
// GoogleTest accepts letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Panels, EveryPanel,
                         ::testing::Values(PanelCase{"Help", "HelpButton"},
                                           PanelCase{"Settings", "SettingButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

class HelpPanelTest : public PanelsFixture {
  protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        start();
        frames(2);
    }
    // Needs an open panel, since it indexes panels() without a check. The same holds for text().
    SceneObject& scrollView() { return *imageOf(*panels()[0]).findChild("ScrollView"); }
    const std::string& text() {
        return scrollView().findChild("Text")->findComponent<engine::TextLabel>()->text();
    }
};

TEST_F(HelpPanelTest, TheTextShowsOnlyWhileThePanelIsFullyOpen) {
    tap("HelpButton");
    // Frame 0 is the state after the frame stepped by tap(). The assertion inside bounds the loop,
    // so a panel that never reaches full size fails instead of hanging.
    for (int frame = 0; scaleOf(*panels()[0]) < 1.0f; ++frame) {
        ASSERT_LT(frame, 13);
        EXPECT_FALSE(scrollView().isActiveSelf()) << "opening, frame " << frame;
        frames(1);
    }
    EXPECT_TRUE(scrollView().isActiveSelf()) << "open";
    EXPECT_NE(text().find("King"), std::string::npos);
    tap("OkButton");
    // The panel is the sole child, so as long as the list is not empty this reference is alive.
    // The loop tests that before each use.
    SceneObject& panel = *panels()[0];
    while (!panels().empty()) {
        EXPECT_FALSE(panel.findChild("DialogImage")->findChild("ScrollView")->isActiveSelf());
        // Hiding the view is not enough: the label has to be emptied too, from the first closing
        // frame to the last.
        EXPECT_EQ(panel.findChild("DialogImage")
                      ->findChild("ScrollView")
                      ->findChild("Text")
                      ->findComponent<engine::TextLabel>()
                      ->text(),
                  "");
        frames(1);
    }
}

// The opening goes on under the closing; its end must not show the text again.
TEST_F(HelpPanelTest, APressDuringTheOpeningKeepsTheTextHiddenToTheEnd) {
    tap("HelpButton");
    frames(3);
    tap("BackButton");
    SceneObject& panel = *panels()[0];
    SceneObject& view = *panel.findChild("DialogImage")->findChild("ScrollView");
    for (int frame = 0; !panels().empty(); ++frame) {
        // Bounds the loop. The frames after the tap also cover the moment at which the interrupted
        // opening would have ended, which is where the text could come back.
        ASSERT_LT(frame, 14);
        EXPECT_FALSE(view.isActiveSelf()) << "closing, frame " << frame;
        frames(1);
    }
}

TEST_F(HelpPanelTest, F1OpensTheHelp) {
    key(engine::Key::F1);
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_NE(panels()[0]->findComponent<brisko::HelpManager>(), nullptr);
}

// Unlike a click on the button, which opens another panel when invoked over an open one, the key
// must leave the count at one.
TEST_F(HelpPanelTest, F1OverTheOpenHelpOpensNoSecondOne) {
    key(engine::Key::F1);
    frames(30);
    key(engine::Key::F1);
    frames(30);
    EXPECT_EQ(panels().size(), 1u);
    key(engine::Key::Back);
    ASSERT_TRUE(closedWithin(120));
    key(engine::Key::F1);
    EXPECT_EQ(panels().size(), 1u) << "closed, it opens again";
}

// The locale's variables, as the C library reads them for the messages' language.
class HelpLanguage : public HelpPanelTest,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
  protected:
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, so the first two have to be cleared for
    // the case's LANG to decide. This comes before the table is set up, so the locale is in place
    // for everything built after it.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
            unsetenv(name);
        }
        setenv("LANG", GetParam().first, 1);
        HelpPanelTest::SetUp();
    }
    // Removes the case's LANG before restoring, so a LANG that was not set beforehand ends up
    // unset again rather than left at the test's value.
    void TearDown() override {
        HelpPanelTest::TearDown();
        unsetenv("LANG");
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    // Owns copies, because the pointer getenv returns may not outlive the unsetenv that follows.
    // Variables that were not set have no entry.
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(HelpLanguage, TheRulesAreInThePlayersLanguage) {
    tap("HelpButton");
    frames(13);
    EXPECT_TRUE(text().starts_with(GetParam().second)) << text().substr(0, 40);
}

// A new player learns from the help that it scrolls, what the screen's buttons do, and F11.
TEST_P(HelpLanguage, TheHelpSaysItScrollsAndNamesTheButtonsAndF11) {
    tap("HelpButton");
    frames(13);
    // Selects the word list by the locale's first letter: "ja_JP.UTF-8" takes the Japanese one,
    // while "en_GB.UTF-8" and "C" share the English one.
    const bool japanese = GetParam().first[0] == 'j';
    const std::vector<std::string> words =
        japanese
            ? std::vector<std::string>{"スクロール", "カメラ", "歯車", "設定", "F11", "一秒"}
            : std::vector<std::string>{"scroll", "camera", "gear", "settings", "F11", "a second"};
    for (const std::string& word : words)
        EXPECT_NE(text().find(word), std::string::npos) << word;
    const std::size_t scroll = text().find(japanese ? "スクロール" : "scroll");
    // The inner find gives the first line break and the outer one the second, so the word must
    // stand in the first two lines. With fewer than two breaks the bound becomes npos, and finding
    // the word anywhere is enough.
    EXPECT_LT(scroll, text().find('\n', text().find('\n') + 1)) << "said at the top";
}

INSTANTIATE_TEST_SUITE_P(Locales, HelpLanguage,
                         ::testing::Values(std::pair{"ja_JP.UTF-8", "ブリスコの遊び方"},
                                           std::pair{"en_GB.UTF-8", "How to play Brisko"},
                                           std::pair{"C", "How to play Brisko"}),
                         [](const auto& info) {
                             return std::string(info.param.first[0] == 'j'   ? "Japanese"
                                                : info.param.first[0] == 'e' ? "English"
                                                                             : "TheCLocale");
                         });

// How the panel is closed: each keeps every volume change already made.
struct CloseCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. It takes the base
    // fixture because SettingsKeep is declared further down and itself needs this type as its
    // parameter.
    void (*close)(PanelsFixture&);
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

// The three closing actions are public because the lambdas in the case list call them from outside
// the class, where the inherited tap() and key() are protected.
class SettingsKeep : public PanelsFixture, public ::testing::WithParamInterface<CloseCase> {
  public:
    void pressOk() { tap("OkButton"); }
    void pressBack() { tap("BackButton"); }
    void backKey() { key(engine::Key::Back); }

  protected:
    // Passes the router's own drag threshold to the driver, so the simulated drag follows the
    // value the engine is using rather than a number repeated here.
    void slide(const char* name, float value) {
        input.slide(*object(name).findComponent<engine::Slider>(), value,
                    engine->module<engine::PointerRouter>().dragThreshold);
        frames(1);
    }
    std::string label(const char* slider) {
        return object(slider).findChild("VolumeText")->findComponent<engine::TextLabel>()->text();
    }
};

TEST_P(SettingsKeep, SliderChangesAreStoredAtOnceAndKeptWhenThePanelCloses) {
    start();
    frames(2);
    tap("SettingButton");
    frames(13);
    EXPECT_EQ(label("BGMSlider"), "BGM Volume:3");
    slide("BGMSlider", 8);
    // The fallback of -1 is no volume step, so a missing key cannot pass for a stored value. This
    // matters most for the voice volume, where 0 is the expected result.
    EXPECT_EQ(engine::Settings::getInt("BGMVolume", -1), 8) << "stored by the slider itself";
    slide("VoiceSlider", 0);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume", -1), 0);
    GetParam().close(*this);
    ASSERT_TRUE(closedWithin(13));
    EXPECT_EQ(engine::Settings::getInt("BGMVolume", -1), 8);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume", -1), 0);

    tap("SettingButton");
    frames(2);
    EXPECT_EQ(label("BGMSlider"), "BGM Volume:8") << "a new panel reads the stored steps";
    EXPECT_EQ(label("VoiceSlider"), "Voice Volume:0");
    EXPECT_EQ(object("BGMSlider").findComponent<engine::Slider>()->value(), 8.0f);
}

// The downcasts are valid because these cases are handed to SettingsKeep tests alone, which pass
// themselves as the fixture.
INSTANTIATE_TEST_SUITE_P(
    Closes, SettingsKeep,
    ::testing::Values(
        CloseCase{"Ok", [](PanelsFixture& f) { static_cast<SettingsKeep&>(f).pressOk(); }},
        CloseCase{"BackButton",
                  [](PanelsFixture& f) { static_cast<SettingsKeep&>(f).pressBack(); }},
        CloseCase{"BackKey", [](PanelsFixture& f) { static_cast<SettingsKeep&>(f).backKey(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Built as the scene builds them, then left without the button each listens to.
class InertButtons : public PanelsFixture {};

// Builds the table by hand instead of calling start(), because the Button pointers have to be
// cleared after the build and before launch().
TEST_F(InertButtons, NoPanelOpensAndNoPictureIsTouched) {
    engine = std::make_unique<engine::Engine>(backend);
    table = brisko::TableScene::build(*engine);
    engine->scene().find("HelpButton")->findComponent<brisko::HelpButton>()->Button = nullptr;
    engine->scene().find("ShareButton")->findComponent<brisko::ShareButton>()->Button = nullptr;
    // A settings button whose object carries no button, beside the real one.
    SceneObject& bare =
        engine->scene().createObject("BareSettingButton", engine->scene().find("ButtonsCanvas"));
    bare.transform.size = {130, 130};
    bare.addComponent<engine::Image>();
    bare.addComponent<brisko::SettingButton>().CanvasTransform = gm().DialogCanvasTransform;
    engine->launch();
    frames(2);
    const auto picture = data.path() / "Brisko.png";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the share button is tapped.
    std::ofstream(picture) << "an earlier picture";

    tap("HelpButton");
    // F1 is a second way to the help, and it must stay shut by this route too.
    key(engine::Key::F1);
    tap("BareSettingButton");
    tap("ShareButton");
    frames(3);
    EXPECT_TRUE(panels().empty());
    EXPECT_TRUE(std::filesystem::exists(picture)) << "an inert share button deletes nothing";
}

// The keyboard reaches the volumes: Tab goes to the sliders before the buttons, and Left and
// Right move the focused one.
TEST_F(PanelsFixture, TabReachesTheSettingsSlidersAndTheArrowsMoveThem) {
    start();
    frames(2);
    tap("SettingButton");
    frames(30);
    ASSERT_EQ(panels().size(), 1u);
    auto& focus = *gm().DialogCanvasTransform->findComponent<engine::KeyboardFocus>();
    auto& music = *panels()[0]->findChild("DialogImage")->findChild("BGMSlider");
    auto& slider = *music.findComponent<engine::Slider>();
    key(engine::Key::Tab);
    ASSERT_EQ(focus.focusedControl(), &slider);
    const float before = slider.value();
    key(engine::Key::Left);
    // From a volume of 3, Left gives 2 and the two presses of Right give 4. The later check caps
    // the expected value at maxValue, in case the slider starts at its top.
    EXPECT_EQ(slider.value(), before - 1.0f);
    key(engine::Key::Right);
    key(engine::Key::Right);
    EXPECT_EQ(slider.value(), std::min(before + 1.0f, slider.maxValue));
    key(engine::Key::Tab);
    EXPECT_EQ(focus.focusedControl()->sceneObject().name(), "VoiceSlider");
}

// Without a painter the headless capture fails: the last picture is only ever replaced by a
// whole new one.
TEST_F(PanelsFixture, AFailedShareKeepsTheLastPictureAndPlayGoesOn) {
    start();
    frames(2);
    const auto picture = data.path() / "Brisko.png";
    std::ofstream(picture) << "an earlier picture";
    tap("ShareButton");
    // The second tap comes while the first request may still be waiting, so repeated requests must
    // not harm the picture either.
    tap("ShareButton");
    // Up to 600 frames, ten seconds at 60 frames a second, for the match to begin with the share
    // requests outstanding.
    EXPECT_TRUE(stepUntil([&] { return gm().IsGame; }, 600)) << "the waiting blocks nothing";
    tap("HelpButton");
    EXPECT_EQ(panels().size(), 1u);
    std::string kept;
    std::getline(std::ifstream(picture), kept);
    EXPECT_EQ(kept, "an earlier picture");
}

}  // namespace
