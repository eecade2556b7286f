// The share button on its own: what a press writes, what is planted at the picture's name, and
// captures that fail.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/Files.h"
#include "engine/ui/Widgets.h"
#include "render/OffscreenPainter.h"
#include "render/SdlHandles.h"
#include "render/SdlImageLibrary.h"
#include "scene/ProcessReset.h"
#include "screens/ShareButton.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool isPicture(const fs::path& file) {
    engine::SurfacePtr picture(engine::SdlImageLibrary::get()->Load(file.c_str()));
    return picture && picture->w == 1080 && picture->h == 1920;
}

// A scene of one share button on the headless backend, which draws its pictures off-screen.
class ShareFixture : public ::testing::Test {
  protected:
    testing_support::TempDir work;
    fs::path data = work.path() / "data";
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::Engine> engine;
    engine::Button* button = nullptr;
    brisko::ShareButton* share = nullptr;

    void SetUp() override {
        fs::create_directories(data);
        brisko::resetProcessForTests(data, 7);
        backend.setPainter(std::make_unique<engine::OffscreenPainter>());
    }
    void TearDown() override { engine::Files::setDataFolder({}); }

    void start() {
        engine = std::make_unique<engine::Engine>(backend);
        auto& object = engine->scene().createObject("ShareButton");
        object.transform.size = {130, 130};
        object.addComponent<engine::Image>();
        button = &object.addComponent<engine::Button>();
        share = &object.addComponent<brisko::ShareButton>();
        share->Button = button;
        engine->launch();
        frames(2);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->step();
    }
    fs::path picture() const { return data / share->CaptureFileName; }
    std::size_t routines() { return engine->routines().size(); }
};

// What someone plants at the picture's name while a press waits for its capture, and how to
// tell afterwards that nothing was written through it.
struct Planted {
    const char* name;
    // Plants it at `at`; `outside` is a folder beside the data folder.
    void (*plant)(const fs::path& at, const fs::path& outside);
    // Whether it is still there, untouched, and nothing it leads to was written.
    bool (*untouched)(const fs::path& at, const fs::path& outside);
};
void PrintTo(const Planted& planted, std::ostream* out) {
    *out << planted.name;
}

// A FIFO opened for reading before the capture: a writer that opened it would not wait but
// leave its bytes there to be read.
int& fifoReader() {
    static int fd = -1;
    return fd;
}

const Planted kPlanted[] = {
    {"ALinkToAFileOfThePlayers",
     [](const fs::path& at, const fs::path& outside) {
         std::ofstream(outside / "letter.txt") << "the player's own words";
         fs::create_symlink(outside / "letter.txt", at);
     },
     [](const fs::path& at, const fs::path& outside) {
         return fs::is_symlink(at) &&
                contentsOf(outside / "letter.txt") == "the player's own words";
     }},
    {"ALinkToNowhere",
     [](const fs::path& at, const fs::path& outside) {
         fs::create_symlink(outside / "made.png", at);
     },
     [](const fs::path& at, const fs::path& outside) {
         return fs::is_symlink(at) && !fs::exists(outside / "made.png");
     }},
    {"AFifo",
     [](const fs::path& at, const fs::path&) {
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
         fifoReader() = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
         ASSERT_GE(fifoReader(), 0);
     },
     [](const fs::path& at, const fs::path&) {
         char byte = 0;
         const bool empty = ::read(fifoReader(), &byte, 1) <= 0;
         ::close(fifoReader());
         return fs::is_fifo(fs::symlink_status(at)) && empty;
     }},
    {"AFolderWithAFileInIt",
     [](const fs::path& at, const fs::path&) {
         fs::create_directory(at);
         std::ofstream(at / "kept.txt") << "kept";
     },
     [](const fs::path& at, const fs::path&) { return contentsOf(at / "kept.txt") == "kept"; }},
};

class ShareWhileSomethingIsPlanted : public ShareFixture,
                                     public ::testing::WithParamInterface<Planted> {};

// Planted after the press and before the frame that writes: the moment a picture written by
// name goes wherever the name leads.
TEST_P(ShareWhileSomethingIsPlanted, NothingIsWrittenThroughItAndThePressEndsSayingSo) {
    start();
    const fs::path outside = work.path() / "outside";
    fs::create_directories(outside);
    const std::size_t idle = routines();
    testing_support::LogCapture log;
    button->clicked.invoke();
    GetParam().plant(picture(), outside);
    frames(3);

    EXPECT_TRUE(GetParam().untouched(picture(), outside));
    EXPECT_EQ(routines(), idle) << "the press waits no longer";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(picture().string()), std::string::npos) << log.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Names, ShareWhileSomethingIsPlanted, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareFixture, APressReplacesTheLastPictureWithAPictureOfTheScreen) {
    start();
    std::ofstream(picture()) << "an earlier picture";
    const std::size_t idle = routines();
    button->clicked.invoke();
    // Written in the frame's end, seen by the press in the next.
    frames(2);
    EXPECT_TRUE(isPicture(picture()));
    EXPECT_EQ(routines(), idle);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(data))
        files += entry.path().filename() != "settings.json";
    EXPECT_EQ(files, 1u) << "nothing but the picture is left of the capture";
}

// Keeps every capture pending until the test finishes it, as a writer on a thread of its own.
class SlowWriter : public engine::HeadlessBackend {
  public:
    std::vector<engine::CaptureResult> writing;
    void capture(const std::string&, engine::CaptureResult result) override {
        writing.push_back(result);
    }
};

TEST(ShareWithASlowWriter, APressWaitsForItsOwnCaptureNotForAnOlderPicture) {
    testing_support::TempDir data;
    brisko::resetProcessForTests(data.path(), 7);
    std::ofstream(data.path() / "Brisko.png") << "an earlier picture";
    SlowWriter backend;
    engine::Engine engine(backend);
    auto& object = engine.scene().createObject("ShareButton");
    auto& button = object.addComponent<engine::Button>();
    object.addComponent<brisko::ShareButton>().Button = &button;
    engine.launch();
    engine.step();
    const std::size_t idle = engine.routines().size();

    for (const bool written : {true, false}) {
        button.clicked.invoke();
        for (int frame = 0; frame < 5; ++frame)
            engine.step();
        ASSERT_EQ(backend.writing.size(), 1u);
        EXPECT_EQ(engine.routines().size(), idle + 1) << "still waiting, written " << written;
        backend.writing[0].finish(written);
        backend.writing.clear();
        engine.step();
        EXPECT_EQ(engine.routines().size(), idle) << "written " << written;
    }
    engine::Files::setDataFolder({});
}

// The camera's sign: once the picture is whole in the data folder, a note says where, then goes.
TEST(ShareWithASlowWriter, AWrittenPictureShowsANoteWithItsPlaceForAFewSecondsAFailedOneNone) {
    testing_support::TempDir data;
    brisko::resetProcessForTests(data.path(), 7);
    SlowWriter backend;
    engine::Engine engine(backend);
    auto& object = engine.scene().createObject("ShareButton");
    auto& button = object.addComponent<engine::Button>();
    auto& share = object.addComponent<brisko::ShareButton>();
    share.Button = &button;
    auto& note = engine.scene().createObject("ShareNote");
    share.Note = &note;
    share.NoteText =
        &engine.scene().createObject("ShareNoteText", &note).addComponent<engine::TextLabel>();
    note.setActive(false);
    engine.launch();
    engine.step();
    const auto steps = [&](int count) {
        for (int frame = 0; frame < count; ++frame)
            engine.step();
    };

    button.clicked.invoke();
    steps(3);
    EXPECT_FALSE(note.isActiveSelf()) << "nothing is said before the picture is there";
    backend.writing.at(0).finish(false);
    steps(2);
    EXPECT_FALSE(note.isActiveSelf()) << "a failed picture went nowhere";

    button.clicked.invoke();
    steps(1);
    backend.writing.at(1).finish(true);
    steps(2);
    ASSERT_TRUE(note.isActiveSelf());
    const std::string& said = share.NoteText->text();
    EXPECT_NE(said.find((data.path() / "Brisko.png").string()), std::string::npos) << said;
    steps(60 * 3);
    EXPECT_TRUE(note.isActiveSelf());
    steps(60 * 2);
    EXPECT_FALSE(note.isActiveSelf());
    engine::Files::setDataFolder({});
}

// The browser hands the picture over as a download: the note names what the player finds, not
// the page's own file.
TEST(ShareWithASlowWriter, APictureTheDisplayKeptElsewhereIsNamedAsTheDisplaySays) {
    testing_support::TempDir data;
    brisko::resetProcessForTests(data.path(), 7);
    SlowWriter backend;
    engine::Engine engine(backend);
    auto& object = engine.scene().createObject("ShareButton");
    auto& button = object.addComponent<engine::Button>();
    auto& share = object.addComponent<brisko::ShareButton>();
    share.Button = &button;
    auto& note = engine.scene().createObject("ShareNote");
    share.Note = &note;
    share.NoteText =
        &engine.scene().createObject("ShareNoteText", &note).addComponent<engine::TextLabel>();
    engine.launch();
    engine.step();

    button.clicked.invoke();
    engine.step();
    backend.writing.at(0).keptAs("Brisko.png (downloads)");
    backend.writing.at(0).finish(true);
    engine.step();
    engine.step();
    const std::string& said = share.NoteText->text();
    EXPECT_NE(said.find("Brisko.png (downloads)"), std::string::npos) << said;
    EXPECT_EQ(said.find(data.path().string()), std::string::npos) << said;
    engine::Files::setDataFolder({});
}

struct Unwritable {
    const char* name;
    void (*arrange)(const fs::path& data);  // before the scene starts
    bool full;                              // every file past 512 bytes fails to be written
};
void PrintTo(const Unwritable& unwritable, std::ostream* out) {
    *out << unwritable.name;
}

class ShareWhereNoPictureCanBeWritten : public ShareFixture,
                                        public ::testing::WithParamInterface<Unwritable> {};

// Each waiting press used to stay for the button's life, every one of them a frame's work.
TEST_P(ShareWhereNoPictureCanBeWritten, EachPressEndsAndSaysSoOnce) {
    GetParam().arrange(data);
    start();
    const std::size_t idle = routines();
    testing_support::LogCapture log;
    std::optional<testing_support::FileSizeLimit> full;
    if (GetParam().full)
        full.emplace(512);
    for (int press = 0; press < 3; ++press) {
        button->clicked.invoke();
        frames(1);
    }
    frames(2);
    full.reset();
    EXPECT_EQ(routines(), idle);
    EXPECT_EQ(log.errors().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Folders, ShareWhereNoPictureCanBeWritten,
                         ::testing::Values(
                             // Not even root can make a folder under a plain file.
                             Unwritable{"TheDataFolderIsUnderAPlainFile",
                                        [](const fs::path& data) {
                                            fs::remove_all(data);
                                            std::ofstream(data) << "a plain file";
                                            engine::Files::setDataFolder(data / "brisko");
                                        },
                                        false},
                             Unwritable{"TheDiskIsFull", [](const fs::path&) {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
