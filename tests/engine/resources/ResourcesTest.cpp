// Asset paths, asynchronous loads over frames and templates by path.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Covers asset loading against a real folder holding one text file: asynchronous loads that finish
// over frames, direct text reads, and templates built on demand and copied into the scene. The
// fixture makes the folder, points Resources at it and undoes both at the end. Paths given to
// Resources are relative to that root, while a loader callback receives the file path to open.
class ResourcesTest : public testing_support::EngineFixture {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("brisko-resources-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(root / "Text");
        std::ofstream(root / "Text" / "rules.txt") << "ルール";
        Resources::setAssetsRoot(root);
    }
    void TearDown() override {
        // The root is static state, so it is cleared before the folder it names disappears.
        Resources::setAssetsRoot({});
        std::filesystem::remove_all(root);
    }
};

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesInALaterFrameOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id loadedOn;
    auto request =
        Resources::loadAsync<std::string>("Text/rules.txt", [&](const std::filesystem::path& file) {
            // Written on the worker thread and read by the test only after the request is done, so
            // the two accesses do not overlap.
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

TEST_F(ResourcesTest, AFailedLoadIsDoneWithNoAsset) {
    // A loader reports failure by returning a null pointer. The request still completes, so
    // callers must check the asset as well as isDone.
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
    // The sink writes into a local string by reference, so the previous sink must be back before
    // this test returns.
    auto previous = Log::setSink([&](LogLevel, std::string_view line) { logged = line; });
    EXPECT_EQ(Resources::loadText("Text/none.txt"), std::nullopt);
    Log::setSink(previous);
    EXPECT_NE(logged.find("none.txt"), std::string::npos);
}

TEST_F(ResourcesTest, TemplatesAreBuiltOnceByPathAndCopiedIntoTheScene) {
    int builds = 0;
    // Registering does not build anything yet; the builder runs on the first loadTemplate for this
    // path and creates its objects in the scene it is handed.
    engine.module<TemplateStore>().registerBuilder("Prefabs/Card",
                                                   [&](Scene& templates) -> SceneObject& {
                                                       ++builds;
                                                       auto& card = templates.createObject("Card");
                                                       templates.createObject("Text", &card);
                                                       return card;
                                                   });
    const SceneObject* first = Resources::loadTemplate("Prefabs/Card");
    ASSERT_NE(first, nullptr);
    // The same pointer and a build count of 1 show that the second load reuses the first result.
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Card"), first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(scene().find("Card"), nullptr) << "a template is not part of the running scene";
    auto& panel = scene().createObject("CardsPanel");
    SceneObject& copy = scene().instantiate(*first, &panel);
    // The Text child came along with the copy, so instantiate copies the whole tree and not just
    // the root object.
    EXPECT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(scene().find("Card"), &copy);

    // The missing template is expected to give null, so its log output is silenced for this one
    // call.
    auto previous = Log::setSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Nothing"), nullptr);
    Log::setSink(previous);
}

}  // namespace
