// Name hashes and animation files: what a good file holds, what a bad one gives.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks that Animator::hashOf gives fixed CRC-32 values, that StateMachine turns controller JSON
// into layers, states, transitions and parameters, and that an Animator runs the result. The
// kBrisko text serves twice: it is read from disk to inspect the parsed fields, and later parsed
// in memory and played. Malformed texts go through the same parser while LogLines takes over the
// log sink, so a case sees just its own messages. States are compared by hash throughout, which is
// why the hash values are pinned first. A value above 0x7FFFFFFF wraps to a negative number, as
// 0xCBF43926 does.
TEST(AnimatorHashTest, IsTheCrc32OfTheUtf8BytesAsASignedNumber) {
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"", 0},
        {"123456789", -873187034},  // 0xCBF43926, the check value
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
        {"Idle", 0x7C161A2B},
        {"待機", 0x3021FE89},
    };
    for (const auto& [name, hash] : cases)
        EXPECT_EQ(Animator::hashOf(name), hash) << name;
}

// Collects the log lines of one test.
class LogLines {
  public:
    // The sink holds a pointer to this object, so the object must stay at one address while it is
    // installed. What setSink returns is kept for the destructor to put back.
    LogLines()
        : previous_(Log::setSink(
              [this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}
    // The destructor body runs before the members are destroyed, so the sink is replaced while
    // lines_ still exists. Nested collectors must end in reverse order, which scopes guarantee.
    ~LogLines() { Log::setSink(previous_); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    // Must stay declared before previous_: initialising previous_ installs the sink, and a line
    // logged from then on is appended here.
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

// Idle is the default but stands second, so a parser that just took the first state would be
// noticed. The second layer has neither name, default nor transitions and shows what is filled in
// for them.
constexpr const char* kBrisko = R"({
  "parameters": {"Happy": false, "Talking": true},
  "layers": [
    {
      "name": "Base",
      "default": "Idle",
      "states": [
        {"name": "Jump", "length": 0.5, "pose": {"parts": [{"image": "Images/Body.png"}]}},
        {"name": "Idle", "length": 2, "loop": true, "behaviours": ["Breathing", "Blinking"]}
      ],
      "transitions": [
        {"from": "Jump", "to": "Idle", "exitTime": 1, "duration": 0.25},
        {"from": "*", "to": "Jump", "when": {"Happy": true, "Talking": false}, "duration": 0.1}
      ]
    },
    {"states": [{"name": "Open", "length": 1, "loop": true}]}
  ]
})";

TEST(AnimatorControllerTest, AFileHoldsLayersStatesTransitionsAndParameters) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("brisko-anim-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(file) << kBrisko;
    const auto controller = StateMachine::load(file);
    // Removed ahead of the checks, because a failing ASSERT leaves the function at once and would
    // leave the file behind.
    std::filesystem::remove(file);

    // Vectors of pairs compare in order, so this also requires the parameters to keep the order
    // they have in the file.
    EXPECT_EQ(controller->parameters,
              (std::vector<std::pair<std::string, bool>>{{"Happy", false}, {"Talking", true}}));
    ASSERT_EQ(controller->layers.size(), 2u);
    const AnimatorLayer& base = controller->layers[0];
    EXPECT_EQ(base.name, "Base");
    EXPECT_EQ(base.defaultState, Animator::hashOf("Idle"));
    ASSERT_EQ(base.states.size(), 2u);
    const AnimatorState& jump = base.states[0];
    EXPECT_EQ(jump.hash, Animator::hashOf("Jump"));
    EXPECT_FLOAT_EQ(jump.length, 0.5f);
    // Jump has no "loop" key, so this is the value a state gets when the key is left out.
    EXPECT_FALSE(jump.loop);
    EXPECT_EQ(jump.pose["parts"][0]["image"], "Images/Body.png") << "poses are kept as they are";
    EXPECT_TRUE(base.states[1].loop);
    EXPECT_TRUE(jump.behaviours.empty());
    EXPECT_EQ(base.states[1].behaviours, (std::vector<std::string>{"Breathing", "Blinking"}))
        << "the behaviours the asset binds, by name, for the builder of the animator";

    ASSERT_EQ(base.transitions.size(), 2u);
    const AnimatorTransition& back = base.transitions[0];
    EXPECT_EQ(back.from, Animator::hashOf("Jump"));
    EXPECT_EQ(back.to, Animator::hashOf("Idle"));
    // exitTime is optional, and an empty optional is unequal to any number, so this checks both
    // that it is present and that it is 1.
    EXPECT_EQ(back.exitTime, 1.0f);
    EXPECT_FLOAT_EQ(back.duration, 0.25f);
    const AnimatorTransition& any = base.transitions[1];
    // A "from" of "*" is stored as no source state at all, not as the hash of "*".
    EXPECT_FALSE(any.from.has_value());
    ASSERT_EQ(any.conditions.size(), 2u);
    EXPECT_EQ(any.conditions[0].parameter, "Happy");
    // equals holds the value the parameter must have: true for Happy, false for Talking. A false
    // condition is therefore a demand of its own and not an absent one.
    EXPECT_TRUE(any.conditions[0].equals);
    EXPECT_FALSE(any.conditions[1].equals);
    EXPECT_FALSE(any.exitTime.has_value());

    EXPECT_EQ(controller->layers[1].defaultState, Animator::hashOf("Open"))
        << "without a default the first state is it";
}

TEST(AnimatorControllerTest, AMalformedFileGivesOneLineNamingTheFaultAndAnEmptyController) {
    // Builds a file that is valid up to the spliced text: one parameter, Happy, and the states
    // Idle and Jump. The text lands after the states array inside the layer object, so it must
    // begin with a comma.
    const auto layer = [](std::string inside) {
        return R"({"parameters": {"Happy": false}, "layers": [{"states": [)"
               R"({"name": "Idle", "length": 1}, {"name": "Jump", "length": 0.5}])" +
               inside + "}]}";
    };
    // Each pair is a file's text and a fragment its log line must contain. Where a position such
    // as layers[0].states[0] is part of the fragment, the place of the fault is checked as well as
    // its kind.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"layers": [)", "parse error"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({"states": []})", "\"layers\""},
        {R"({"parameters": {"Happy": 1}, "layers": []})", "parameters.Happy"},
        {R"({"layers": [{"states": []}]})", "layers[0]: needs a non-empty \"states\""},
        {R"({"layers": [{"states": [{"name": "Idle", "length": -1}]}]})",
         "layers[0].states[0]: \"length\" must be a positive"},
        {R"({"layers": [{"states": [{"name": "Idle", "length": "long"}]}]})", "wrong type"},
        {R"({"layers": [{"states": [{"name": "*", "length": 1}]}]})", "other than"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "behaviours": "Sleep"}]}]})",
         "states[0]: \"behaviours\" must be an array of names"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1, "behaviours": [""]}]}]})",
         "\"behaviours\" must be an array of names"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]}]})",
         "states[1]: \"A\" has the name"},
        {layer(R"(, "default": "Run")"), "names no state of this layer: \"Run\""},
        {layer(R"(, "transitions": [{"from": "Jump", "to": "Fall", "exitTime": 1}])"),
         "transitions[0]: \"to\" names no state"},
        {layer(R"(, "transitions": [{"to": "Idle", "exitTime": 1}])"), "needs \"from\""},
        {layer(R"(, "transitions": [{"from": "*", "to": "Jump", "when": {"Sad": true}}])"),
         "\"Sad\" is not a parameter"},
        {layer(R"(, "transitions": [{"from": "Jump", "to": "Idle"}])"),
         "needs an \"exitTime\" or a \"when\""},
        {layer(
             R"(, "transitions": [{"from": "Jump", "to": "Idle", "exitTime": 1, "duration": -2}])"),
         "\"duration\" must be a non-negative"},
    };
    for (const auto& [text, fault] : cases) {
        // A new collector for each case, so the count below starts from zero.
        LogLines log;
        const auto controller = StateMachine::parse(text, "Animations/Brisko.json");
        EXPECT_TRUE(controller->layers.empty()) << text;
        EXPECT_TRUE(controller->parameters.empty()) << text;
        // Stops the test on an empty log, since the next lines index the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("Animations/Brisko.json"), std::string::npos);
        EXPECT_NE(log.lines()[0].find(fault), std::string::npos) << log.lines()[0];
    }
    LogLines log;
    // The result is dereferenced without a check: an unreadable file also gives an empty
    // controller, not a null one.
    EXPECT_TRUE(StateMachine::load("/nonexistent/Brisko.json")->layers.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("/nonexistent/Brisko.json"), std::string::npos);
}

using LoadedAnimatorTest = testing_support::EngineFixture;

TEST_F(LoadedAnimatorTest, ALoadedControllerRunsItsTransitions) {
    auto& animator = scene().createObject("Brisko").addComponent<Animator>();
    animator.setController(StateMachine::parse(kBrisko, "Brisko.json"));
    EXPECT_TRUE(animator.getBool("Talking")) << "parameters start at their defaults";
    // The transition to Jump needs Happy true and Talking false. Both defaults are the opposite,
    // so both have to be changed before it can fire.
    animator.setBool("Talking", false);
    animator.setBool("Happy", true);
    frames(1);
    // The 0.1 s fade has only begun after one frame, yet the current state is already the one
    // being faded to.
    EXPECT_EQ(animator.currentStateHash(), Animator::hashOf("Jump"));
    // The transition from "*" would otherwise still have its conditions met once Idle is reached.
    animator.setBool("Happy", false);
    frames(30);  // the jump's 0.5 s count from the start of its fade in
    EXPECT_EQ(animator.currentStateHash(), Animator::hashOf("Idle"));
    // The fade back to Idle lasts 0.25 s, or 15 frames at 60 a second, so it is still running when
    // Idle has just become current.
    EXPECT_TRUE(animator.isInTransition());
}

}  // namespace
