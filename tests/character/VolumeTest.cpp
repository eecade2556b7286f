// The two volumes on the real scene: the steps' tables, the music from the scene's start, and
// the volume sliders on a panel made here (the settings panel that carries them comes later).
#include <gtest/gtest.h>

#include <ostream>

#include "character/BGMManager.h"
#include "character/VolumeSliderBGMManager.h"
#include "character/VolumeSliderVoiceManager.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Widgets.h"
#include "support/CharacterFixture.h"
#include "support/EngineFixture.h"

using namespace brisko;

namespace {

// Checks both volumes from the stored step to the sound. A step is saved under its own key for
// music or voice, looked up in that volume's table and set on the matching player, at the scene's
// start as well as on a change. The slider tests add the way in from the panel: a slider's
// notification reaches its manager, which rounds the value, saves it, writes the label and, for
// the voice, plays the call word except at the first notification. The last test runs without the
// scene's objects to show that a slider then does nothing.
class VolumeTest : public testing_support::CharacterFixture {
  protected:
    engine::AudioPlayer& music() {
        return *engine->scene().find("Main Camera")->findComponent<engine::AudioPlayer>();
    }
    BGMManager& musicVolume() {
        return *engine->scene().find("Main Camera")->findComponent<BGMManager>();
    }
    VoiceManager& voice() { return *engine->scene().find("model")->findComponent<VoiceManager>(); }
    engine::AudioPlayer& voicePlayer() { return *voice().voicePlayer; }
};

TEST_F(VolumeTest, AFreshPlayerHearsTheMusicAt009LoopingFromTheStartAndHerVoiceAt03) {
    startAndGreet();
    EXPECT_FLOAT_EQ(music().volume(), 0.09f);
    EXPECT_FLOAT_EQ(voicePlayer().volume(), 0.3f);
    EXPECT_TRUE(music().isPlaying());
    const auto& played = backend.audio().playLog();
    ASSERT_FALSE(played.empty());
    // The log is in order of playing, so its first entry is the first sound of the scene.
    EXPECT_NE(played.front().clipPath.find("BGM"), std::string::npos) << "the music first";
    EXPECT_TRUE(played.front().loop);
    EXPECT_FLOAT_EQ(played.front().volume, 0.09f);
    frames(60 * 61);
    EXPECT_TRUE(music().isPlaying()) << "past the end of its 60 s";
}

TEST_F(VolumeTest, StoredStepsApplyAtTheStart) {
    // Stored before the start, because that is when the saved steps are read. Step 7 of the music
    // gives 7 * 0.03 = 0.21, step 10 of the voice the full 1.0.
    store("BGMVolume", 7);
    store("VoiceVolume", 10);
    startAndGreet();
    EXPECT_FLOAT_EQ(music().volume(), 0.21f);
    EXPECT_FLOAT_EQ(voicePlayer().volume(), 1.0f);
}

struct StepCase {
    const char* name;
    int step;
    float music;
    float voice;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeSteps : public VolumeTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(VolumeSteps, AreStoredAsGivenAndPlayedFromTheirTables) {
    const auto& c = GetParam();
    startAndGreet();
    // The music goes first, which fixes the order of the last two volume events checked below.
    musicVolume().SetSavedVolume(c.step);
    voice().SetSavedVolume(c.step);
    // -99 is no case's step, so a key that was not stored cannot pass for one; -1 could, being a
    // case itself.
    EXPECT_EQ(engine::Settings::getInt("BGMVolume", -99), c.step);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume", -99), c.step);
    EXPECT_EQ(musicVolume().GetSavedVolume(), c.step);
    EXPECT_EQ(voice().CurrentVolume(), c.step);
    EXPECT_FLOAT_EQ(music().volume(), c.music);
    EXPECT_FLOAT_EQ(voicePlayer().volume(), c.voice);
    const auto traced = ofType("volume");
    ASSERT_GE(traced.size(), 2u);
    EXPECT_EQ(traced[traced.size() - 2]["owner"], "BGMManager");
    EXPECT_EQ(traced.back()["owner"], "VoiceManager");
    EXPECT_EQ(traced.back()["step"], c.step);
    // The traced volume is a double compared exactly, and 0.3f widened to double is not 0.3, so
    // the expected value is worked out from the step. The test for zero covers the steps outside
    // the range: 11 would give 1.1, but plays silent.
    EXPECT_EQ(traced.back()["volume"], static_cast<double>(c.voice == 0.0f ? 0.0 : c.step / 10.0));
}

// Steps 11 and -1 are stored unchanged and not brought into the range; it is the lookup that makes
// them silent.
INSTANTIATE_TEST_SUITE_P(VolumeTest, VolumeSteps,
                         ::testing::Values(StepCase{"Silent", 0, 0.0f, 0.0f},
                                           StepCase{"One", 1, 0.03f, 0.1f},
                                           StepCase{"TheDefault", 3, 0.09f, 0.3f},
                                           StepCase{"Five", 5, 0.15f, 0.5f},
                                           StepCase{"Full", 10, 0.3f, 1.0f},
                                           StepCase{"AboveTheRangeIsSilent", 11, 0.0f, 0.0f},
                                           StepCase{"BelowTheRangeIsSilent", -1, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two sliders from 0 to 10 in whole steps, each with its label, bound as the settings panel
// will bind them.
class VolumeSlidersTest : public VolumeTest {
  protected:
    // Borrowed pointers into the scene's objects, null until openPanel fills them.
    struct Control {
        engine::Slider* slider;
        engine::TextLabel* label;
        VolumeSliderManager* manager;
    };
    Control musicSlider{};
    Control voiceSlider{};

    // The start value is set before the listener is added, so the manager does not hear of it and
    // its first notification is still to come. The label is set before the listener too, as the
    // notification writes to it.
    template <class Manager>
    Control addSlider(engine::SceneObject& panel, const char* name, float startValue) {
        auto& object = engine->scene().createObject(name, &panel);
        object.transform.size = {600.0f, 60.0f};
        auto& slider = object.addComponent<engine::Slider>();
        slider.maxValue = 10.0f;
        slider.wholeSteps = true;
        slider.setValue(startValue);
        auto& text =
            engine->scene().createObject("VolumeText", &object).addComponent<engine::TextLabel>();
        auto& manager = object.addComponent<Manager>();
        manager.VolumeText = &text;
        // Registered as the base class, where OnValueChanged is declared, so that one call serves
        // both managers.
        slider.valueChanged.addListener<VolumeSliderManager>(&manager,
                                                             &VolumeSliderManager::OnValueChanged);
        return {&slider, &text, &manager};
    }
    void openPanel(float startValue = 0.0f) {
        auto& panel = engine->scene().createObject("SettingsPanel");
        panel.addComponent<engine::Layer>().drawOrder = 20;
        musicSlider = addSlider<VolumeSliderBGMManager>(panel, "BGMSlider", startValue);
        voiceSlider = addSlider<VolumeSliderVoiceManager>(panel, "VoiceSlider", startValue);
        // The managers show their saved step in this frame, which moves the slider and may raise
        // the first notification.
        frames(1);
    }
};

TEST_F(VolumeSlidersTest, AFreshPanelShowsTheStepsAndItsFirstNotificationIsSilent) {
    startAndGreet();
    const std::size_t said = lines().size();
    // The sliders start at 0 and the saved step is 3, so showing it changes the value and uses up
    // the silent first notification.
    openPanel();
    EXPECT_EQ(musicSlider.label->text(), "BGM Volume:3");
    EXPECT_EQ(voiceSlider.label->text(), "Voice Volume:3");
    EXPECT_EQ(voiceSlider.slider->value(), 3.0f);
    EXPECT_FALSE(voiceSlider.manager->Is1st) << "showing the saved step was the first";
    EXPECT_EQ(lines().size(), said);
}

TEST_F(VolumeSlidersTest, MovingTheVoiceSliderStoresAppliesAndPlaysTheCallWord) {
    startAndGreet();
    openPanel();
    // The second notification, so the call word is played, and at the new volume: everything
    // happens within the call, with no frame to wait for.
    voiceSlider.slider->setValue(4.0f);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume"), 4);
    EXPECT_FLOAT_EQ(voicePlayer().volume(), 0.4f);
    EXPECT_EQ(lines().back(), name(AudioKind::Brisko));
    EXPECT_EQ(voiceSlider.label->text(), "Voice Volume:4");
}

TEST_F(VolumeSlidersTest, MovingTheMusicSliderToNothingMutesItWithoutASound) {
    startAndGreet();
    openPanel();
    const std::size_t said = lines().size();
    musicSlider.slider->setValue(0.0f);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::Settings::getInt("BGMVolume", -1), 0);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    EXPECT_EQ(lines().size(), said);
    EXPECT_EQ(musicSlider.label->text(), "BGM Volume:0");
}

TEST_F(VolumeSlidersTest, WhenShowingTheStepRaisesNoNotificationThePlayersFirstMoveIsSilent) {
    startAndGreet();
    // The slider already stands at the saved step 3, so showing it changes nothing and raises no
    // notification.
    openPanel(3.0f);
    EXPECT_TRUE(voiceSlider.manager->Is1st);
    const std::size_t said = lines().size();
    // This is now the first notification. It loses only the call word; the step is stored and
    // shown as usual, and the move to 6 is heard.
    voiceSlider.slider->setValue(5.0f);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume"), 5);
    EXPECT_EQ(voiceSlider.label->text(), "Voice Volume:5");
    EXPECT_EQ(lines().size(), said);
    voiceSlider.slider->setValue(6.0f);
    EXPECT_EQ(lines().size(), said + 1);
}

struct RoundingCase {
    const char* name;
    float value;
    int step;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderRounding : public VolumeSlidersTest,
                       public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(SliderRounding, GoesToTheNearestStepAndAnExactHalfToTheEvenOne) {
    startAndGreet();
    openPanel();
    // Handed to the manager directly, because the slider itself moves in whole steps and would not
    // pass a fraction on.
    voiceSlider.manager->OnValueChanged(GetParam().value);
    EXPECT_EQ(engine::Settings::getInt("VoiceVolume"), GetParam().step);
    EXPECT_EQ(voiceSlider.label->text(), "Voice Volume:" + std::to_string(GetParam().step));
}

// The exact halves show the rule: 2.5 goes down to 2 but 3.5 up to 4, each to the even neighbour.
// The halves are exact in a float, so they are true ties, while 2.49 and 2.51 go to the nearer
// step.
INSTANTIATE_TEST_SUITE_P(VolumeSlidersTest, SliderRounding,
                         ::testing::Values(RoundingCase{"TwoAndAHalfDown", 2.5f, 2},
                                           RoundingCase{"ThreeAndAHalfUp", 3.5f, 4},
                                           RoundingCase{"AHalfToNothing", 0.5f, 0},
                                           RoundingCase{"NineAndAHalfToTen", 9.5f, 10},
                                           RoundingCase{"BelowAHalfDown", 2.49f, 2},
                                           RoundingCase{"AboveAHalfUp", 2.51f, 3},
                                           RoundingCase{"Whole", 7.0f, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without "Main Camera" and "model" in the scene the sliders neither read nor store.
class LoneSliderTest : public testing_support::EngineFixture {};

TEST_F(LoneSliderTest, ASliderWithoutItsOwnerStaysInert) {
    testing_support::TempDir data;
    // Gives the test a settings folder of its own before launch, so that no stored key from
    // elsewhere can answer the hasKey check.
    resetProcessForTests(data.path(), 1);
    auto& object = scene().createObject("BGMSlider");
    auto& slider = object.addComponent<engine::Slider>();
    slider.maxValue = 10.0f;
    auto& text = scene().createObject("VolumeText", &object).addComponent<engine::TextLabel>();
    auto& manager = object.addComponent<VolumeSliderBGMManager>();
    manager.VolumeText = &text;
    slider.valueChanged.addListener<VolumeSliderManager>(&manager,
                                                         &VolumeSliderManager::OnValueChanged);
    engine.launch();
    frames(1);
    // The listener is bound as on the panel, so the notification does arrive; the empty label and
    // the missing key show that the manager ignored it.
    slider.setValue(4.0f);
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(engine::Settings::hasKey("BGMVolume"));
    // Lets go of the folder before data goes out of scope. The checks above are EXPECT and not
    // ASSERT, so a failure among them still gets here.
    resetProcessForTests({}, 1);
}

}  // namespace
