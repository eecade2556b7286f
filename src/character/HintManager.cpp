// When the hints count, and showing them.
#include "character/HintManager.h"

#include "table/GameManager.h"
#include "table/HintPanel.h"

namespace brisko {

bool HintManager::IsActive() const {
    return GameManager && GameManager->IsGame && !GameManager->IsShowBriskoPanels();
}

// Nothing to prepare.
engine::Routine HintManager::Init() {
    co_await engine::NextFrame{};
}

void HintManager::OnChange(bool isOn) {
    for (const auto& panel : HintPanels)
        if (panel)
            panel->SetActive(isOn);
    if (GameManager)
        GameManager->SetIsShowHints(isOn);
}

}  // namespace brisko
