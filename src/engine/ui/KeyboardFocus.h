// The keyboard's focus among the buttons of an open panel: Tab and the arrows move it, Return
// presses it, and a ring shows it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace engine {

// On a panel's root: what the keyboard does in that panel.
class FocusScope : public Cloneable<FocusScope> {
  public:
    // Return's button while no button has the focus: the first of these that is shown, so
    // that one template serves modes that show different buttons (a dialog's Ok, its No, its
    // Later). None shown: Return then does nothing.
    std::vector<Ref<Button>> defaultButtons;
    // True where Up and Down scroll the panel's own view (a long text): only Tab, Shift+Tab,
    // Right and Left move the focus there.
    bool scrollsWithUpDown = false;

    // The button Return presses now with nothing focused; nullptr for none.
    Button* defaultButton() const;
    void remapRefs(const CloneMap& map) override;
};

// On the object whose children are the open panels, the last active one on top. In the top
// panel Tab, Right and Down move the focus to the next focusable button or slider in tree order
// (active, input enabled, a button `focusable`), Shift+Tab, Left and Up to the one before,
// wrapping round; on a focused slider Left and Right move its value instead, a tenth of its
// range (a whole step at least). Return presses the focused button, else the panel's default
// one. The focus is dropped when
// its button stops being focusable or another panel comes on top. The ring is a child of the
// focused button, so it follows the panel's moves, scale and fades.
class KeyboardFocus : public Component {
  public:
    static constexpr const char* RingName = "FocusRing";
    // How far the ring lies outside the button's rect, in the button's own units.
    static constexpr float RingMargin = 14.0f;

    // The topmost open panel; nullptr when none is.
    SceneObject* openPanel() const;
    // The focused button; nullptr also while a slider has the focus.
    Button* focused() const { return dynamic_cast<Button*>(focused_.get()); }
    // The focused button or slider.
    Control* focusedControl() const { return focused_.get(); }

    void onFrame() override;

  private:
    void step(SceneObject& panel, int direction);
    void pressReturn(const SceneObject& panel);
    void focus(Control* control);
    void showRing(Control& control);

    Ref<Control> focused_;
    bool hasFocus_ = false;  // also when the focused button has gone with its panel
    Ref<SceneObject> ring_;
};

}  // namespace engine
