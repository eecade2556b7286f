// The table scene: layers, piles with their panels, labels and the managers.
#include "scene/TableScene.h"

#include <tuple>
#include <utility>

#include "character/AnimeManager.h"
#include "character/BGMManager.h"
#include "character/HintManager.h"
#include "character/OpponentCharacter.h"
#include "character/SleepStateBehaviour.h"
#include "character/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Widgets.h"
#include "scene/CardTemplate.h"
#include "scene/CharacterTemplate.h"
#include "scene/DialogTemplate.h"
#include "scene/PlayWhenLoaded.h"
#include "scene/ResultPanel.h"
#include "scene/ScreenButtons.h"
#include "scene/ServicesTemplate.h"
#include "scene/TableLayout.h"
#include "screens/AdsButton.h"
#include "screens/DialogManager.h"
#include "screens/QuitManager.h"
#include "screens/ResultManager.h"
#include "screens/ReviewManager.h"
#include "services/RemoteSettingsValue.h"
#include "table/BriskoPanel.h"
#include "table/Dealer.h"
#include "table/GameManager.h"
#include "table/HintPanel.h"
#include "table/KeyboardPlay.h"
#include "table/Lead.h"
#include "table/LevelManager.h"
#include "table/OpponentHand.h"
#include "table/OpponentManager.h"
#include "table/PlayerHand.h"
#include "table/RefereeManager.h"
#include "table/Stage.h"
#include "table/SwipeManager.h"
#include "table/TableTrace.h"

namespace brisko {

using engine::SceneObject;

// Builds the table in one pass and gathers what later callers need in a TableScene. The layers
// come first, then the character and the game manager, then the piles, and last the parts that
// refer to all of these. The helpers share three members: the manager pointer, which they copy
// into the components they make, the list of hint panels, and the result, which also carries the
// result manager from one step to a later one. TableScene::build wraps this pass: it registers
// templates before it, and adds the services and the change trace after it.
class TableSceneBuilder {
  public:
    explicit TableSceneBuilder(engine::Engine& engine) : scene_(engine.scene()) {}

    TableScene build() {
        // The drawing orders leave gaps on purpose of use: the buttons' layer takes 3 and the
        // result panel 5, both between the piles and the dialogs.
        SceneObject& table = layer("TableCanvas", 0);
        SceneObject& cards = layer("CardsCanvas", 1);
        SceneObject& piles = layer("PilesCanvas", 2);
        SceneObject& dialogs = layer("DialogCanvas", 10);
        background(table);
        SceneObject& model = CharacterTemplate::build(scene_, table);
        auto& cardsPanel = scene_.createObject("CardsPanel", &cards);
        cardsPanel.transform.size = {1080.0f, 1920.0f};
        auto& dialogCanvas = scene_.createObject("DialogCanvasTransform", &dialogs);
        dialogCanvas.transform.size = {1080.0f, 1920.0f};
        dialogCanvas.addComponent<engine::KeyboardFocus>();

        auto& managers = scene_.createObject("Managers");
        // Must come before the first pile, marker or manager below: each copies this pointer when
        // it is made, and would keep a null one.
        gm_ = &managers.addComponent<GameManager>();
        gm_->DialogCanvasTransform = &dialogCanvas;
        ScreenButtons::build(scene_, dialogCanvas);
        gm_->LevelText =
            &label(table, "LevelText", TableLayout::LevelText, engine::TextAlign::Left);
        gm_->WinsAndLossesText = &label(table, "WinsAndLossesText", TableLayout::WinsAndLossesText,
                                        engine::TextAlign::Right);

        auto& dealer = pile<Dealer>(table, piles, "Dealer", TableLayout::Dealer);
        dealer.CardsPanel = &cardsPanel;
        gm_->Dealer = &dealer;
        // The list index is the stage's place from left to right: x = -375, -125, 125 and 375 for
        // i = 0 to 3.
        for (int i = 0; i < TableLayout::StagesPerSide; ++i) {
            gm_->OpponentStages.push_back(
                &pile<Stage>(table, piles, indexed("OpponentStages", i),
                             TableLayout::stage(i, TableLayout::OpponentStagesY)));
        }
        // The opponent's piles, the leads and the dealer do not go through playerPile, so they
        // stay closed to the pointer.
        gm_->OpponentHand =
            &pile<OpponentHand>(table, piles, "OpponentHand", TableLayout::OpponentHand);
        gm_->PlayerLead = &pile<Lead>(table, piles, "PlayerLead", TableLayout::PlayerLead);
        gm_->OpponentLead = &pile<Lead>(table, piles, "OpponentLead", TableLayout::OpponentLead);
        // A player's stage gets more than the opponent's: it takes the pointer and swipes, and
        // carries the Brisko panel, the selection marker and the hint panel as children.
        for (int i = 0; i < TableLayout::StagesPerSide; ++i) {
            auto& stage = pile<Stage>(table, piles, indexed("PlayerStages", i),
                                      TableLayout::stage(i, TableLayout::PlayerStagesY));
            playerPile(stage);
            stage.sceneObject().addComponent<SwipeManager>();
            selectionMarker(stage);
            hintPanel(stage);
            gm_->PlayerStages.push_back(&stage);
        }
        auto& playerHand = pile<PlayerHand>(table, piles, "PlayerHand", TableLayout::PlayerHand);
        // The hand takes the pointer and has a Brisko panel, but no swipe component, selection
        // marker or hint panel.
        playerPile(playerHand);
        gm_->PlayerHand = &playerHand;

        managers.addComponent<RefereeManager>().GameManager = gm_;
        managers.addComponent<OpponentManager>().GameManager = gm_;
        managers.addComponent<LevelManager>();
        managers.addComponent<KeyboardPlay>().GameManager = gm_;
        managers.addComponent<RemoteSettingsValue>();
        // Must precede character, which reads the advert button from this result manager.
        result_.resultManager_ = &ResultPanel::build(scene_, *gm_);
        // Must follow the loop over the player's stages, which fills the list of hint panels
        // copied here.
        hints(managers);
        character(managers, model);
        music();
        dialogOpeners(managers, dialogCanvas);
        result_.gameManager_ = gm_;
        // The result is a member, so it has to be moved explicitly. It leaves the builder emptied,
        // which makes a builder good for one build.
        return std::move(result_);
    }

  private:
    // The two that open the dialog box under the dialog canvas.
    void dialogOpeners(SceneObject& managers, SceneObject& dialogCanvas) {
        managers.addComponent<ReviewManager>().DialogCanvas = &dialogCanvas;
        result_.quitManager_ = &managers.addComponent<QuitManager>();
        result_.quitManager_->DialogCanvas = &dialogCanvas;
    }

    void hints(SceneObject& managers) {
        auto& hintManager = managers.addComponent<HintManager>();
        hintManager.GameManager = gm_;
        // A copy of the list, one panel for each player's stage in stage order; a panel added to
        // the builder's list afterwards would not reach the manager.
        hintManager.HintPanels = hintPanels_;
        gm_->HintManager = &hintManager;
        result_.hintManager_ = &hintManager;
    }

    // On "model", beside her animator and picture: her animation, her voice and the voice's
    // player. Her reactions sit with the other managers.
    void character(SceneObject& managers, SceneObject& model) {
        // Dereferenced without a check: the character template must have put an animator on the
        // model.
        bindStateBehaviours(*model.findComponent<engine::Animator>());
        auto& anime = model.addComponent<AnimeManager>();
        anime.GameManager = gm_;
        auto& voicePlayer = model.addComponent<engine::AudioPlayer>();
        auto& voice = model.addComponent<VoiceManager>();
        voice.voicePlayer = &voicePlayer;
        // Copied now, so the result panel has to be complete with its button by this point.
        voice.AdsButton = result_.resultManager_->AdsButton;

        auto& opponent = managers.addComponent<OpponentCharacter>();
        opponent.GameManager = gm_;
        opponent.AnimeManager = &anime;
        opponent.VoiceManager = &voice;
        // The voice and the opponent refer to each other, so this link can be set only after both
        // have been made.
        voice.OpponentCharacter = &opponent;
        gm_->OpponentCharacter = &opponent;
        gm_->AnimeManager = &anime;
        result_.animeManager_ = &anime;
    }

    // The state behaviours her animation asset names, each on its state.
    static void bindStateBehaviours(engine::Animator& animator) {
        // Without a controller there are no states to bind to, and the scene is built without
        // behaviours.
        if (!animator.controller())
            return;
        for (const auto& layer : animator.controller()->layers) {
            for (const auto& state : layer.states) {
                for (const auto& name : state.behaviours) {
                    if (name == "SleepStateBehaviour") {
                        // Each state gets an instance of its own, filed under the state's hash, so
                        // two states naming the same behaviour do not share its data.
                        animator.addBehaviour(state.hash, std::make_shared<SleepStateBehaviour>());
                    } else {
                        // An unknown name costs only that behaviour: it is logged and the loop
                        // goes on with the next.
                        engine::Log::warning(
                            "the animation names a state behaviour the game "
                            "does not have: " +
                            name);
                    }
                }
            }
        }
    }

    // "Main Camera": the music, streamed and looping from the scene's start, and its volume.
    void music() {
        auto& camera = scene_.createObject("Main Camera");
        // The player has to sit on the same object as PlayWhenLoaded, which looks for it there
        // once the clip is loaded. It has no clip until then.
        camera.addComponent<engine::AudioPlayer>().loop = true;
        auto& start = camera.addComponent<PlayWhenLoaded>();
        start.clipPath = "Sounds/BGM";
        // Replaces the component's default, Decoded.
        start.storage = engine::AudioClip::Storage::Streamed;
        camera.addComponent<BGMManager>();
    }

    // Gives names such as "PlayerStages[2]". They are the keys by which TableScene::pile finds a
    // stage, so changing the form changes what callers must ask for.
    static std::string indexed(const char* name, int i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    }

    // Each layer is a root object of the canvas's size, so the places in TableLayout, counted from
    // the centre, hold for its children on any layer.
    SceneObject& layer(const char* name, int order) {
        auto& object = scene_.createObject(name);
        object.transform.size = {1080.0f, 1920.0f};
        object.addComponent<engine::Layer>().drawOrder = order;
        return object;
    }

    void background(SceneObject& table) {
        auto& felt = scene_.createObject("Background", &table);
        felt.transform.size = {1080.0f, 1920.0f};
        auto& image = felt.addComponent<engine::Image>();
        image.setSprite("Images/Table.svg");
        image.hitTestable = false;
    }

    // Besides returning the label, adds it to the result's list, so every text made through here
    // is listed there.
    engine::TextLabel& label(SceneObject& parent, const char* name, engine::Vec3 at,
                             engine::TextAlign align) {
        auto& object = scene_.createObject(name, &parent);
        object.transform.localPosition = at;
        object.transform.size = TableLayout::LabelSize;
        auto& text = object.addComponent<engine::TextLabel>();
        text.fontSize = 56.0f;
        text.style = "Outline";
        text.align = align;
        result_.labels_.push_back(&text);
        return text;
    }

    // A pile: its place drawn on the table under the cards, and its own object above them, an
    // invisible rectangle that takes the pointer and carries the pile's panels.
    template <class Pile>
    Pile& pile(SceneObject& table, SceneObject& piles, const std::string& name, engine::Vec3 at) {
        // The suffix keeps the drawn place apart from the pile's own object, which bears the plain
        // name.
        auto& place = scene_.createObject(name + " place", &table);
        place.transform.localPosition = at;
        place.transform.size = TableLayout::CardSize;
        auto& placeImage = place.addComponent<engine::Image>();
        placeImage.setSprite("Images/Place.svg");
        placeImage.hitTestable = false;

        auto& object = scene_.createObject(name, &piles);
        object.transform.localPosition = at;
        object.transform.size = TableLayout::CardSize;
        auto& hitArea = object.addComponent<engine::Image>();
        hitArea.color = {1.0f, 1.0f, 1.0f, 0.0f};
        // Closed to the pointer at first; playerPile opens it for the player's piles. The image
        // stays invisible either way, through its alpha of 0.
        hitArea.hitTestable = false;
        auto& component = object.addComponent<Pile>();
        component.GameMgr = gm_;
        // Enters the pile under its name, in the order of building. Names should differ, since the
        // search returns the first match.
        result_.piles_.emplace_back(name, &component);
        return component;
    }

    // The player's piles take the pointer and carry a Brisko panel.
    void playerPile(CardsOwner& owner) {
        // Relies on the image that pile put on this object, so the owner must have been made by
        // pile.
        owner.sceneObject().findComponent<engine::Image>()->hitTestable = true;
        auto& panelObject = markerPanel(owner.sceneObject(), "BriskoPanel", "Brisko", true);
        auto& word = scene_.createObject("Word", &panelObject);
        word.transform.size = {260.0f, 90.0f};
        auto& text = word.addComponent<engine::TextLabel>();
        text.setText("Brisko");
        text.fontSize = 64.0f;
        text.style = "Outline";
        auto& panel = panelObject.addComponent<BriskoPanel>();
        // Needs the child images that markerPanel has just made, since it finds them by name.
        wireMarker(panel, panelObject);
        panel.CardsOwner = &owner;
    }

    // Shown on the stage the keyboard has chosen, once the keyboard is used.
    void selectionMarker(Stage& stage) {
        auto& marker = scene_.createObject("Selection", &stage.sceneObject());
        // 224 x 304, so the picture stands out 12 units beyond the card on every side.
        marker.transform.size = {TableLayout::CardSize.x + 24.0f, TableLayout::CardSize.y + 24.0f};
        auto& image = marker.addComponent<engine::Image>();
        image.setSprite("Images/Selection.svg");
        image.hitTestable = false;
        marker.setActive(false);
    }

    // Like the Brisko panel, but closed to the pointer, so that it does not take touches meant for
    // the stage under it.
    void hintPanel(Stage& stage) {
        auto& panelObject = markerPanel(stage.sceneObject(), "HintPanel", "Hint", false);
        auto& panel = panelObject.addComponent<HintPanel>();
        wireMarker(panel, panelObject);
        panel.Stage = &stage;
        hintPanels_.push_back(&panel);
    }

    // A hidden panel over a pile: its glow, which stays upright, under a large and a small
    // turning image, and for a touchable panel a transparent rectangle that takes the touch.
    SceneObject& markerPanel(SceneObject& pileObject, const char* name, const std::string& look,
                             bool touchable) {
        auto& panel = scene_.createObject(name, &pileObject);
        panel.transform.size = TableLayout::CardSize;
        auto& area = panel.addComponent<engine::Image>();
        area.color = {1.0f, 1.0f, 1.0f, 0.0f};
        // Only this rectangle of the card's size can take a touch. The pictures below are up to
        // 300 wide against the card's 200, but are excluded, so they do not widen the touched
        // area.
        area.hitTestable = touchable;
        // Each entry gives the object's name, the word in the file name and the side of the
        // square. With the look "Brisko" the second one loads "Images/BriskoPanelLarge.svg" into
        // an object named "LargeImage".
        for (const auto& [part, size, side] :
             {std::tuple{"Glow", "Glow", 300.0f}, std::tuple{"LargeImage", "Large", 300.0f},
              std::tuple{"SmallImage", "Small", 200.0f}}) {
            auto& image = scene_.createObject(part, &panel);
            image.transform.size = {side, side};
            auto& picture = image.addComponent<engine::Image>();
            picture.setSprite("Images/" + look + "Panel" + size + ".svg");
            picture.hitTestable = false;
        }
        panel.setActive(false);
        return panel;
    }

    // Takes the base class, so it serves both kinds of panel. The names must match those in
    // markerPanel's list; the glow is not handed over, and so is not among the turning images.
    void wireMarker(RotatePanel& panel, SceneObject& panelObject) {
        panel.GameManager = gm_;
        panel.LargeImageRect = panelObject.findChild("LargeImage");
        panel.SmallImageRect = panelObject.findChild("SmallImage");
    }

    engine::Scene& scene_;
    // Null until build has made the manager.
    GameManager* gm_ = nullptr;
    // Filled by hintPanel stage by stage, then copied by hints.
    std::vector<engine::Ref<HintPanel>> hintPanels_;
    TableScene result_;
};

// The order matters: the template builders are registered before the scene is made, the services
// need its game manager, and the trace needs the finished piles and panels.
TableScene TableScene::build(engine::Engine& engine) {
    engine.module<engine::TemplateStore>().registerBuilder(CardTemplate::Path,
                                                           &CardTemplate::build);
    ScreenButtons::registerTemplates(engine);
    engine.module<engine::TemplateStore>().registerBuilder(DialogManager::TemplatePath,
                                                           &DialogTemplate::build);
    TableScene table = TableSceneBuilder(engine).build();
    table.adProviders_ = ServicesTemplate::build(engine, table.gameManager());
    // Done here and not in the builder, because the providers exist only after the services are
    // built, while the button comes from the result panel.
    table.resultManager_->AdsButton->Ads = table.adProviders_;
    table.traceChanges(engine);
    return table;
}

// Hands the trace the names of the piles and of the stages with a hint panel as strings of its
// own, together with the object under which dialogs open.
void TableScene::traceChanges(engine::Engine& engine) const {
    std::vector<std::string> piles;
    for (const auto& [name, pile] : piles_)
        piles.push_back(name);
    std::vector<std::string> hintedStages;
    // A panel that is gone, or has no stage, is passed over, so the list of stages may be shorter
    // than the list of panels.
    for (const auto& panel : hintManager_->HintPanels)
        if (panel && panel->Stage)
            hintedStages.push_back(panel->Stage->sceneObject().name());
    engine.module<TableTrace>().watch(std::move(piles), std::move(hintedStages),
                                      gameManager_->DialogCanvasTransform.get());
}

// The builder makes the quit manager but leaves the game manager's question unset; this separate
// call connects the two.
void TableScene::askBeforeQuitting() const {
    gameManager_->quitQuestion = quitManager_;
}

// Compares whole names, for example "OpponentStages[3]" or "Dealer", and gives null for an unknown
// one, so the caller has to check.
CardsOwner* TableScene::pile(const std::string& name) const {
    for (const auto& [pileName, owner] : piles_)
        if (pileName == name)
            return owner;
    return nullptr;
}

}  // namespace brisko
