// SDL events into the engine's: presses always released, touches, keys, pause without repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/sdl/EventTranslator.h"

using namespace engine;

namespace {

// Turns an event into one short line, so a test can compare a whole sequence at once and a failure
// reads plainly. Positions are rounded to whole canvas units.
std::string describe(const PlatformEvent& event) {
    if (const auto* p = std::get_if<PointerEvent>(&event)) {
        const char* phase = p->phase == PointerPhase::Down   ? "down"
                            : p->phase == PointerPhase::Move ? "move"
                            : p->phase == PointerPhase::Up   ? "up"
                                                             : "leave";
        return std::string(phase) + " " + std::to_string(p->pointerId) + " " +
               std::to_string(std::lround(p->position.x)) + "," +
               std::to_string(std::lround(p->position.y));
    }
    if (const auto* k = std::get_if<KeyEvent>(&event))
        return "key " + std::to_string(static_cast<int>(k->key)) + (k->down ? " down" : " up");
    // Four characters of the number are kept, so one step reads "1.00".
    if (const auto* w = std::get_if<WheelEvent>(&event))
        return "wheel " + std::to_string(w->steps).substr(0, 4) + " at " +
               std::to_string(std::lround(w->position.x)) + "," +
               std::to_string(std::lround(w->position.y));
    if (const auto* p = std::get_if<PauseEvent>(&event))
        return p->paused ? "pause" : "resume";
    // Whatever is none of the kinds above ends up here, so a new kind of event would read "quit"
    // until it gets its own line.
    return "quit";
}

// SDL gives mouse events that it makes from touches the id SDL_TOUCH_MOUSEID in `which`; the
// default of 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// The whole-number field loses fractions: half a step becomes 0 there and survives in preciseY
// alone.
SDL_Event wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

// SDL reports fingers as fractions of the window from 0 to 1, unlike the mouse's coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Only the scancode is filled in, so these tests need keys to be told apart by their place on the
// keyboard and not by the letter they type.
SDL_Event key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
  protected:
    // Mouse positions arrive in logical units; fingers as fractions of a 540 x 960 window.
    std::vector<std::string> feed(std::initializer_list<SDL_Event> events) {
        // The events go through one translator in order, and what it remembers of held presses
        // carries over from one to the next. Each test starts with a fresh one.
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events)
            translator.translate(e, Letterbox::fit(540, 960), out);
        std::vector<std::string> described;
        for (const auto& e : out)
            described.push_back(describe(e));
        return described;
    }
    using Lines = std::vector<std::string>;
    EventTranslator translator;
};

TEST_F(EventTranslatorTest, APressIsReleasedWhereverThePointerCameUp) {
    // Down in the canvas's top-left corner, dragged over the left bar, released out there.
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), mouseMotion(-100, 500),
                    mouseButton(SDL_MOUSEBUTTONUP, -150, 2000)}),
              (Lines{"down 0 -540,960", "move 0 -640,460", "up 0 -690,-1040"}));
}

TEST_F(EventTranslatorTest, OnlyTheLeftButtonPressesAndTheMouseHoversWithoutOne) {
    // Five events go in and one line comes out. A release without its press is dropped, since the
    // game would otherwise see a press end that had not begun.
    EXPECT_EQ(feed({mouseMotion(10, 10),                     // hovering
                    mouseButton(SDL_MOUSEBUTTONUP, 10, 10),  // a release never pressed
                    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    mouseMotion(600, 900, SDL_TOUCH_MOUSEID)}),
              Lines{"move 0 -530,950"})
        << "touches come again as mouse events; the finger events carry them";
}

TEST_F(EventTranslatorTest, TheWheelTurnsWhereTheMouseLastHoveredAndNaturalScrollingIsUndone) {
    // The wheel event is given no position here, so the last mouse motion supplies it. The half
    // step of -0.5 on a flipped wheel comes out as +0.50.
    EXPECT_EQ(
        feed({mouseMotion(540, 960), wheel(1.0f), mouseMotion(0, 0),
              wheel(-0.5f, SDL_MOUSEWHEEL_FLIPPED), wheel(0.0f),
              wheel(2.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)}),
        (Lines{"move 0 0,0", "wheel 1.00 at 0,0", "move 0 -540,960", "wheel 0.50 at -540,960"}))
        << "a flipped wheel is turned back, a sideways turn and a touch's are nothing";
}

TEST_F(EventTranslatorTest, TheMouseLeavingTheWindowIsOverNothingAndAHeldPressGoesOn) {
    // Leaving is reported at the last known position. During a press it does not end the press:
    // the moves go on outside, and the release still arrives.
    EXPECT_EQ(feed({mouseMotion(540, 960), window(SDL_WINDOWEVENT_LEAVE),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 540, 960), window(SDL_WINDOWEVENT_LEAVE),
                    mouseMotion(-20, 960), mouseButton(SDL_MOUSEBUTTONUP, -20, 960)}),
              (Lines{"move 0 0,0", "leave 0 0,0", "down 0 0,0", "leave 0 0,0", "move 0 -560,0",
                     "up 0 -560,0"}));
}

TEST_F(EventTranslatorTest, FingersAreTrackedApartWithSmallReusedIds) {
    // Id 0 is the mouse's, so fingers start at 1 and take the lowest free number. For positions,
    // 0.25 of the width is 270 of 1080 units, which is -270 from the centre, and 0.75 of the
    // height is 1440 of 1920, which is -480.
    EXPECT_EQ(
        feed({finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2002, 0.0f, 0.0f),
              finger(SDL_FINGERMOTION, 2002, 0.25f, 0.0f), finger(SDL_FINGERUP, 1001, 0.5f, 0.75f),
              finger(SDL_FINGERDOWN, 3003, 1.0f, 1.0f),    // takes the freed id 1
              finger(SDL_FINGERMOTION, 4004, 0.5f, 0.5f),  // never went down
              finger(SDL_FINGERUP, 4004, 0.5f, 0.5f)}),
        (Lines{"down 1 0,0", "down 2 -540,960", "move 2 -270,960", "up 1 0,-480",
               "down 1 540,-960"}));
}

// A wide window showing the plane beside the canvas: the mouse's logical units and the
// fingers' fractions of the window both land where the area puts the canvas.
TEST_F(EventTranslatorTest, PositionsFollowTheShownArea) {
    // The area is centred at x = -864 and is 3413 wide, so its left edge is at -864 - 1706.5 =
    // -2570.5. Logical 2570 is therefore -0.5 on the canvas, and 2030 is -540.5, the canvas's left
    // side.
    const ShownArea wide{{-864, 0}, {3413, 1920}};
    translator.show(wide);
    // The letterbox is fitted to the same size the translator was told to show; with two different
    // sizes, mouse and finger positions would disagree.
    const Letterbox box = Letterbox::fit(1920, 1080, wide.size);
    std::vector<PlatformEvent> out;
    for (const SDL_Event& e :
         {mouseButton(SDL_MOUSEBUTTONDOWN, 2570, 960), mouseButton(SDL_MOUSEBUTTONUP, 2030, 0),
          finger(SDL_FINGERDOWN, 7, (box.viewport.x + 2570.5f * box.scale) / 1920.0f, 0.5f)})
        translator.translate(e, box, out);
    // Must stop the test on a mismatch, because the loop below indexes the three expected points
    // by the number of events received.
    ASSERT_EQ(out.size(), 3u);
    const Vec2 expected[] = {{-0.5f, 0.0f}, {-540.5f, 960.0f}, {0.0f, 0.0f}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Vec2 at = std::get<PointerEvent>(out[i]).position;
        EXPECT_NEAR(at.x, expected[i].x, 1.0f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 1.0f) << i;
    }
}

TEST_F(EventTranslatorTest, LosingFocusReleasesHeldPressesThenPausesOnce) {
    // Held presses are released at their last positions, the mouse at (20, 0) where it had moved,
    // and before the pause, so the game sees them end while it still runs. Minimizing adds no
    // second pause, the late release has no press left to end, and the two events on return make
    // one resume.
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 540, 960), mouseMotion(560, 960),
                    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST),
                    window(SDL_WINDOWEVENT_MINIMIZED),
                    mouseButton(SDL_MOUSEBUTTONUP, 600, 960),  // the real release, too late
                    window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
              (Lines{"down 0 0,0", "move 0 20,0", "down 1 0,0", "up 0 20,0", "up 1 0,0", "pause",
                     "resume"}));
}

TEST_F(EventTranslatorTest, GainingFocusAtLaunchIsNoNews) {
    // A resume is sent just after a pause, and nothing has been paused yet, so the usual events of
    // a window appearing give no output.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                    window(SDL_WINDOWEVENT_EXPOSED)}),
              Lines{});
}

TEST_F(EventTranslatorTest, KeysWithoutRepeatsAndQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The second Escape carries the repeat flag and is dropped. The expected lines take their
    // numbers from the Key values themselves, so reordering that enum does not break the test.
    EXPECT_EQ(feed({key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),
                    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), key(SDL_KEYDOWN, SDL_SCANCODE_D), quit}),
              (Lines{"key " + std::to_string(static_cast<int>(Key::Back)) + " down",
                     "key " + std::to_string(static_cast<int>(Key::Back)) + " up",
                     "key " + std::to_string(static_cast<int>(Key::Right)) + " down", "quit"}));
}

}  // namespace
