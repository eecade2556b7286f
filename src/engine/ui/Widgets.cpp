// Behaviour of the UI components: text changes, control switches, button clicks, slider values.
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/WorldRect.h"

namespace engine {

void Canvas::Awake() {
    Engine::current().module<CanvasLayers>().add(*this);
    Engine::current().module<UIRenderer>();
    Engine::current().module<EventSystem>();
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
      raycastTarget(other.raycastTarget),
      text_(other.text_) {}

void TextLabel::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    if (onTextChanged)
        onTextChanged(text_);
}

bool Selectable::isInteractable() const {
    if (!interactable)
        return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable)
            return false;
    return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (isInteractable())
        onClick.invoke();
}

void Slider::setValue(float value) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers)
        value = std::round(value);
    if (value == value_)
        return;
    value_ = value;
    onValueChanged.invoke(value_);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    setFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    setFromPointer(eventData.position);
}

void Slider::setFromPointer(Vec2 position) {
    if (!isInteractable())
        return;
    const WorldTransform placement = worldTransform(gameObject());
    const Transform& own = gameObject().transform;
    if (placement.scale.x == 0.0f || placement.scale.y == 0.0f || own.size.x == 0.0f)
        return;
    const float left = -own.pivot.x * own.size.x;
    const float t = std::clamp((placement.toLocal(position).x - left) / own.size.x, 0.0f, 1.0f);
    setValue(minValue + t * (maxValue - minValue));
}

}  // namespace engine
