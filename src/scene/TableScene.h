// The composition root: builds the one scene of the game and wires its references.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
}

namespace brisko {

class AdsBase;
class AnimeManager;
class CardsOwner;
class GameManager;
class HintManager;
class QuitManager;
class ResultManager;

class TableScene {
  public:
    // Builds every object of the scene into `engine` (before launch) and registers the
    // templates loaded by path.
    static TableScene build(engine::Engine& engine);

    GameManager& gameManager() const { return *gameManager_; }
    // Every pile by its name ("Dealer", "PlayerStages[0]", ...), in a fixed order.
    const std::vector<std::pair<std::string, CardsOwner*>>& piles() const { return piles_; }
    CardsOwner* pile(const std::string& name) const;
    // The labels whose texts the table shows, by field name.
    const std::vector<engine::TextLabel*>& labels() const { return labels_; }
    HintManager& hintManager() const { return *hintManager_; }
    AnimeManager& animeManager() const { return *animeManager_; }
    // The back key with nothing open asks before it quits (the desktop's Escape), instead of
    // quitting at once.
    void askBeforeQuitting() const;
    ResultManager& resultManager() const { return *resultManager_; }
    // The four ad providers, for the new-game button's Ads.
    const std::vector<engine::Ref<AdsBase>>& adProviders() const { return adProviders_; }

  private:
    // Hands the trace what it reports of the table, last of the build.
    void traceChanges(engine::Engine& engine) const;

    GameManager* gameManager_ = nullptr;
    HintManager* hintManager_ = nullptr;
    AnimeManager* animeManager_ = nullptr;
    QuitManager* quitManager_ = nullptr;
    ResultManager* resultManager_ = nullptr;
    std::vector<std::pair<std::string, CardsOwner*>> piles_;
    std::vector<engine::TextLabel*> labels_;
    std::vector<engine::Ref<AdsBase>> adProviders_;
    friend class TableSceneBuilder;
};

}  // namespace brisko
