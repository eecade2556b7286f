// Behaviour of the UI components: text changes, control switches, button clicks, slider values.
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/WorldRect.h"

namespace engine {

void Layer::onCreate() {
    Engine::current().module<CanvasLayers>().add(*this);
    Engine::current().module<UIRenderer>();
    Engine::current().module<PointerRouter>();
}

void Image::setSprite(std::string sprite) {
    static std::atomic<std::uint64_t> lastSerial{0};
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    spriteSerial_ = sprite_.empty() ? 0 : ++lastSerial;
}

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
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (const auto* group = o->findComponent<OpacityGroup>(); group && !group->inputEnabled)
            return false;
    return true;
}

void Button::onPointerClick(PointerGesture& /*gesture*/) {
    if (isInputEnabled())
        clicked.invoke();
}

void Slider::setValue(float value) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeSteps)
        value = std::round(value);
    if (value == value_)
        return;
    value_ = value;
    valueChanged.invoke(value_);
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
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f || own.size.x == 0.0f)
        return;
    const float left = -own.pivot.x * own.size.x;
    const float t = std::clamp((placement.toLocal(position).x - left) / own.size.x, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

}  // namespace engine
