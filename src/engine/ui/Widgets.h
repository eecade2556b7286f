// The UI tree's components: layers, opacity groups, images, text labels, buttons and sliders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/input/PointerEvents.h"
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
    static constexpr UIKind kKind = UIKind::Layer;
    ComponentTag tag() const final { return uiTag(kKind); }
};

// Multiplies its alpha into everything drawn at and below its object.
class OpacityGroup : public Cloneable<OpacityGroup> {
  public:
    float alpha = 1.0f;
    // False: the buttons and sliders below take no input.
    bool inputEnabled = true;
    // False: nothing at or below this object is hit by the pointer.
    bool catchesPointer = true;
    // True: while its object is scaled down (a panel opening), what is drawn at and below it
    // keeps the look it has at scale 1, only smaller, so that its pictures are not made again
    // at every size it passes.
    bool shrinksAsPicture = false;

    static constexpr UIKind kKind = UIKind::OpacityGroup;
    ComponentTag tag() const final { return uiTag(kKind); }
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
    // Multiplied into `color` when drawn: a control's look (a button hovered or pressed) that
    // leaves the image's own colour as it is.
    Color tint;
    bool hitTestable = true;

    static constexpr UIKind kKind = UIKind::Image;
    ComponentTag tag() const final { return uiTag(kKind); }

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

    static constexpr UIKind kKind = UIKind::TextLabel;
    ComponentTag tag() const final { return uiTag(kKind); }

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

// The tints a button gives the Image on its own object, so that it looks pressable.
struct ButtonLooks {
    Color normal;
    Color hover{0.86f, 0.86f, 0.86f, 1.0f};
    Color pressed{0.7f, 0.7f, 0.7f, 1.0f};
    Color disabled{0.75f, 0.75f, 0.75f, 0.5f};
};

// Clicked when a press and its release land on it without a drag. Its Image is tinted by
// state, every frame: disabled (input switched off), else pressed (a press that went down on
// it is held), else hover (the mouse is over it), else normal.
class Button : public Cloneable<Button, Control>,
               public ClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
  public:
    Event<> clicked;
    ButtonLooks looks;
    // False: the keyboard's focus passes over it (a backdrop that closes its panel).
    bool focusable = true;

    // What a click does, also for the keyboard: `clicked`, while input is enabled.
    void press();
    bool isHovered() const { return hovered_; }

    void onFrame() override;
    void onPointerClick(PointerGesture& gesture) override;
    void onPointerEnter(PointerGesture& /*gesture*/) override { hovered_ = true; }
    void onPointerExit(PointerGesture& /*gesture*/) override { hovered_ = false; }
    void remapRefs(const CloneMap& map) override { clicked.remapRefs(map); }

  private:
    const Color& look() const;
    bool hovered_ = false;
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
    // Optional: a child moved along the slider's width to where the value lies.
    Ref<SceneObject> handle;

    float value() const { return value_; }
    // Clamped to the range and, with wholeSteps, rounded to the nearest whole number.
    void setValue(float value);

    void onPointerDown(PointerGesture& gesture) override;
    void onDrag(PointerGesture& gesture) override;
    void remapRefs(const CloneMap& map) override {
        valueChanged.remapRefs(map);
        handle.remap(map);
    }

  private:
    void setFromPointer(Vec2 position);
    void placeHandle();
    float value_ = 0.0f;
};

// A view onto a taller content, its object's first child: only what lies inside this object's
// rectangle is drawn or hit, and the content moves up and down behind it with the wheel, a drag
// and, with arrowKeys, the Up and Down keys held. The content's top never comes below the
// view's top, nor its bottom above the view's bottom (a content shorter than the view stays at
// the top). Pivots are taken into account; turns and scales of the content are not.
class ScrollArea : public Cloneable<ScrollArea>, public DragHandler, public WheelHandler {
  public:
    float wheelStep = 120.0f;  // units a wheel notch moves
    float keySpeed = 900.0f;   // units a second while an arrow key is held
    bool arrowKeys = false;

    // How far the content is moved from its top: 0 to range().
    float offset() const { return offset_; }
    float range() const;
    void scrollTo(float offset);
    void scrollBy(float units) { scrollTo(offset_ + units); }

    void onCreate() override { scrollTo(offset_); }
    void onFrame() override;
    void onDrag(PointerGesture& gesture) override;
    void onWheel(float steps) override;
    static constexpr UIKind kKind = UIKind::ScrollArea;
    ComponentTag tag() const final { return uiTag(kKind); }

  private:
    SceneObject* content() const;
    float offset_ = 0.0f;
};

}  // namespace engine
