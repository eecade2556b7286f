// The renderer's draw list: order, items, opacity, change detection and screen captures.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UITestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::box;
using testing_support::layer;

namespace {

// Each test builds a small scene, runs frames and compares the renderer's list with what the scene
// should give. The fixture's helpers read that list straight from the renderer module, and some
// tests also check that the backend received the same one. The capture tests at the end mostly run
// an engine of their own over a backend that logs its calls or holds results back, because there
// the order of events is what counts.
class DrawListTest : public testing_support::EngineFixture {
  protected:
    DrawListTest() { backend.setDrawEveryFrame(true); }
    // Hands out the renderer's own list by reference, so its contents can change with the next
    // frame. A test that compares two frames has to copy the items first.
    const DrawList& drawn() { return engine.module<UIRenderer>().drawList(); }
    // Reduces the list to one string per item, in drawing order. For a label that string is its
    // text and for a box its name, so images and texts can be checked in one comparison.
    std::vector<std::string> sources() {
        std::vector<std::string> out;
        for (const auto& item : drawn().items)
            out.push_back(item.source);
        return out;
    }
};

// The expected order is lower (0), then upper and alsoUpper (both 1, in the order they were
// created), then nested (5). Within a layer a parent comes before its children and siblings follow
// in child order.
TEST_F(DrawListTest, LayersDrawBySortingOrderThenDepthFirstInChildOrder) {
    // The layer with order 1 is created before the one with order 0, so creation order alone could
    // not pass the test.
    auto& upper = layer(scene(), "upper", 1);
    auto& lower = layer(scene(), "lower", 0);
    auto& alsoUpper = layer(scene(), "alsoUpper", 1);
    auto& panel = box(scene(), upper, "panel", {}, {100, 100});
    box(scene(), panel, "panel/child", {}, {10, 10});
    auto& hidden = box(scene(), upper, "hidden", {}, {10, 10});
    box(scene(), hidden, "hidden/child", {}, {10, 10});
    // Only the parent is switched off. Its child stays active itself and must still be missing
    // from the list.
    hidden.setActive(false);
    box(scene(), upper, "last", {}, {10, 10});
    box(scene(), lower, "lowerBox", {}, {10, 10});
    box(scene(), alsoUpper, "alsoUpperBox", {}, {10, 10});
    // A layer inside another draws by its own order and leaves its parent's walk.
    auto& nested = layer(scene(), "nested", 5, &lower);
    // If nested were walked as part of lower, this box would come right after lowerBox. Its own
    // order of 5 puts it last instead.
    box(scene(), nested, "nestedBox", {}, {10, 10});
    auto& off = layer(scene(), "off", 9);
    box(scene(), off, "offBox", {}, {10, 10});
    // Here the object stays active and only its Layer component is disabled, which must drop the
    // whole layer just the same.
    off.findComponent<Layer>()->enabled = false;
    auto& loose = scene().createObject("loose");
    // Has a sprite to show but no layer above it, so it must not appear.
    loose.addComponent<Image>().setSprite("outsideAnyLayer");

    frames(1);
    EXPECT_EQ(sources(), (std::vector<std::string>{"lowerBox", "panel", "panel/child", "last",
                                                   "alsoUpperBox", "nestedBox"}));
    EXPECT_EQ(backend.lastDrawList().items, drawn().items) << "the list reaches the backend";
}

// Draws nothing and only takes up a place among an object's components.
class Plain : public Component {};

// Objects keep the kinds of their first components at hand; the later ones count as well.
TEST_F(DrawListTest, GraphicsAfterManyOtherComponentsAreDrawnInComponentOrder) {
    auto& root = layer(scene(), "root");
    auto& crowded = scene().createObject("crowded", &root);
    crowded.transform.size = {10, 10};
    crowded.addComponent<Image>().setSprite("first");
    // Together with the first image these put 21 components ahead of the late image and the label,
    // far enough back that a look at the first few would miss them.
    for (int i = 0; i < 20; ++i)
        crowded.addComponent<Plain>();
    crowded.addComponent<Image>().setSprite("late");
    crowded.addComponent<TextLabel>().setText("label");
    frames(1);
    EXPECT_EQ(sources(), (std::vector<std::string>{"first", "late", "label"}));
}

// The group's scale of 2 and rotation of 30 must reach what is below it: the 50 by 70 card comes
// out as 100 by 140, and font size 40 as 80.
TEST_F(DrawListTest, ItemsCarryPlacementKindAndTextSettings) {
    auto& root = layer(scene(), "root");
    auto& group = scene().createObject("group", &root);
    group.transform.localScale = {2, 2, 1};
    group.transform.localRotation = {0, 0, 30};
    auto& card = box(scene(), group, "Images/CardBack.svg", {10, 0}, {50, 70});
    card.findComponent<Image>()->color = {1, 0, 0, 1};
    // Created before the text but drawn after it, because the whole group, an earlier child of
    // root, is walked first. That makes it item 2.
    scene().createObject("plain", &root).addComponent<Image>();
    auto& text = scene().createObject("text", &group);
    text.transform.size = {300, 60};
    auto& label = text.addComponent<TextLabel>();
    label.setText("Brisko!");
    label.fontSize = 40;
    label.style = "Outline";
    label.align = TextAlign::Left;
    scene().createObject("empty", &root).addComponent<TextLabel>();  // nothing to draw

    frames(1);
    // Asserted rather than expected, since the lines below index items 0 to 2. The count also
    // shows that the empty label added nothing.
    ASSERT_EQ(drawn().items.size(), 3u);
    const DrawItem& image = drawn().items[0];
    EXPECT_EQ(image.kind, DrawKind::Image);
    EXPECT_EQ(image.size, (Vec2{100, 140}));
    EXPECT_FLOAT_EQ(image.rotation, 30);
    // The card's offset of 10 is both scaled and rotated by the group, so the centre is compared
    // with worldRect instead of a number written out here.
    EXPECT_EQ(image.center, worldRect(card).center);
    EXPECT_EQ(image.color, (Color{1, 0, 0, 1}));
    const DrawItem& textItem = drawn().items[1];
    EXPECT_EQ(textItem.kind, DrawKind::Text);
    EXPECT_EQ(textItem.source, "Brisko!");
    EXPECT_FLOAT_EQ(textItem.fontSize, 80) << "font sizes scale with the tree";
    EXPECT_EQ(textItem.style, "Outline");
    EXPECT_EQ(textItem.align, TextAlign::Left);
    EXPECT_EQ(drawn().items[2].kind, DrawKind::Rect) << "an image without a sprite is a rect";
}

// The image ends at 0.5 * 0.5 * 0.8 = 0.2. The label has no alpha of its own set and takes only
// the two groups, 0.5 * 0.5 = 0.25. Two ways of reaching zero are covered as well: a group at 0
// and an image colour at 0.
TEST_F(DrawListTest, GroupAlphasMultiplyIntoColoursAndInvisibleItemsAreLeftOut) {
    auto& root = layer(scene(), "root");
    auto& outer = scene().createObject("outer", &root);
    outer.addComponent<OpacityGroup>().alpha = 0.5f;
    auto& inner = box(scene(), outer, "inner", {}, {10, 10});
    inner.addComponent<OpacityGroup>().alpha = 0.5f;  // applies to its own object's image too
    inner.findComponent<Image>()->color.a = 0.8f;
    auto& label = scene().createObject("label", &inner).addComponent<TextLabel>();
    label.setText("half");
    auto& faded = scene().createObject("faded", &root);
    faded.addComponent<OpacityGroup>().alpha = 0;
    box(scene(), faded, "gone", {}, {10, 10});
    box(scene(), root, "clear", {}, {10, 10}).findComponent<Image>()->color.a = 0;

    frames(1);
    ASSERT_EQ(sources(), (std::vector<std::string>{"inner", "half"}));
    EXPECT_FLOAT_EQ(drawn().items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(drawn().items[1].color.a, 0.25f);
}

// Only a group that asks for it, scaled evenly down, marks what is below it as shrunk; nested
// ones multiply, and a scale kept at rest elsewhere (the opponent beside the table) is left be.
TEST_F(DrawListTest, ShrinkingGroupsMarkTheirItemsWithHowMuchSmallerThanAtRestTheyAre) {
    auto& root = layer(scene(), "root");
    // Makes a box with its own scale and group, and returns a pointer so that the result can serve
    // as the parent of further ones.
    auto shrinking = [this](SceneObject& parent, const char* name, Vec3 scale, bool asPicture) {
        auto& object = box(scene(), parent, name, {}, {10, 10});
        object.transform.localScale = scale;
        object.addComponent<OpacityGroup>().shrinksAsPicture = asPicture;
        return &object;
    };
    SceneObject* outer = shrinking(root, "outer", {0.5f, 0.5f, 1}, true);
    shrinking(*outer, "nested", {0.5f, 0.5f, 1}, true);
    // Has neither scale nor group of its own, so its 0.5 can only come from outer.
    scene().createObject("label", outer).addComponent<TextLabel>().setText("text");
    shrinking(root, "unasked", {0.5f, 0.5f, 1}, false);
    shrinking(root, "uneven", {0.5f, 0.25f, 1}, true);
    shrinking(root, "grown", {2, 2, 1}, true);
    shrinking(root, "atRest", {1, 1, 1}, true);

    frames(1);
    ASSERT_EQ(sources(), (std::vector<std::string>{"outer", "nested", "text", "unasked", "uneven",
                                                   "grown", "atRest"}));
    // One value per item, in the order asserted above; 1 means not shrunk. Nested gets 0.5 * 0.5 =
    // 0.25, while unasked, uneven, grown and atRest each miss one condition and stay at 1.
    const std::vector<float> expected{0.5f, 0.25f, 0.5f, 1, 1, 1, 1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(drawn().items[i].shrink, expected[i]) << drawn().items[i].source;
}

TEST_F(DrawListTest, ChangedIsSetOnlyWhenTheListDiffersFromTheLastFrame) {
    engine.module<UIRenderer>();
    frames(1);
    EXPECT_TRUE(drawn().changed) << "the first frame is drawn even when it is empty";
    auto& root = layer(scene(), "root");
    auto& a = box(scene(), root, "a", {}, {10, 10});
    auto& b = box(scene(), root, "b", {}, {10, 10});
    auto& label = scene().createObject("label", &root).addComponent<TextLabel>();
    label.setText("3");
    frames(1);
    EXPECT_TRUE(drawn().changed);

    // One edit to the scene and whether the frame after it must report a change.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changed;
    };
    // The steps build on each other, so their order matters: each "same again" step relies on the
    // one before it having set that value.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"a colour", [&] { a.findComponent<Image>()->color.g = 0.5f; }, true},
        {"the same colour again", [&] { a.findComponent<Image>()->color.g = 0.5f; }, false},
        {"a move", [&] { b.transform.localPosition.x = 1; }, true},
        {"the same text", [&] { label.setText("3"); }, false},
        {"a text", [&] { label.setText("2"); }, true},
        {"a sprite", [&] { a.findComponent<Image>()->setSprite("c"); }, true},
        {"the same sprite again", [&] { a.findComponent<Image>()->setSprite("c"); }, false},
        {"sprites swapped",
         [&] {
             // Before this step a shows "c" and b shows "b". Afterwards the same two sources are
             // in the list at each other's places, so only a comparison place by place notices.
             b.findComponent<Image>()->setSprite("c");
             a.findComponent<Image>()->setSprite("b");
         },
         true},
        {"the order", [&] { a.bringToFront(); }, true},
        {"the last item gone", [&] { a.setActive(false); }, true},
        {"nothing after a removal", [] {}, false},
    };
    // Exactly one frame per step, so that each result is measured against the step just before it.
    for (const auto& step : steps) {
        step.change();
        frames(1);
        EXPECT_EQ(drawn().changed, step.changed) << step.what;
    }
    // After the swap b shows "c", the label reads "2", and a was moved to the end and then
    // switched off. Its removal left the other items as they were, so only the length of the list
    // told of it.
    EXPECT_EQ(sources(), (std::vector<std::string>{"c", "2"}));
    EXPECT_EQ(backend.lastDrawList().items, drawn().items);
}

// The record of what changed keeps exactly the items equal to the last frame's at their place,
// and names the frame it follows, so that a reader holding that frame compares only the rest.
TEST_F(DrawListTest, TheRecordKeepsExactlyTheItemsThatEqualTheLastFrames) {
    auto& root = layer(scene(), "root");
    auto& a = box(scene(), root, "a", {}, {10, 10});
    auto& b = box(scene(), root, "b", {}, {10, 10});
    auto& c = box(scene(), root, "c", {}, {10, 10});
    auto& label = scene().createObject("label", &root).addComponent<TextLabel>();
    label.setText("3");
    frames(1);
    EXPECT_EQ(drawn().changes.since(), 0u) << "the first list follows none";
    // Serials start above 0, which leaves 0 free to mean that a list follows no other.
    EXPECT_NE(drawn().changes.serial(), 0u);

    // Items are matched by place, not by identity. Taking away the first shifts all the others, so
    // none is kept; adding one at the end keeps every earlier item; bringing b to the front keeps
    // only the first.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"nothing", [] {}},
        {"a colour", [&] { a.findComponent<Image>()->color.g = 0.5f; }},
        {"a move in the middle", [&] { b.transform.localPosition.x = 1; }},
        {"a text", [&] { label.setText("2"); }},
        {"a sprite", [&] { c.findComponent<Image>()->setSprite("d"); }},
        {"the first item gone", [&] { a.setActive(false); }},
        {"it is back", [&] { a.setActive(true); }},
        {"an item comes at the end",
         [&] {
             box(scene(), root, "e", {}, {10, 10});
         }},
        {"the order", [&] { b.bringToFront(); }},
        {"nothing after a change", [] {}},
    };
    for (const auto& [what, change] : steps) {
        // A copy, because drawn() refers to the list that the coming frame updates.
        const std::vector<DrawItem> before = drawn().items;
        const std::uint64_t serial = drawn().changes.serial();
        change();
        frames(1);
        const DrawList& now = drawn();
        // With no change the serial stands still, so there is no new record to check.
        if (!now.changed) {
            EXPECT_EQ(now.changes.serial(), serial) << what << ": the same list";
            continue;
        }
        EXPECT_EQ(now.changes.since(), serial) << what;
        EXPECT_NE(now.changes.serial(), serial) << what;
        // The size check comes before the comparison, so an item past the end of the previous list
        // counts as not kept and before is never read out of range.
        for (std::size_t i = 0; i < now.items.size(); ++i)
            EXPECT_EQ(now.changes.isKept(i), i < before.size() && before[i] == now.items[i])
                << what << ", item " << i;
        EXPECT_EQ(backend.lastDrawList().changes.serial(), now.changes.serial())
            << what << ": the record reaches the backend with the list";
    }
}

// Records the order of what the renderer asks of the backend.
class RecordingBackend : public HeadlessBackend {
  public:
    // Also written to by the component under test, so that requests, renders, captures and answers
    // end up in one sequence.
    std::vector<std::string> calls;
    // Logs first and then passes the list on, so the headless backend still does its own part.
    void render(const DrawList& list) override {
        calls.push_back("render");
        HeadlessBackend::render(list);
    }
    // Finishes within the call and writes no file. One path is made to fail so that both answers
    // occur in a single run.
    void capture(const std::string& pngPath, CaptureResult result) override {
        calls.push_back("capture " + pngPath);
        result.finish(pngPath != "unwritable.png");
    }
};

// Asks for two pictures in the same frame and logs each answer. It borrows the log, which must
// outlive it, and has to be alive itself when the answers arrive, since the callbacks use it.
class Photographer : public Component {
  public:
    explicit Photographer(std::vector<std::string>* calls) : calls_(calls) {}
    void onFrame() override {
        // Limits the requests to the second step, where the frame count is 1; the first step only
        // renders.
        if (Time::frameCount() != 1)
            return;
        calls_->push_back("requested");
        for (const char* path : {"a.png", "unwritable.png"}) {
            // The path is captured by value because the callback runs after the loop has moved on.
            ScreenCapture::captureScreenshot(path, [this, path](bool ok) {
                calls_->push_back(std::string(path) + (ok ? " ok" : " failed"));
                // Asked for while a capture is being served: waits for the next frame.
                if (ok)
                    ScreenCapture::captureScreenshot("b.png");
            });
        }
    }

  private:
    std::vector<std::string>* calls_;
};

TEST(ScreenCaptureTest, RequestsAreServedAfterTheFramesRenderWithTheBackendsResult) {
    // Declared before the engine, so it is destroyed after the engine and the component that use
    // it.
    RecordingBackend backend;
    backend.setDrawEveryFrame(true);
    Engine engine(backend);
    layer(engine.scene(), "root").addComponent<Photographer>(&backend.calls);
    engine.step();
    engine.step();
    engine.step();
    // Step one only renders. Step two makes the requests, renders, and then serves both, each
    // answered before the next is captured. The request for b.png, made from the first answer, is
    // served after the third step's render.
    EXPECT_EQ(backend.calls,
              (std::vector<std::string>{"render", "requested", "render", "capture a.png",
                                        "a.png ok", "capture unwritable.png",
                                        "unwritable.png failed", "render", "capture b.png"}));
}

// Writes on a thread of its own, here finished by the test.
class LaterBackend : public HeadlessBackend {
  public:
    // Holds the unfinished results. Finishing one here also shows in the handle the caller was
    // given, as the copies share their state.
    std::vector<CaptureResult> writing;
    void capture(const std::string&, CaptureResult result) override { writing.push_back(result); }
};

TEST(ScreenCaptureTest, APictureWrittenLaterIsToldInTheFirstFrameAfter) {
    LaterBackend backend;
    Engine engine(backend);
    engine.step();
    std::vector<bool> told;
    const CaptureResult result =
        ScreenCapture::captureScreenshot("later.png", [&](bool ok) { told.push_back(ok); });
    // Two frames pass with the write unfinished, and the backend must still have been asked only
    // once.
    engine.step();
    engine.step();
    ASSERT_EQ(backend.writing.size(), 1u);
    EXPECT_TRUE(result.isPending());
    EXPECT_TRUE(told.empty()) << "nothing is told while the file is being written";
    backend.writing[0].finish(true);
    EXPECT_TRUE(result.isWritten());
    // The second step would show a repeated answer as a second entry in told.
    engine.step();
    engine.step();
    EXPECT_EQ(told, std::vector<bool>{true}) << "told once";
}

TEST_F(DrawListTest, TheHeadlessBackendReportsThatItCannotCapture) {
    testing_support::LogCapture log;
    // Both flags start opposite to what is expected, so they can only end up right if the callback
    // really ran and was given false.
    bool served = false;
    bool result = true;
    ScreenCapture::captureScreenshot("shot.png", [&](bool ok) {
        served = true;
        result = ok;
    });
    EXPECT_FALSE(served) << "nothing is written before the frame is drawn";
    frames(1);
    EXPECT_TRUE(served);
    EXPECT_FALSE(result);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
