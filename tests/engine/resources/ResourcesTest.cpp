// Asset paths, asynchronous loads over frames and templates by path.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ResourcesTest : public testing_support::EngineFixture {
  protected:
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("brisko-resources-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(root / "Text");
        std::ofstream(root / "Text" / "rules.txt") << "ルール";
        Resources::setAssetsRoot(root);
    }
    void TearDown() override {
        Resources::setAssetsRoot({});
        std::filesystem::remove_all(root);
    }
};

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesInALaterFrameOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id loadedOn;
    auto request =
        Resources::loadAsync<std::string>("Text/rules.txt", [&](const std::filesystem::path& file) {
            loadedOn = std::this_thread::get_id();
            std::ifstream in(file);
            return std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>());
        });
    EXPECT_FALSE(request->isDone()) << "a request is never done when it is made";
    // The headless backend settles loads at a fixed frame so that runs replay exactly.
    engine.step();
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(loadedOn, mainThread) << "the worker thread does the reading";
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(*request->asset(), "ルール");
}

// Asks for a load in the per-frame phase of its first frame.
struct LoadInFrame : Component {
    std::shared_ptr<ResourceRequest<std::string>> request;
    void onFrame() override {
        if (!request)
            request = Resources::loadAsync<std::string>(
                "Text/rules.txt", [](const auto&) { return std::make_shared<std::string>("x"); });
    }
};

// Replays need it: a load asked for mid-frame is done in the next frame even when the worker
// finishes before that frame's dispatcher phase.
TEST_F(ResourcesTest, ADeterministicLoadIsDoneInTheFrameAfterItsRequestNeverInItsOwn) {
    auto& loader = scene().createObject("Loader").addComponent<LoadInFrame>();
    // Gives the worker ample time between the request and the dispatcher phase.
    engine.onPhase(FramePhase::Tweens,
                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    frames(1);
    ASSERT_TRUE(loader.request);
    EXPECT_FALSE(loader.request->isDone()) << "not in the frame of the request";
    frames(1);
    EXPECT_TRUE(loader.request->isDone());
}

TEST_F(ResourcesTest, AFailedLoadIsDoneWithNoAsset) {
    auto request = Resources::loadAsync<std::string>(
        "Text/missing.txt",
        [](const std::filesystem::path&) { return std::shared_ptr<std::string>(); });
    engine.step();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->asset());
}

TEST_F(ResourcesTest, TextAssetsLoadByPathAndAMissingOneIsReported) {
    EXPECT_EQ(Resources::loadText("Text/rules.txt"), "ルール");
    std::string logged;
    auto previous = Log::setSink([&](LogLevel, std::string_view line) { logged = line; });
    EXPECT_EQ(Resources::loadText("Text/none.txt"), std::nullopt);
    Log::setSink(previous);
    EXPECT_NE(logged.find("none.txt"), std::string::npos);
}

// The game names clips without an extension; the file's name is kept byte for byte (the "\u3099"
// is a combining voiced mark, as the clips' names carry it).
TEST_F(ResourcesTest, APathWithoutAnExtensionFindsTheAssetOfThatName) {
    const std::string voiced = "\u3072\u3099";
    std::filesystem::create_directories(root / "Sounds");
    for (const std::string& file :
         std::vector<std::string>{voiced + ".ogg", "Both.wav", "Both.ogg", "Bare", "Bare.ogg"})
        std::ofstream(root / "Sounds" / file) << "x";
    EXPECT_EQ(Resources::pathOf("Sounds/" + voiced), root / "Sounds" / (voiced + ".ogg"));
    EXPECT_EQ(Resources::pathOf("Sounds/Both"), root / "Sounds" / "Both.ogg");
    EXPECT_EQ(Resources::pathOf("Sounds/Bare"), root / "Sounds" / "Bare");
    EXPECT_EQ(Resources::pathOf("Sounds/Both.wav"), root / "Sounds" / "Both.wav");
    EXPECT_EQ(Resources::pathOf("Sounds/None"), root / "Sounds" / "None");
    // The composed form of the name is another name.
    EXPECT_EQ(Resources::pathOf("Sounds/\u3073"), root / "Sounds" / "\u3073");
}

TEST_F(ResourcesTest, TemplatesAreBuiltOnceByPathAndCopiedIntoTheScene) {
    int builds = 0;
    engine.module<TemplateStore>().registerBuilder("Prefabs/Card",
                                                   [&](Scene& templates) -> SceneObject& {
                                                       ++builds;
                                                       auto& card = templates.createObject("Card");
                                                       templates.createObject("Text", &card);
                                                       return card;
                                                   });
    const SceneObject* first = Resources::loadTemplate("Prefabs/Card");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Card"), first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scene().find("Card"), nullptr) << "a template is not part of the running scene";
    auto& panel = scene().createObject("CardsPanel");
    SceneObject& copy = scene().instantiate(*first, &panel);
    EXPECT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(scene().find("Card"), &copy);

    auto previous = Log::setSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Nothing"), nullptr);
    Log::setSink(previous);
}

}  // namespace
