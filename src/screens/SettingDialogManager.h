// The settings panel, on the root of each copy of "Prefabs/SettingDialog": the two volume
// sliders, which store every change themselves, so OK and back close it alike.
#pragma once

#include "engine/core/Component.h"
#include "screens/AnimatedPanel.h"

namespace brisko {

// Opens itself when it is created and destroys its copy when it has closed; all it does is the
// panel's opening and closing.
class SettingDialogManager : public engine::Cloneable<SettingDialogManager, AnimatedPanel> {};

}  // namespace brisko
