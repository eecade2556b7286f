// The UI tree's components: layers, opacity groups, images, text labels, buttons and sliders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform.h"
#include "engine/ui/Event.h"
#include "engine/ui/UIKind.h"

namespace engine {

// A layer: the root of a drawable tree. Layers draw by drawOrder (higher on top), equal
// orders in scene order. A Layer below another is a layer of its own; switching a layer off
// hides the layers below it too.
class Layer : public Cloneable<Layer> {
  public:
    int drawOrder = 0;
    bool enabled = true;

    // A scene with a layer gets drawn and takes input: the renderer and the event system start.
    void onCreate() override;
    ComponentTag tag() const final { return uiTag(UIKind::Layer); }
};

// Multiplies its alpha into everything drawn at and below its object.
class OpacityGroup : public Cloneable<OpacityGroup> {
  public:
    float alpha = 1.0f;
    // False: the buttons and sliders below take no input.
    bool inputEnabled = true;
    // False: nothing at or below this object is hit by the pointer.
    bool catchesPointer = true;

    ComponentTag tag() const final { return uiTag(UIKind::OpacityGroup); }
};

class Image : public Cloneable<Image> {
  public:
    // An image path under assets/; empty draws a solid rect in `color`.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite);
    // Equal serials mean equal sprites, whichever images hold them: a frame's draw list
    // compares these instead of the paths. The empty sprite's is 0.
    std::uint64_t spriteSerial() const { return spriteSerial_; }

    Color color;
    bool hitTestable = true;

    ComponentTag tag() const final { return uiTag(UIKind::Image); }

  private:
    std::string sprite_;
    std::uint64_t spriteSerial_ = 0;
};

class TextLabel : public Cloneable<TextLabel> {
  public:
    TextLabel() = default;
    // A copy takes the settings and the text, not onTextChanged: the hook belongs to whoever
    // watches this very label.
    TextLabel(const TextLabel& other);

    const std::string& text() const { return text_; }
    void setText(std::string text);

    float fontSize = 36.0f;
    Color color;
    std::string style;  // a named look, e.g. "Outline"; empty for plain
    TextAlign align = TextAlign::Center;
    bool hitTestable = false;
    // Called with the new text whenever setText changes it.
    std::function<void(const std::string&)> onTextChanged;
    // Told of every label's text change, after the label's own onTextChanged: one watcher over
    // all labels, those copied from templates later included. An empty one watches nothing.
    static void setChangeWatcher(std::function<void(const TextLabel&)> watcher);

    ComponentTag tag() const final { return uiTag(UIKind::TextLabel); }

  private:
    std::string text_;
    static inline std::function<void(const TextLabel&)> changeWatcher_;
};

// The common part of the controls the player works: the on/off switch that they and the
// opacity groups above them share.
class Control : public Component {
  public:
    bool inputEnabled = true;
    // This control's switch and every CanvasGroup's at and above its object.
    bool isInputEnabled() const;

  protected:
    Control() = default;
    Control(const Control&) = default;
};

// Clicked when a press and its release land on it without a drag.
class Button : public Cloneable<Button, Control>, public ClickHandler {
  public:
    Event<> clicked;

    void onPointerClick(PointerGesture& gesture) override;
    void remapRefs(const CloneMap& map) override { clicked.remapRefs(map); }
};

// A value in [minValue, maxValue], set from the pointer's x across the object's rect (minimum
// at the left edge) when it is pressed or dragged. Set the range before the value: the value is
// clamped when it is set.
class Slider : public Cloneable<Slider, Control>, public PointerDownHandler, public DragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeSteps = false;
    // Fired with the new value whenever it changes, and only then.
    Event<float> valueChanged;

    float value() const { return value_; }
    // Clamped to the range and, with wholeSteps, rounded to the nearest whole number.
    void setValue(float value);

    void onPointerDown(PointerGesture& gesture) override;
    void onDrag(PointerGesture& gesture) override;
    void remapRefs(const CloneMap& map) override { valueChanged.remapRefs(map); }

  private:
    void setFromPointer(Vec2 position);
    float value_ = 0.0f;
};

}  // namespace engine
