// Behaviour of the UI components: text changes, control switches, button clicks, slider values.
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/WorldRect.h"

namespace engine {

// Joining CanvasLayers is what makes this layer reachable: forEachGraphic and hitTest look for
// layers only in that list. The other two modules are asked for just so that they exist; their
// results are not used.
void Layer::onCreate() {
    Engine& engine = Engine::current();
    engine.module<CanvasLayers>().add(*this);
    engine.module<UIRenderer>();
    engine.module<PointerRouter>();
}

void Image::setSprite(std::string sprite) {
    // One counter serves all images, so each change to a non-empty sprite takes a fresh number.
    // Two images set separately to the same path therefore hold different serials, while a copied
    // image keeps its source's.
    static std::atomic<std::uint64_t> lastSerial{0};
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    // The increment comes first, so numbers start at 1 and 0 stays reserved for the empty sprite.
    spriteSerial_ = sprite_.empty() ? 0 : ++lastSerial;
}

// The text is copied straight into the member, not through setText, so copying a label does not
// call the change watcher.
TextLabel::TextLabel(const TextLabel& other)
    : Cloneable(other),
      fontSize(other.fontSize),
      color(other.color),
      style(other.style),
      align(other.align),
      hitTestable(other.hitTestable),
      text_(other.text_) {}

void TextLabel::setText(std::string text) {
    if (text == text_)
        return;
    // Stored before either callback runs, so that both see the new text through text().
    text_ = std::move(text);
    if (onTextChanged)
        onTextChanged(text_);
    if (changeWatcher_)
        changeWatcher_(*this);
}

void TextLabel::setChangeWatcher(std::function<void(const TextLabel&)> watcher) {
    changeWatcher_ = std::move(watcher);
}

bool Control::isInputEnabled() const {
    if (!inputEnabled)
        return false;
    // Starts at the control's own object, so a group beside it counts too. Nothing is cached: a
    // group switched off takes effect at the next call.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (const auto* group = findTagged<OpacityGroup>(*o); group && !group->inputEnabled)
            return false;
    return true;
}

void Button::press() {
    if (isInputEnabled())
        clicked.invoke();
}

void Button::onPointerClick(PointerGesture& /*gesture*/) {
    press();
}

void Button::onFrame() {
    // Overwrites the image's tint every frame; a lasting colour belongs in the image's `color`.
    if (auto* image = findTagged<Image>(sceneObject()))
        image->tint = look();
}

const Color& Button::look() const {
    if (!isInputEnabled())
        return looks.disabled;
    if (Engine::current().module<PointerRouter>().isPressing(sceneObject()))
        return looks.pressed;
    return hovered_ ? looks.hover : looks.normal;
}

void Slider::setValue(float value) {
    // The bounds may be given in reverse, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeSteps)
        value = std::round(value);
    // With wholeSteps, a drag from 3.2 to 3.4 gives 3 both times and fires once at most.
    if (value == value_)
        return;
    value_ = value;
    placeHandle();
    valueChanged.invoke(value_);
}

void Slider::placeHandle() {
    if (!handle || maxValue == minValue)
        return;
    const Transform& own = sceneObject().transform;
    const float t = (value_ - minValue) / (maxValue - minValue);
    // Measured from the slider's pivot: at t = 0.75, pivot 0.5 and width 200, the handle lies at x
    // = 50.
    handle->transform.localPosition.x = (t - own.pivot.x) * own.size.x;
}

void Slider::onPointerDown(PointerGesture& gesture) {
    setFromPointer(gesture.position);
}

void Slider::onDrag(PointerGesture& gesture) {
    setFromPointer(gesture.position);
}

void Slider::setFromPointer(Vec2 position) {
    if (!isInputEnabled())
        return;
    const WorldTransform placement = worldTransform(sceneObject());
    const Transform& own = sceneObject().transform;
    // toLocal needs a scale without zeros, and the width is divided by below.
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f || own.size.x == 0.0f)
        return;
    const float left = -own.pivot.x * own.size.x;
    // Width 200 and pivot 0.5 put the left edge at -100, so a local x of 50 gives t = 0.75. A drag
    // past either end stays at that end.
    const float t = std::clamp((placement.toLocal(position).x - left) / own.size.x, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

SceneObject* ScrollArea::content() const {
    const auto& children = sceneObject().children();
    return children.empty() ? nullptr : children.front();
}

float ScrollArea::range() const {
    const SceneObject* moved = content();
    if (!moved)
        return 0.0f;
    return std::max(0.0f, moved->transform.size.y - sceneObject().transform.size.y);
}

void ScrollArea::scrollTo(float offset) {
    // Without content the range is 0, so the offset falls back to 0.
    offset_ = std::clamp(offset, 0.0f, range());
    SceneObject* moved = content();
    if (!moved)
        return;
    const Transform& view = sceneObject().transform;
    const Transform& own = moved->transform;
    const float viewTop = (1.0f - view.pivot.y) * view.size.y;
    // Lines up the top edges, then raises the content by the offset. A view 600 high with pivot
    // 0.5 has its top at 300; content 1500 high with pivot 1 sits at 300 for offset 0 and at 1200
    // for offset 900, where its bottom meets the view's at -300.
    moved->transform.localPosition.y = viewTop - (1.0f - own.pivot.y) * own.size.y + offset_;
}

void ScrollArea::onFrame() {
    if (!arrowKeys)
        return;
    // With both keys held the two steps cancel out, except near the top, where the upward one is
    // clamped first.
    const float step = keySpeed * Time::unscaledFrameDelta();
    if (Input::isKeyHeld(Key::Up))
        scrollBy(-step);
    if (Input::isKeyHeld(Key::Down))
        scrollBy(step);
}

// The content follows the pointer: a drag upwards shows what lies further down.
void ScrollArea::onDrag(PointerGesture& gesture) {
    scrollBy(gesture.delta.y);
}

void ScrollArea::onWheel(float steps) {
    // Positive steps lower the offset, towards the content's top.
    scrollBy(-steps * wheelStep);
}

}  // namespace engine
