// The desktop's Escape with nothing open: the dialog box asks before the game quits; without
// the question (the headless game, the window's close button) the back key quits at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/Widgets.h"
#include "screens/DialogManager.h"
#include "screens/QuitManager.h"
#include "support/CaseName.h"
#include "support/TableFixture.h"

namespace {

using brisko::DialogManager;

struct QuitCase {
    const char* description;
    bool asks;
    // What the player does once the question is open; nothing when it is not asked.
    const char* press;
    bool backKey;
    bool quits;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.description;
}

class QuitQuestionTest : public testing_support::TableFixture,
                         public ::testing::WithParamInterface<QuitCase> {
  protected:
    void back() {
        input.key(engine::Key::Back, true);
        frames(1);
        input.key(engine::Key::Back, false);
        // The dialog's opening, and past the back key's one second between presses.
        frames(70);
    }
    DialogManager* question() {
        auto& children = gm().DialogCanvasTransform->children();
        return children.empty() ? nullptr : children.front()->findComponent<DialogManager>();
    }
};

TEST_P(QuitQuestionTest, YesQuitsNoAndTheBackKeyGoOn) {
    const QuitCase& c = GetParam();
    startMatch();
    if (c.asks)
        table.askBeforeQuitting();
    back();
    if (c.asks) {
        ASSERT_NE(question(), nullptr);
        EXPECT_FALSE(engine->quitRequested()) << "not before the answer";
        EXPECT_EQ(question()->DialogText->text(), brisko::QuitManager::QUIT_TEXT);
        EXPECT_TRUE(question()->YesButton->sceneObject().isActiveSelf());
        EXPECT_TRUE(question()->NoButton->sceneObject().isActiveSelf());
        if (c.backKey) {
            back();
        } else {
            input.tap(*question()->DialogImage->findChild(c.press));
            frames(15);
        }
        EXPECT_EQ(question(), nullptr) << "closed";
    }
    EXPECT_EQ(engine->quitRequested(), c.quits);
    if (!c.quits) {
        EXPECT_TRUE(gm().IsGame) << "the match goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestionTest,
    ::testing::Values(QuitCase{"yes", true, "YesButton", false, true},
                      QuitCase{"no", true, "NoButton", false, false},
                      QuitCase{"the back button", true, "BackButton", false, false},
                      QuitCase{"the back key", true, nullptr, true, false},
                      QuitCase{"not asked", false, nullptr, false, true}),
    [](const auto& info) { return testing_support::caseName(info.param.description); });

// The question is ours, not the rules': it follows the player's language as the help does.
TEST_F(QuitQuestionTest, TheQuestionIsInThePlayersLanguage) {
    const char* saved = std::getenv("LC_ALL");
    const std::string kept = saved ? saved : "";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    startMatch();
    table.askBeforeQuitting();
    back();
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->DialogText->text(), brisko::QuitManager::QUIT_TEXT_JAPANESE);
    if (saved)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
