// Shakes: the path they take, coming back exactly to rest however they overlap with other shakes
// and moves, and their objects' reuse.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "TweenTestSupport.h"
#include "support/CaseName.h"

using namespace engine;
using tween_testing::TweenFixture;

namespace {

// Stricter than ==, which takes 0.0f and -0.0f as equal: here every bit of the two floats must
// match.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Leaves z out, because the shakes tested here move only x and y.
float distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct ShakeCase {
    const char* name;
    bool snapping;
    bool fadeOut;
};
// GoogleTest finds this by argument lookup and prints the name in failures instead of the raw
// bytes.
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

class Shakes : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shakes, MoveWithinTheirStrengthAndComeToRestExactlyWhereTheyStarted) {
    const ShakeCase& c = GetParam();
    // The fractions matter when snapping: whole-number positions along the way must still end at
    // 12.345, not at 12.
    const Vec3 rest{12.345f, -6.789f, 3.5f};
    constexpr float kStrength = 10.0f;
    card.transform.localPosition = rest;
    const Tween shake =
        Tweens::shakeLocalPosition(card, 0.5f, kStrength, 20, 90.0f, c.snapping, c.fadeOut);
    float farthest = 0.0f;
    // A frame is a sixtieth of a second, so 0.5 s takes 30 frames. The loop checks the 29 in
    // motion, and the single step after it lands the end.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        const Vec3 p = card.transform.localPosition;
        farthest = std::max(farthest, distance(p, rest));
        EXPECT_EQ(p.z, rest.z);
        // Snapping rounds the position itself, not the offset from rest.
        if (c.snapping) {
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.y, std::round(p.y));
        }
    }
    // Without this lower bound, a shake that never moved the card would pass.
    EXPECT_GT(farthest, kStrength * 0.25f);
    // Rounding shifts each axis by at most 0.5, so about 0.71 in distance, which the extra 1.0
    // covers. The factor 1.0001 absorbs float error.
    EXPECT_LE(farthest, kStrength * 1.0001f + (c.snapping ? 1.0f : 0.0f));
    frames(1);
    EXPECT_TRUE(shake.isComplete());
    EXPECT_TRUE(sameBits(card.transform.localPosition.x, rest.x));
    EXPECT_TRUE(sameBits(card.transform.localPosition.y, rest.y));
    EXPECT_TRUE(sameBits(card.transform.localPosition.z, rest.z));
}

INSTANTIATE_TEST_SUITE_P(Tweens, Shakes,
                         ::testing::Values(ShakeCase{"Plain", false, true},
                                           ShakeCase{"Snapping", true, true},
                                           ShakeCase{"WithoutFade", false, false}),
                         [](const auto& info) { return info.param.name; });

using Frames = std::function<void(int)>;

// Shakes and moves of one object started at chosen frames; the object must end at its place.
struct OverlapCase {
    const char* description;
    // Plays the case on an object resting at `rest`, stepping frames with `frames`; returns the
    // place the object belongs at in the end.
    Vec3 (*play)(SceneObject& card, Vec3 rest, const Frames& frames);
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.description;
}

// Lasts 18 frames, so a second shake started 3 or 6 frames later overlaps it.
Tween shake(SceneObject& card) {
    return Tweens::shakeLocalPosition(card, 0.3f, 20.0f, 100, 90.0f, false, true);
}

const OverlapCase kOverlapCases[] = {
    {"a second shake a tenth of a second into the first",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         shake(card);
         frames(6);
         shake(card);
         // The last shake is still running here; the test that called play steps the frames that
         // finish it.
         return rest;
     }},
    {"three shakes 50 ms apart",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         shake(card);
         frames(3);
         shake(card);
         frames(3);
         shake(card);
         return rest;
     }},
    {"two shakes started in the same frame",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         shake(card);
         shake(card);
         frames(1);
         return rest;
     }},
    {"a shake over a move that ends during the shake",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         const Vec3 place = rest + Vec3{300.0f, -200.0f, 0.0f};
         // The move takes 12 frames and the shake runs from frame 6 to 24, so the move ends
         // mid-shake. The card belongs at the move's target, not where the shake began.
         Tweens::localMove(card, place, 0.2f);
         frames(6);
         shake(card);
         return place;
     }},
    {"a move started during a shake",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         const Vec3 place = rest + Vec3{-150.0f, 80.0f, 0.0f};
         shake(card);
         frames(6);
         // Runs from frame 6 to 12, ending before the shake does at frame 18.
         Tweens::localMove(card, place, 0.1f);
         return place;
     }},
    {"the place set by the game during a shake",
     [](SceneObject& card, Vec3 rest, const Frames& frames) {
         const Vec3 place = rest + Vec3{40.0f, 40.0f, 0.0f};
         shake(card);
         frames(6);
         // Written directly, with no tween to announce it. The second shake must then rest at this
         // place, not at the shaken position it finds two frames later.
         card.transform.localPosition = place;
         frames(2);
         shake(card);
         return place;
     }},
};

class ShakeOverlaps : public TweenFixture, public ::testing::WithParamInterface<OverlapCase> {};
// Has no parameter, so its test runs once instead of once per overlap case.
class ShakeOverlapsReplace : public TweenFixture {};

TEST_P(ShakeOverlaps, EndExactlyAtTheObjectsPlace) {
    const Vec3 rest{412.5f, -318.25f, 2.0f};
    card.transform.localPosition = rest;
    const Vec3 place = GetParam().play(card, rest, [this](int count) { frames(count); });
    // Far more than the 18 frames a shake started last can still need, so nothing may be live
    // afterwards.
    frames(90);
    EXPECT_EQ(tweens.liveCount(), 0u);
    const Vec3 end = card.transform.localPosition;
    EXPECT_TRUE(sameBits(end.x, place.x) && sameBits(end.y, place.y) && sameBits(end.z, place.z))
        << "at " << end.x << ", " << end.y << " instead of " << place.x << ", " << place.y;
}

INSTANTIATE_TEST_SUITE_P(Tweens, ShakeOverlaps, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) {
                             // The descriptions hold spaces, which test names may not, so they are
                             // converted first.
                             return testing_support::caseName(info.param.description);
                         });

// The replaced shake ends where the new one takes over: complete, its callback called once.
TEST_F(ShakeOverlapsReplace, TheReplacedShakeCompletesOnce) {
    int completions = 0;
    const Tween first = shake(card).onComplete([&] { ++completions; });
    frames(3);
    shake(card);
    frames(1);
    EXPECT_TRUE(first.isComplete());
    EXPECT_EQ(completions, 1);
    // Runs past frame 18, where the first shake would have ended by itself, to catch a second
    // callback.
    frames(60);
    EXPECT_EQ(completions, 1);
}

class ShakePath : public TweenFixture {};

// With no randomness every turn is an exact reversal: the points lie on one line through rest,
// on alternate sides, each no farther out than the one before.
TEST_F(ShakePath, EachTurnHeadsBackThroughRestAndFades) {
    Tweens::shakeLocalPosition(card, 1.0f, 10.0f, 10, 0.0f, false, true);
    std::vector<Vec3> points;  // the ends of the ten segments, six frames apart
    // Stops before the tenth end, which is rest itself: a zero offset lies on neither side.
    for (int i = 0; i < 9; ++i) {
        frames(6);
        points.push_back(card.transform.localPosition);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1];
        const Vec3 b = points[i];
        // A negative dot product puts the two points on opposite sides of rest, here the origin;
        // the near-zero cross product below puts them on one line.
        EXPECT_LT(a.x * b.x + a.y * b.y, 0.0f) << "point " << i << " is not across rest";
        EXPECT_NEAR(a.x * b.y - a.y * b.x, 0.0f, 1e-2f) << "point " << i << " is off the line";
        // The fade is linear: i = 1 is the end of the second segment, 10 * (1 - 0.2) = 8 from
        // rest, and i = 8 gives 1.
        EXPECT_NEAR(distance(b, {}), 10.0f * (1.0f - (i + 1) / 10.0f), 1e-2f);
    }
}

TEST_F(ShakePath, AThousandShakesInARowReuseTwoPooledObjects) {
    int shakes = 0;
    std::function<void()> shakeAgain = [&] {
        // The thousandth call only counts, so 999 shakes of 3 frames run, 2997 in all, within the
        // 3000 stepped below.
        if (++shakes == 1000)
            return;
        Tweens::shakeLocalPosition(card, 0.05f, 4.0f, 40, 90.0f, false, true)
            .onComplete(shakeAgain);
    };
    shakeAgain();
    frames(1000 * 3);
    EXPECT_EQ(shakes, 1000);
    // Each new shake starts inside the callback of the one ending, so two objects may be in use at
    // once, but no more.
    EXPECT_LE(tweens.pooledCount(), 2u);
    EXPECT_EQ(tweens.liveCount(), 0u);
    EXPECT_EQ(card.transform.localPosition, Vec3{});
}

}  // namespace
