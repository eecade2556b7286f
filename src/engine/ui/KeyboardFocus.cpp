// Moving the focus, pressing with Return, and drawing the ring.
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Rings drawn for buttons of these widths over heights; a button gets the nearest, so that
// the ring's line keeps about its width on square and on long buttons.
struct RingArt {
    float aspect;
    const char* sprite;
};
constexpr RingArt Rings[] = {{1.0f, "Images/FocusRingSquare.svg"},
                             {2.0f, "Images/FocusRingWide.svg"},
                             {3.5f, "Images/FocusRingLong.svg"}};

// The ring is chosen by the button's own ratio; a height of zero or less counts as square, which
// avoids the division.
const char* ringFor(Vec2 size) {
    const float aspect = size.y > 0.0f ? std::abs(size.x / size.y) : 1.0f;
    // Logarithms compare ratios, so half as wide and twice as wide are equally far. A 300 x 120
    // button has aspect 2.5: |ln(2.5/2)| is 0.22 and |ln(2.5/3.5)| is 0.34, so it gets the 2.0
    // ring. The floor of 1e-3 keeps the logarithm finite for a zero width.
    const auto distance = [aspect](const RingArt& art) {
        return std::abs(std::log(std::max(aspect, 1e-3f) / art.aspect));
    };
    return std::min_element(
               std::begin(Rings), std::end(Rings),
               [&](const RingArt& a, const RingArt& b) { return distance(a) < distance(b); })
        ->sprite;
}

// The root counts as below itself, so a button on the panel's own object passes.
bool isBelow(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &root)
            return true;
    return false;
}

bool isFocusable(const Control& control) {
    const SceneObject& object = control.sceneObject();
    const auto* button = dynamic_cast<const Button*>(&control);
    return (!button || button->focusable) && object.isActiveInTree() &&
           !object.isMarkedForDestruction() && control.isInputEnabled();
}

// The focusable button or slider of the object, if any.
Control* focusableOn(SceneObject& object) {
    if (auto* button = object.findComponent<Button>(); button && isFocusable(*button))
        return button;
    if (auto* slider = object.findComponent<Slider>(); slider && isFocusable(*slider))
        return slider;
    return nullptr;
}

// Depth first, parents before children: the order the panel draws its controls in.
void collect(SceneObject& object, std::vector<Control*>& out) {
    if (!object.isActiveSelf())
        return;
    if (Control* control = focusableOn(object))
        out.push_back(control);
    for (SceneObject* child : object.children())
        collect(*child, out);
}

// A tenth of the range, or one whole step where the slider has them.
void nudge(Slider& slider, int direction) {
    const float range = std::abs(slider.maxValue - slider.minValue);
    const float step = slider.wholeSteps ? std::max(1.0f, std::round(range / 10.0f)) : range / 10;
    const float sign = slider.maxValue >= slider.minValue ? 1.0f : -1.0f;
    slider.setValue(slider.value() + sign * step * static_cast<float>(direction));
}

}  // namespace

// The list's order is the priority; entries whose button is gone or hidden are passed over.
Button* FocusScope::defaultButton() const {
    for (const Ref<Button>& button : defaultButtons)
        if (button && button->sceneObject().isActiveInTree())
            return button.get();
    return nullptr;
}

void FocusScope::remapRefs(const CloneMap& map) {
    for (Ref<Button>& button : defaultButtons)
        button.remap(map);
}

SceneObject* KeyboardFocus::openPanel() const {
    // Later children lie on top, hence the search from the back.
    const auto& panels = sceneObject().children();
    // A panel that has destroyed itself (closed) is gone already for the keyboard.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if ((*it)->isActiveSelf() && !(*it)->isMarkedForDestruction())
            return *it;
    return nullptr;
}

void KeyboardFocus::onFrame() {
    SceneObject* panel = openPanel();
    const Control* control = focused_.get();
    if (hasFocus_ &&
        (!control || !panel || !isFocusable(*control) || !isBelow(control->sceneObject(), *panel)))
        focus(nullptr);
    if (!panel)
        return;
    const auto* scope = panel->findComponent<FocusScope>();
    const bool upDownMove = !(scope && scope->scrollsWithUpDown);
    const auto pressed = [](Key key) { return Input::wasKeyPressed(key); };
    // Left and Right move a focused slider; Tab, Up and Down still move the focus off it.
    auto* slider = dynamic_cast<Slider*>(focused_.get());
    if (pressed(Key::Tab))
        step(*panel, Input::isKeyHeld(Key::Shift) ? -1 : 1);
    if (slider && (pressed(Key::Right) || pressed(Key::Left)))
        nudge(*slider, pressed(Key::Right) ? 1 : -1);
    if ((!slider && pressed(Key::Right)) || (upDownMove && pressed(Key::Down)))
        step(*panel, 1);
    if ((!slider && pressed(Key::Left)) || (upDownMove && pressed(Key::Up)))
        step(*panel, -1);
    if (pressed(Key::Enter))
        pressReturn(*panel);
}

void KeyboardFocus::step(SceneObject& panel, int direction) {
    std::vector<Control*> controls;
    collect(panel, controls);
    if (controls.empty())
        return;
    const auto n = static_cast<long>(controls.size());
    const auto at = std::find(controls.begin(), controls.end(), focused_.get());
    long next = direction > 0 ? 0 : n - 1;
    if (at != controls.end())
        next = ((at - controls.begin()) + direction + n) % n;
    focus(controls[static_cast<std::size_t>(next)]);
}

void KeyboardFocus::pressReturn(const SceneObject& panel) {
    if (Button* button = focused()) {
        button->press();
        return;
    }
    const auto* scope = panel.findComponent<FocusScope>();
    if (Button* fallback = scope ? scope->defaultButton() : nullptr)
        fallback->press();
}

void KeyboardFocus::focus(Control* control) {
    if (control == focused_.get() && hasFocus_ == (control != nullptr))
        return;
    if (SceneObject* ring = ring_.get())
        ring->destroy();
    ring_ = nullptr;
    focused_ = control;
    hasFocus_ = control != nullptr;
    if (control)
        showRing(*control);
    if (Trace::enabled())
        Trace::emit("focus", {{"object", control ? Trace::Fields(control->sceneObject().name())
                                                 : Trace::Fields(nullptr)}});
}

void KeyboardFocus::showRing(Control& control) {
    SceneObject& object = control.sceneObject();
    const Transform& own = object.transform;
    SceneObject& ring = object.scene().createObject(RingName, &object);
    // Centred on the button's rect, wherever its pivot lies.
    ring.transform.localPosition = {(0.5f - own.pivot.x) * own.size.x,
                                    (0.5f - own.pivot.y) * own.size.y, 0.0f};
    ring.transform.size = {own.size.x + 2.0f * RingMargin, own.size.y + 2.0f * RingMargin};
    auto& image = ring.addComponent<Image>();
    image.setSprite(ringFor(own.size));
    image.hitTestable = false;
    ring_ = &ring;
}

}  // namespace engine
