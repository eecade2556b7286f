// The dialog box: which buttons each mode shows, when the answer arrives, and what a close
// request meets while the dialog is opening or already closing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Widgets.h"
#include "scene/DialogTemplate.h"
#include "screens/DialogManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

namespace {

using brisko::DialogManager;
using Kind = DialogManager::ButtonKind;
using Mode = DialogManager::Mode;

// Counts the removals of the object it sits on.
class DestroyCount : public engine::Component {
  public:
    int* count = nullptr;
    void onDestroy() override { ++*count; }
};

class DialogTest : public testing_support::EngineFixture {
  protected:
    static constexpr int AnimationFrames = 12;  // 0.2 s at 60 frames a second

    engine::SceneObject* canvas = nullptr;
    brisko::InputDriver input{
        [this](engine::PlatformEvent event) { engine.injectEvent(std::move(event)); }};
    engine::Ref<DialogManager> dialog;
    std::vector<Kind> answers;
    // Whether the copy was still there (not yet removed) when the callback ran.
    std::vector<bool> presentAtAnswer;
    int destroyed = 0;
    std::function<void()> duringCallback;

    void SetUp() override {
        engine.module<engine::TemplateStore>().registerBuilder(DialogManager::TemplatePath,
                                                               &brisko::DialogTemplate::build);
        auto& layer = scene().createObject("DialogCanvas");
        layer.transform.size = {1080.0f, 1920.0f};
        layer.addComponent<engine::Layer>();
        canvas = &scene().createObject("DialogCanvasTransform", &layer);
        canvas->transform.size = {1080.0f, 1920.0f};
        engine.launch();
    }

    DialogManager& open(Mode mode) {
        dialog = DialogManager::Instantiate(*canvas);
        dialog->sceneObject().addComponent<DestroyCount>().count = &destroyed;
        dialog->Show(mode, [this](Kind kind) {
            answers.push_back(kind);
            presentAtAnswer.push_back(static_cast<bool>(dialog) && destroyed == 0);
            if (duringCallback)
                duringCallback();
        });
        return *dialog;
    }
    engine::SceneObject& part(const std::string& name) {
        return *dialog->DialogImage->findChild(name);
    }
    float scale() { return dialog->DialogImage->transform.localScale.y; }
    float alpha() { return dialog->DialogImage->findComponent<engine::OpacityGroup>()->alpha; }
    // Frames until an answer has come, at most `limit`.
    int framesUntilAnswer(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!answers.empty())
                return i;
        }
        return -1;
    }
};

struct CloseCase {
    const char* description;
    Mode mode;
    // A button to press, or empty for `call`.
    const char* button;
    std::function<void(DialogManager&)> call;
    Kind answer;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.description;
}

class DialogCloseTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

// The answer comes when the closing animation ends, 0.2 s after the press, never at it; the
// callback runs while the copy is still there, and the copy is gone in the same frame.
TEST_P(DialogCloseTest, GivesItsAnswerWhenTheClosingAnimationEnds) {
    const CloseCase& c = GetParam();
    open(c.mode);
    frames(AnimationFrames + 2);
    ASSERT_FLOAT_EQ(scale(), 1.0f);
    ASSERT_FLOAT_EQ(alpha(), 1.0f);

    if (c.button) {
        // The back button is not part of the answer buttons' row.
        engine::SceneObject& target =
            std::string(c.button) == "BackButton"
                ? *dialog->BackButton->sceneObject().parent()->findChild(c.button)
                : part(c.button);
        input.tap(target);
    } else {
        c.call(*dialog);
    }
    EXPECT_EQ(framesUntilAnswer(), AnimationFrames);
    ASSERT_EQ(answers, std::vector<Kind>{c.answer});
    EXPECT_EQ(presentAtAnswer, std::vector<bool>{true});
    EXPECT_FALSE(dialog) << "removed at the end of the answer's frame";
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(canvas->children().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DialogCloseTest,
    ::testing::Values(
        CloseCase{"the back button", Mode::Review, "BackButton", nullptr, Kind::None},
        CloseCase{"the back key", Mode::Review, nullptr,
                  [](DialogManager& d) { d.CloseByBackKey(); }, Kind::None},
        CloseCase{"Finish", Mode::Review, nullptr, [](DialogManager& d) { d.Finish(); },
                  Kind::None},
        CloseCase{"OK", Mode::Ok, "OkButton", nullptr, Kind::Ok},
        CloseCase{"No", Mode::YesNo, "NoButton", nullptr, Kind::No},
        CloseCase{"Yes", Mode::YesNo, "YesButton", nullptr, Kind::Yes},
        CloseCase{"never", Mode::Review, "ReviewNoButton", nullptr, Kind::ReviewNo},
        CloseCase{"later", Mode::Review, "ReviewLaterButton", nullptr, Kind::ReviewLater},
        CloseCase{"review", Mode::Review, "ReviewYesButton", nullptr, Kind::ReviewYes}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

struct ModeCase {
    const char* description;
    Mode mode;
    std::vector<std::string> shown;
    std::string text;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.description;
}

class DialogModeTest : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DialogModeTest, ShowsExactlyTheButtonsOfItsMode) {
    const ModeCase& c = GetParam();
    open(c.mode);
    std::vector<std::string> shown;
    for (const char* name : {"OkButton", "NoButton", "YesButton", "ReviewNoButton",
                             "ReviewLaterButton", "ReviewYesButton"})
        if (part(name).isActiveSelf())
            shown.push_back(name);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(dialog->BackButton->sceneObject().isActiveSelf());
    EXPECT_EQ(dialog->DialogText->text(), c.text);
    EXPECT_FLOAT_EQ(scale(), 0.0f) << "it grows from nothing";
    frames(AnimationFrames);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "and opens whatever the mode";
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, DialogModeTest,
    ::testing::Values(ModeCase{"Ok", Mode::Ok, {"OkButton"}, "Ok"},
                      ModeCase{"YesNo", Mode::YesNo, {"NoButton", "YesButton"}, "YesNo"},
                      ModeCase{"Review",
                               Mode::Review,
                               {"ReviewNoButton", "ReviewLaterButton", "ReviewYesButton"},
                               std::string(DialogManager::REVIEW_TEXT)},
                      ModeCase{"a mode outside the three", static_cast<Mode>(3), {}, ""}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

TEST(DialogReviewTextTest, HasNineLinesWithTheSecondFifthAndEighthEmpty) {
    std::vector<std::string> lines{""};
    for (char c : DialogManager::REVIEW_TEXT) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].empty(), i == 1 || i == 4 || i == 7) << "line " << i + 1;
    EXPECT_NE(lines[6].find("\u2605\u2605\u2605\u2605\u2605"), std::string::npos);
    EXPECT_EQ(lines[8], "レビューは1分で終わります。") << "an ASCII digit, no line feed after";
}

// Pressed while it still grows: it shrinks from where it is, at once, and the opening, which
// goes on to its own end, never gets it growing again.
TEST_F(DialogTest, APressWhileOpeningClosesFromWhereThePanelIs) {
    open(Mode::Review);
    frames(3);
    const float openedTo = scale();
    ASSERT_GT(openedTo, 0.0f);
    ASSERT_LT(openedTo, 1.0f);

    input.tap(part("ReviewLaterButton"));
    float last = 1.0f;
    float lastAlpha = 1.0f;
    int frame = 0;
    while (answers.empty() && frame < 60) {
        frames(1);
        ++frame;
        if (!dialog)
            break;
        EXPECT_LT(scale(), last) << "frame " << frame << " after the press";
        EXPECT_LT(alpha(), lastAlpha) << "frame " << frame << " after the press";
        last = scale();
        lastAlpha = alpha();
    }
    EXPECT_EQ(frame, AnimationFrames);
    EXPECT_EQ(answers, std::vector<Kind>{Kind::ReviewLater});
    EXPECT_EQ(destroyed, 1);
}

// Later requests while it closes, and one from its own callback, are ignored: one answer, the
// first, one removal, and a closing that keeps its pace instead of starting over from where the
// panel is (halfway, at a quarter of its size: the default ease-out quadratic).
TEST_F(DialogTest, ASecondCloseRequestIsIgnored) {
    DialogManager& d = open(Mode::Review);
    frames(AnimationFrames);
    duringCallback = [this] { dialog->Finish(); };
    input.tap(part("ReviewLaterButton"));
    frames(3);
    input.tap(part("ReviewNoButton"));
    frames(1);
    d.CloseByBackKey();
    d.Finish();
    frames(2);
    EXPECT_NEAR(scale(), 0.25f, 1e-4f);
    frames(AnimationFrames * 2);
    EXPECT_EQ(answers, std::vector<Kind>{Kind::ReviewLater});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(canvas->children().empty());
}

}  // namespace
