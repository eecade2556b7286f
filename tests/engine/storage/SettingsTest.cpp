// Tests of the stored settings: typed round trips, crash leftovers, corrupt files, failed saves.
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "StorageTestSupport.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Files.h"
#include "support/RenameWatch.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using storagetest::contains;
using storagetest::describe;
using storagetest::FailingCall;
using storagetest::HostileFile;
using storagetest::ReadFailure;
using storagetest::readRaw;
using storagetest::TempFolder;
using storagetest::writeRaw;
using testing_support::LogCapture;
using testing_support::RenameWatch;
using Json = nlohmann::ordered_json;

// Each test gets an empty data folder and a store that has not loaded yet.
class SettingsTest : public ::testing::Test {
  protected:
    // The store is static and outlives each test, so it is pointed at the new folder and made to
    // forget what an earlier test loaded.
    SettingsTest() { useDataFolder(folder_.path()); }
    ~SettingsTest() override {
        // Runs while folder_ and log_ still exist, so the store and the folder override have let
        // go of this test before its folder object is destroyed.
        Settings::resetForTests();
        Files::setDataFolder({});
    }

    // Tests also call this halfway to move to another folder. data_ changes with it, so file(),
    // temporary() and asideFiles() look in the new place, and the reset makes the next call load
    // from there.
    void useDataFolder(const fs::path& data) {
        data_ = data;
        Files::setDataFolder(data_);
        Settings::resetForTests();
    }
    // Drops memory, so what the next call sees comes from disk.
    static void reload() { Settings::resetForTests(); }

    fs::path file() const { return data_ / "settings.json"; }
    fs::path temporary() const { return data_ / "settings.json.tmp"; }
    // A torn or invalid file makes parse throw, which fails the test. The ordered JSON type keeps
    // the keys in file order, so comparing two documents also compares that order.
    Json onDisk() const { return Json::parse(readRaw(file())); }

    // Finds the copies of bad settings files by the prefix they are renamed to. The data folder
    // has to exist, as directory_iterator throws otherwise.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data_)) {
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder_;
    fs::path data_;
    LogCapture log_;
};

bool sameFloat(float a, float b) {
    // Compares the bits, because == takes -0.0f and 0.0f for equal and would hide a lost sign.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(SettingsTest, ValuesOfEachTypeSurviveAReload) {
    const int ints[] = {0, -7, 1234567, std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max()};
    const float floats[] = {
        0.1f,
        1.0f / 3.0f,
        std::nextafter(1.0f, 2.0f),
        3.0f,  // whole: must still read back as a float, not an int
        -0.0f,
        1e20f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::denorm_min(),
        // Its shortest decimal form, read as a double, rounds to the neighbouring float.
        0x1.5c87fap-84f,
    };
    // The string with a NUL needs its s suffix, or it would end before " inside" and test nothing.
    // The others check escaping and multi-byte characters.
    const std::string strings[] = {
        "",
        "日本語のテキスト、カードゲーム",
        "quote \" backslash \\ newline \n tab \t",
        "nul \0 inside"s,
        "emoji 🂡 and é",
    };

    // Keys are built from the index, such as int0 to int4, so each value has its own key and a
    // mix-up between two of them shows.
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        Settings::setInt("int" + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        Settings::setFloat("float" + std::to_string(i), floats[i]);
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        Settings::setString("string" + std::to_string(i), strings[i]);
    }
    reload();

    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // 99 is none of the stored values, so a key that was lost, or saved with the wrong type,
        // cannot pass by way of the fallback.
        EXPECT_EQ(Settings::getInt("int" + std::to_string(i), 99), ints[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = Settings::getFloat("float" + std::to_string(i), 99.0f);
        // Printed as hexfloat on failure, since two neighbouring floats can look the same in short
        // decimal form.
        EXPECT_TRUE(sameFloat(read, floats[i])) << std::hexfloat << floats[i] << " read " << read;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(Settings::getString("string" + std::to_string(i), "x"), strings[i]) << i;
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsTest, FileHoldsTypedJsonAndPlainUtf8) {
    Settings::setInt("count", 3);
    Settings::setFloat("volume", 3.0f);
    Settings::setString("name", "日本語");

    const Json disk = onDisk();
    EXPECT_TRUE(disk.at("count").is_number_integer());
    // A whole float has to be written with its fraction, as 3.0. Written as 3 it would come back
    // from the file as an integer.
    EXPECT_TRUE(disk.at("volume").is_number_float());
    EXPECT_TRUE(disk.at("name").is_string());
    EXPECT_TRUE(contains(readRaw(file()), "\"日本語\""));
}

TEST_F(SettingsTest, AllValuesReadBackInTheFilesOrder) {
    Settings::setInt("count", 3);
    Settings::setString("name", "x");
    Settings::setInt("count", 4);
    // Setting count again changes its value in place: it stays ahead of name instead of moving to
    // the end.
    EXPECT_EQ(Settings::values().dump(), R"({"count":4,"name":"x"})");
    Settings::deleteKey("count");
    EXPECT_EQ(Settings::values().dump(), R"({"name":"x"})");
}

TEST_F(SettingsTest, MissingAndMistypedKeysGiveTheFallback) {
    writeRaw(file(), R"({
        "int": 5, "negative": -3, "float": 2.5, "text": "hello", "wholeFloat": 5.0,
        "tooBigForInt": 10000000000, "tooBigForFloat": 1e300, "flag": true, "list": [1],
        "nothing": null, "table": {"a": 1}
    })");
    // Says which getter a case calls; the same key is tried with several, as "float" is wrong for
    // both getInt and getString.
    enum class Getter { Int, Float, String };
    struct Case {
        const char* key;
        Getter getter;
    };
    // getInt takes no float, not even the whole 5.0, and no number outside the range of int.
    // getFloat takes no number beyond the range of float, such as 1e300. Booleans, lists, null and
    // tables match no getter.
    const Case cases[] = {
        {"missing", Getter::Int},          {"missing", Getter::Float},
        {"missing", Getter::String},       {"float", Getter::Int},
        {"wholeFloat", Getter::Int},       {"text", Getter::Int},
        {"tooBigForInt", Getter::Int},     {"text", Getter::Float},
        {"tooBigForFloat", Getter::Float}, {"int", Getter::String},
        {"float", Getter::String},         {"flag", Getter::Int},
        {"flag", Getter::String},          {"list", Getter::Float},
        {"nothing", Getter::String},       {"table", Getter::Int},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        switch (c.getter) {
            case Getter::Int:
                // None of the fallbacks used here occurs in the file, so getting one back proves
                // that the stored value was passed over.
                EXPECT_EQ(Settings::getInt(c.key, -12345), -12345);
                break;
            case Getter::Float:
                EXPECT_EQ(Settings::getFloat(c.key, -0.5f), -0.5f);
                break;
            case Getter::String:
                EXPECT_EQ(Settings::getString(c.key, "fallback"), "fallback");
                break;
        }
    }
    // The same file read with the right types, so the fallbacks above are not a failed load.
    EXPECT_EQ(Settings::getInt("int"), 5);
    EXPECT_EQ(Settings::getInt("negative"), -3);
    EXPECT_EQ(Settings::getFloat("float"), 2.5f);
    EXPECT_EQ(Settings::getFloat("wholeFloat"), 5.0f);
    // A whole number is a number for a fractional value too.
    EXPECT_EQ(Settings::getFloat("int"), 5.0f);
    EXPECT_EQ(Settings::getFloat("negative"), -3.0f);
    // 10000000000 is too big for an int but well within the range of a float, so the key that
    // failed getInt above is readable here.
    EXPECT_EQ(Settings::getFloat("tooBigForInt"), 1e10f);
    EXPECT_EQ(Settings::getString("text"), "hello");
    // hasKey asks only whether the key is present, so it is true even for a boolean that no getter
    // can return.
    EXPECT_TRUE(Settings::hasKey("flag"));
    EXPECT_FALSE(Settings::hasKey("missing"));
    EXPECT_TRUE(log_.lines().empty());
}

// JSON numbers compare by value, so 1 equals 1.0 and 0.0 equals -0.0. A store that skips unchanged
// values by that comparison alone would never write these changes.
TEST_F(SettingsTest, ChangingOnlyTypeOrSignIsStillSaved) {
    struct Case {
        const char* name;
        const char* before;
        std::function<void()> change;
        std::function<bool()> holdsChange;
    };
    const Case cases[] = {
        {"int 1 becomes float 1.0", R"({"k": 1})", [] { Settings::setFloat("k", 1.0f); },
         [] {
             // getFloat also accepts an integer and would return 1.0f for the old value 1, so the
             // stored type has to be checked as well.
             return Settings::getFloat("k", 7.0f) == 1.0f &&
                    Settings::values()["k"].is_number_float();
         }},
        {"float 2.0 becomes int 2", R"({"k": 2.0})", [] { Settings::setInt("k", 2); },
         [] { return Settings::getInt("k", 7) == 2; }},
        {"0.0 becomes -0.0", R"({"k": 0.0})", [] { Settings::setFloat("k", -0.0f); },
         [] { return std::signbit(Settings::getFloat("k", 7.0f)); }},
        {"string \"5\" becomes int 5", R"({"k": "5"})", [] { Settings::setInt("k", 5); },
         [] { return Settings::getInt("k", 7) == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(file(), c.before);
        // The first reload makes the store take in the case's starting text; the second drops the
        // changed memory, so that only a change that was really saved can be seen.
        reload();
        c.change();
        reload();
        EXPECT_TRUE(c.holdsChange());
    }
}

TEST_F(SettingsTest, DeletedKeyIsGoneFromDisk) {
    Settings::setInt("keep", 1);
    Settings::setString("drop", "x");
    Settings::deleteKey("drop");
    // Deleting a key that was never there must do no harm to the others.
    Settings::deleteKey("never-set");
    reload();

    EXPECT_FALSE(Settings::hasKey("drop"));
    EXPECT_EQ(Settings::getString("drop", "gone"), "gone");
    EXPECT_EQ(Settings::getInt("keep"), 1);
    EXPECT_FALSE(onDisk().contains("drop"));
}

TEST_F(SettingsTest, EverySetIsCompleteOnDiskAtOnce) {
    // The data folder does not exist yet: reading must not create it, the first write must.
    useDataFolder(folder_.path() / "not" / "yet");
    EXPECT_EQ(Settings::getInt("round"), 0);
    // The getInt above went through a full load and found nothing, and still made no folder.
    EXPECT_FALSE(fs::exists(data_));

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Settings::setInt("round", round);
        Settings::setString("last", "round " + std::to_string(round));
        // Read from disk after each round without a reload or flush: with no engine running, a set
        // has finished its save when it returns.
        const Json disk = onDisk();
        EXPECT_EQ(disk.at("round"), round);
        EXPECT_EQ(disk.at("last"), "round " + std::to_string(round));
        EXPECT_FALSE(fs::exists(temporary()));
    }
}

TEST_F(SettingsTest, LeftoverTemporaryFromACrashIsIgnoredAndRemoved) {
    // Holding the lock is what makes the leftovers this run's own, so that loading may delete
    // them.
    const DataFolderLock lock = DataFolderLock::take(data_);
    // Cut short, complete, empty and binary. The complete one matters most: it would parse, but it
    // was never renamed into place, so it does not count as saved.
    const std::string leftovers[] = {
        R"({"volume": 0.9, "name": "newer but never put in pla)",
        R"({"volume": 0.9, "name": "complete but never renamed"})",
        "",
        "\x00\x01garbage\xff"s,
    };
    for (const std::string& leftover : leftovers) {
        SCOPED_TRACE(leftover);
        writeRaw(file(), R"({"volume": 0.25, "name": "good"})");
        writeRaw(temporary(), leftover);
        reload();

        // The file says 0.25 and the leftovers 0.9, so a value taken from the temporary would show
        // at once.
        EXPECT_EQ(Settings::getFloat("volume"), 0.25f);
        EXPECT_EQ(Settings::getString("name"), "good");
        // Nothing was set in this round, so it is the load and not a save that removed the
        // temporary.
        EXPECT_FALSE(fs::exists(temporary()));
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_TRUE(log_.errors().empty());
    }
}

// Without the lock the load passes over the temporary in silence, and the save then fails on it:
// the file stays at 0.25, the temporary keeps its bytes, and the new 0.5 lives in memory only.
TEST_F(SettingsTest, ATemporaryIsLeftAloneWithoutTheFoldersLock) {
    // Another copy's save, half written: not this run's to delete, nor to read.
    writeRaw(file(), R"({"volume": 0.25})");
    writeRaw(temporary(), R"({"volume": 0.9, "na)");
    reload();

    EXPECT_EQ(Settings::getFloat("volume"), 0.25f);
    EXPECT_EQ(readRaw(temporary()), R"({"volume": 0.9, "na)");
    Settings::setFloat("volume", 0.5f);
    EXPECT_EQ(readRaw(temporary()), R"({"volume": 0.9, "na)");
    EXPECT_EQ(onDisk().at("volume"), 0.25) << "the failed save kept the old file";
    EXPECT_EQ(Settings::getFloat("volume"), 0.5f);
    // The one error comes from the failed save and names the temporary that was in the way.
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(contains(log_.errors()[0], temporary().string())) << log_.errors()[0];
}

// Ways of changing settings.json behind the running game's back.
struct HandEdit {
    const char* name;
    // Replaces the contents of the settings file with `text`, in the manner the case's name
    // describes.
    void (*apply)(const fs::path& file, const std::string& text);
};

// GoogleTest finds this overload by argument lookup and prints the name; otherwise a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const HandEdit& edit, std::ostream* out) {
    *out << edit.name;
}

const HandEdit kHandEdits[] = {
    // Rewritten in place: the same inode, another size.
    {"InPlace", [](const fs::path& file, const std::string& text) { writeRaw(file, text); }},
    // Saved beside and renamed over it, as most editors do: another inode, the same size and
    // modification time as the file it replaces.
    {"RenamedOverWithTheOldSizeAndTime",
     [](const fs::path& file, const std::string& text) {
         // Padding can only lengthen the text, so the edit may not be larger than the file it
         // replaces. A failure here returns from this lambda only, not from the test.
         ASSERT_LE(text.size(), fs::file_size(file));
         std::string padded = text;
         // Spaces after the closing brace are valid JSON whitespace, so the padded text still
         // parses to the same document.
         padded.resize(fs::file_size(file), ' ');
         const fs::path beside = file.string() + ".edit";
         writeRaw(beside, padded);
         // With size and time copied, a check of those two alone would miss the edit and overwrite
         // it. The file put in place is a different one, and that has to be noticed.
         fs::last_write_time(beside, fs::last_write_time(file));
         fs::rename(beside, file);
     }},
};

class HandEditedSettings : public SettingsTest, public ::testing::WithParamInterface<HandEdit> {};

// The store has to notice that the file is no longer the one it wrote, and merge: it takes the
// file's values and puts only the changes not yet saved on top.
TEST_P(HandEditedSettings, KeepTheirValuesUnderTheKeysThisRunChanged) {
    Settings::setInt("KEY_LEVEL", 4);
    Settings::setInt("KEY_WIN_COUNT", 1);
    Settings::setString("name", "game");
    Settings::setInt("gone", 1);
    EXPECT_TRUE(log_.lines().empty()) << "the game's own saves are not edits";

    GetParam().apply(file(),
                     R"({"KEY_LEVEL":40,"KEY_WIN_COUNT":1,"name":"hand","gone":1,"added":true})");
    // The first save after the edit, and so the one that finds it. KEY_LEVEL was set by this run
    // too, but that 4 was saved long before, so the hand-written 40 wins; only KEY_WIN_COUNT is
    // pending and becomes 2.
    Settings::setInt("KEY_WIN_COUNT", 2);
    Settings::deleteKey("gone");

    const Json disk = onDisk();
    EXPECT_EQ(disk.at("KEY_LEVEL"), 40);
    EXPECT_EQ(disk.at("KEY_WIN_COUNT"), 2);
    EXPECT_EQ(disk.at("name"), "hand");
    // No getter reads a boolean, yet a key that the edit added has to survive the merge.
    EXPECT_EQ(disk.at("added"), true);
    EXPECT_FALSE(disk.contains("gone"));
    EXPECT_EQ(Settings::getInt("KEY_LEVEL"), 40) << "memory follows the file";
    ASSERT_EQ(log_.at(LogLevel::Info).size(), 1u) << "one line, at the first save after it";
    // The message names the key whose value was kept against the file.
    EXPECT_TRUE(contains(log_.at(LogLevel::Info)[0], "KEY_WIN_COUNT"))
        << log_.at(LogLevel::Info)[0];
    EXPECT_TRUE(log_.errors().empty());

    // Once taken in, the file is this run's again.
    Settings::setString("name", "game again");
    // No edit has come since the last save, so the run's value now replaces the hand-written
    // "hand".
    EXPECT_EQ(onDisk().at("name"), "game again");
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 40);
    EXPECT_EQ(log_.at(LogLevel::Info).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, HandEditedSettings, ::testing::ValuesIn(kHandEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ASettingsFileRemovedWhileTheGameRunsKeepsOnlyThisRunsChanges) {
    Settings::setInt("KEY_LEVEL", 4);
    Settings::setInt("KEY_WIN_COUNT", 1);
    fs::remove(file());
    Settings::setInt("KEY_WIN_COUNT", 2);
    // A removed file counts as an edit that took every key away. KEY_LEVEL was already saved and
    // goes with it; the pending KEY_WIN_COUNT starts a new file.
    EXPECT_EQ(onDisk(), Json::parse(R"({"KEY_WIN_COUNT": 2})"));
    EXPECT_EQ(log_.at(LogLevel::Info).size(), 1u);
}

TEST_F(SettingsTest, ASettingsFileEditedIntoBadContentIsMovedAsideAndTheRunsValuesSaved) {
    Settings::setInt("KEY_LEVEL", 4);
    Settings::setInt("KEY_WIN_COUNT", 1);
    writeRaw(file(), R"({"KEY_LEVEL": 40, "KEY_WIN)");
    Settings::setInt("KEY_WIN_COUNT", 2);

    // Text cut off in the middle cannot be merged, so all of the run's values are saved: KEY_LEVEL
    // is 4 again, not the 40 that can still be made out in the broken text.
    EXPECT_EQ(onDisk(), Json::parse(R"({"KEY_LEVEL": 4, "KEY_WIN_COUNT": 2})"));
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The edit is not thrown away. Its exact bytes stay in the folder under the new name, and the
    // error tells where.
    EXPECT_EQ(readRaw(aside[0]), R"({"KEY_LEVEL": 40, "KEY_WIN)");
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(contains(log_.errors()[0], aside[0].string())) << log_.errors()[0];
}

TEST_F(SettingsTest, CorruptFileIsMovedAsideAndTheGameStartsOnDefaults) {
    // Valid JSON is not enough: a list or a bare string is refused because settings must be an
    // object. Text after the closing brace is refused too, even behind a NUL, where a C string
    // would end.
    const std::string contents[] = {
        "\x89PNG\r\n\x1a\n\0\0\xff garbage"s,
        R"({"volume": 0.5, "name": "trunc)",
        R"([1, 2, 3])",
        "",
        R"("just a string")",
        R"({"volume": 0.5} trailing)",
        "{\"volume\": 0.5}\0{\"name\": \"after a NUL byte\"}"s,
    };
    for (const std::string& bad : contents) {
        SCOPED_TRACE(testing::PrintToString(bad));
        // A folder of its own for each case, so the count of moved files starts at none.
        TempFolder data;
        useDataFolder(data.path());
        log_.clear();
        writeRaw(file(), bad);

        // The first read is what loads the file, finds it bad and moves it aside. The file's 0.5
        // is not used, although two of the contents begin with a complete object.
        EXPECT_EQ(Settings::getFloat("volume", 0.75f), 0.75f);
        EXPECT_FALSE(Settings::hasKey("name"));

        const std::vector<fs::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readRaw(aside[0]), bad);
        // Moved, not copied: the name stays free until the next save writes a good file there.
        EXPECT_FALSE(fs::exists(file()));
        ASSERT_EQ(log_.errors().size(), 1u);
        EXPECT_TRUE(contains(log_.errors()[0], file().string()));
        EXPECT_TRUE(contains(log_.errors()[0], aside[0].string()));

        Settings::setFloat("volume", 0.5f);
        EXPECT_TRUE(onDisk().is_object());
        reload();
        EXPECT_EQ(Settings::getFloat("volume"), 0.5f);
        EXPECT_EQ(readRaw(aside[0]), bad);
        // Still the one error from the first load. The reload found a good file and had nothing to
        // report.
        EXPECT_EQ(log_.errors().size(), 1u);
    }
}

TEST_F(SettingsTest, CorruptFileNeverReplacesAnEarlierOne) {
    // Earlier corrupt copies named for this second and the next few, so a clash is certain.
    std::set<fs::path> earlier;
    const std::time_t now = std::time(nullptr);
    // The copies are named by local time to the second. Taking the stamps of now to now + 4 keeps
    // the clash certain even if the clock moves on a few seconds before the load below.
    for (int ahead = 0; ahead < 5; ++ahead) {
        const std::time_t when = now + ahead;
        std::tm local{};
        localtime_r(&when, &local);
        char stamp[32];
        // The stamp has 8 digits, a dash and 6 digits, so its 15 characters and the terminator fit
        // the buffer easily.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const fs::path name = file().string() + ".corrupt-" + stamp;
        writeRaw(name, "earlier");
        earlier.insert(name);
    }
    writeRaw(file(), "not json");

    // This read loads the bad file and has to find a free name for it among those already taken.
    EXPECT_EQ(Settings::getInt("any", 4), 4);

    int fresh = 0;
    for (const fs::path& path : asideFiles()) {
        if (earlier.count(path) != 0) {
            EXPECT_EQ(readRaw(path), "earlier") << path;
        } else {
            EXPECT_EQ(readRaw(path), "not json") << path;
            ++fresh;
        }
    }
    // Exactly one copy that was not planted, holding the new bad text; the five earlier ones kept
    // their bytes.
    EXPECT_EQ(fresh, 1);
}

TEST_F(SettingsTest, ValuesOfUnknownTypeAreKeptOnSave) {
    const Json original = Json::parse(R"({
        "zeta": true, "list": [1, "two", null, {"x": [3.5]}], "nothing": null,
        "table": {"b": 1, "a": {"deep": false}}, "count": 1
    })");
    writeRaw(file(), original.dump());

    // A boolean gives the fallback, but asking for it must not drop or convert the stored value.
    EXPECT_EQ(Settings::getInt("zeta", 8), 8);
    Settings::setInt("count", 2);
    Settings::setString("added", "new");

    Json expected = original;
    // Assigning to an existing key leaves it in its place, and a new key goes to the end; the
    // store has to do the same.
    expected["count"] = 2;
    expected["added"] = "new";
    // Compared as ordered JSON, so keys also keep the order the file had.
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(SettingsTest, ValuesJsonCannotHoldAreRefusedWithOneWarning) {
    Settings::setFloat("volume", 0.5f);
    Settings::setString("name", "good");

    // Fifteen refused calls, six for volume and nine for name, may produce only two warnings, one
    // for each key. A game that sets a bad value every frame must not flood the log.
    for (int frame = 0; frame < 3; ++frame) {
        Settings::setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        Settings::setFloat("volume", std::numeric_limits<float>::infinity());
        // JSON text has to be UTF-8, and each of these breaks it differently: a byte that never
        // occurs in it, a character coded in more bytes than needed, and half of a surrogate pair.
        Settings::setString("name", "\xff lone byte");
        Settings::setString("name", "\xc0\xaf overlong");
        Settings::setString("name", "\xed\xa0\x80 surrogate");
    }
    EXPECT_EQ(log_.at(LogLevel::Warning).size(), 2u);
    // A refused value leaves the earlier one in place, in memory here and on disk after the reload
    // below.
    EXPECT_EQ(Settings::getFloat("volume"), 0.5f);
    EXPECT_EQ(Settings::getString("name"), "good");

    reload();
    EXPECT_EQ(Settings::getFloat("volume"), 0.5f);
    EXPECT_EQ(Settings::getString("name"), "good");
    EXPECT_TRUE(log_.errors().empty());
}

// Setting every frame into a folder that cannot be written: one report, the game keeps the value.
void expectFailedSavesReportedOnce(const LogCapture& log) {
    // Ten sets and the delete after them all fail to reach the disk, and still only one error may
    // be logged.
    for (int frame = 1; frame <= 5; ++frame) {
        Settings::setInt("frame", frame);
        Settings::setFloat("volume", 0.1f * static_cast<float>(frame));
    }
    Settings::deleteKey("name");
    EXPECT_EQ(Settings::getInt("frame"), 5);
    // Computed with the same float expression as in the loop, so the comparison can be exact.
    EXPECT_EQ(Settings::getFloat("volume"), 0.1f * 5.0f);
    EXPECT_FALSE(Settings::hasKey("name"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(contains(log.errors()[0], "settings.json")) << log.errors()[0];
}

TEST_F(SettingsTest, SaveIntoAPathThroughAFileFailsSafely) {
    writeRaw(folder_.path() / "blocker", "x");
    // The data folder's parent is a regular file, so the folder cannot be made and each save
    // fails.
    useDataFolder(folder_.path() / "blocker" / "data");
    expectFailedSavesReportedOnce(log_);

    // Once the folder can be made, even repeating an unchanged value saves what memory holds.
    fs::remove(folder_.path() / "blocker");
    // Memory already holds 5, so a shortcut for unchanged values would skip this save. After a
    // failed save the store has to write anyway, and volume from the earlier failures gets to disk
    // with it.
    Settings::setInt("frame", 5);
    const Json disk = onDisk();
    EXPECT_EQ(disk.at("frame"), 5);
    // 0.1f * 5.0f rounds to exactly 0.5 as a float, so comparing with the double 0.5 holds.
    EXPECT_EQ(disk.at("volume"), 0.5);
}

TEST_F(SettingsTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions";
    }
    const std::string old = R"({"frame": 0, "name": "old"})";
    writeRaw(file(), old);
    // Read and execute let the store list the folder and open the file, while creating a temporary
    // or renaming in it is refused.
    fs::permissions(data_, fs::perms::owner_read | fs::perms::owner_exec);

    expectFailedSavesReportedOnce(log_);
    EXPECT_EQ(readRaw(file()), old);
    EXPECT_FALSE(fs::exists(temporary()));

    reload();
    // The helper deleted name in memory only, so the next load brings it back from the untouched
    // file.
    EXPECT_EQ(Settings::getString("name"), "old");
}

class HostileSettingsFiles : public SettingsTest,
                             public ::testing::WithParamInterface<HostileFile> {};

// Whatever hostileFiles puts at the settings name, a read must return, play on defaults and rename
// the thing as it is; a new file can then be saved at the freed name.
TEST_P(HostileSettingsFiles, AreMovedAsideWholeAndTheGamePlaysOnDefaults) {
    GetParam().make(file());
    // Taken before the first read. The same description is expected of the moved file, right after
    // the move and again after a later save and reload.
    const std::string before = describe(file());

    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 1);
    const std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(describe(aside[0]), before);
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(contains(log_.errors()[0], file().string())) << log_.errors()[0];
    EXPECT_TRUE(contains(log_.errors()[0], aside[0].string())) << log_.errors()[0];

    Settings::setInt("KEY_LEVEL", 2);
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 2);
    reload();
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 2);
    EXPECT_EQ(describe(aside[0]), before);
    EXPECT_EQ(log_.errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, HostileSettingsFiles,
                         ::testing::ValuesIn(storagetest::hostileFiles()),
                         storagetest::hostileFileName);

TEST_F(SettingsTest, AFileAtTheLimitsIsReadAndKept) {
    // 64 levels deep and, padded, exactly as large as a document may be.
    std::string text = R"({"KEY_LEVEL": 9, "deep": )" + storagetest::nestedObjects(63) + "}";
    // Resizing pads with spaces up to the limit, which JSON allows after the object. It also means
    // that a single further byte would make the file too large.
    text.resize(Files::kDocumentLimit, ' ');
    writeRaw(file(), text);

    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 9);
    Settings::setInt("KEY_LEVEL", 10);
    reload();
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 10);
    // The 63 inner levels, with the outer object the sixty-fourth, have passed through a load, a
    // save and another load unchanged.
    EXPECT_EQ(onDisk().at("deep"), Json::parse(storagetest::nestedObjects(63)));
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(log_.errors().empty());
}

class UnreadableSettingsFiles : public SettingsTest,
                                public ::testing::WithParamInterface<ReadFailure> {};

// When the file cannot be read, its values are unknown, and saving would replace them with
// defaults. The store therefore plays on in memory for the whole run, reports once and touches
// nothing on disk.
TEST_P(UnreadableSettingsFiles, AreLeftAloneForTheWholeRun) {
    const std::string stored = R"({"KEY_LEVEL": 9})";
    writeRaw(file(), stored);
    {
        // Lives only to the end of this block, so the checks after it run with the system calls
        // working again.
        FailingCall failing(GetParam().call, "settings.json", GetParam().error);
        EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 1);
        // The run goes on in memory; nothing reaches the file.
        for (int level = 2; level <= 4; ++level) {
            Settings::setInt("KEY_LEVEL", level);
        }
        Settings::setString("name", "x");
        Settings::deleteKey("name");
        // Not even an explicit flush may write now.
        Settings::flush();
        EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 4);
    }
    // The failure is over, but this run still has not seen the stored 9, so the file stays closed
    // to it until the store starts afresh.
    Settings::setInt("KEY_LEVEL", 5);
    EXPECT_EQ(readRaw(file()), stored);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_FALSE(fs::exists(temporary()));
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(contains(log_.errors()[0], file().string())) << log_.errors()[0];
    EXPECT_TRUE(contains(log_.errors()[0], std::system_category().message(GetParam().error)))
        << log_.errors()[0];

    // The next run reads it.
    reload();
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 9);
}

INSTANTIATE_TEST_SUITE_P(Settings, UnreadableSettingsFiles,
                         ::testing::ValuesIn(storagetest::readFailures()),
                         storagetest::readFailureName);

TEST_F(SettingsTest, ABadFileThatCannotBeMovedAsideIsNotOverwritten) {
    writeRaw(file(), "not json");
    // The rename that moves a bad file aside fails with EBUSY, so its bytes exist in one place
    // only.
    FailingCall failing(FailingCall::Call::RenameNoReplace, "settings.json", EBUSY);

    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 1);
    Settings::setInt("KEY_LEVEL", 2);
    // Saving now would destroy the only copy of the bad file, so set and flush both leave it
    // alone. The value 2 is kept in memory, and the error from the failed move is the only one.
    Settings::flush();
    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 2);
    EXPECT_EQ(readRaw(file()), "not json");
    EXPECT_TRUE(asideFiles().empty());
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(contains(log_.errors()[0], std::system_category().message(EBUSY)))
        << log_.errors()[0];
}

TEST_F(SettingsTest, AFolderAtTheTemporaryNameDoesNotStopSaving) {
    // Needed for the save to succeed: without the lock, anything at the temporary name stops it.
    const DataFolderLock lock = DataFolderLock::take(data_);
    writeRaw(file(), R"({"KEY_LEVEL": 9})");
    fs::create_directory(temporary());
    writeRaw(temporary() / "inside", "x");

    EXPECT_EQ(Settings::getInt("KEY_LEVEL", 1), 9);
    Settings::setInt("KEY_LEVEL", 10);
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 10);
    EXPECT_TRUE(log_.errors().empty());
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data_)) {
        if (entry.path().filename().string().starts_with("settings.json.tmp.stale-")) {
            // The folder was renamed with its contents; nothing inside it was deleted to make
            // room.
            EXPECT_EQ(readRaw(entry.path() / "inside"), "x");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

// Runs a function in its per-frame hook or its pause hook.
class SettingsUser : public Component {
  public:
    std::function<void()> inFrame;
    std::function<void()> whenPaused;
    // The hooks may be left empty, and calling an empty std::function throws, so both overrides
    // check first.
    void onFrame() override {
        if (inFrame) {
            inFrame();
        }
    }
    void onPause(bool paused) override {
        // Runs on pausing only; the call with false on resuming is passed over.
        if (paused && whenPaused) {
            whenPaused();
        }
    }
};

// A running engine: changes wait for the end of the frame.
class SettingsInAFrameTest : public SettingsTest {
  protected:
    SettingsInAFrameTest() {
        // Stored before the engine starts, so at once.
        Settings::setInt("KEY_LEVEL", 1);
        // take returns the saves counted since the last call, so this both checks the immediate
        // save and sets the count back to zero for the test.
        EXPECT_EQ(saves_.take(), 1);
        // Created after the first save on purpose: from here on, a set waits for the end of the
        // frame.
        engine_ = std::make_unique<Engine>(backend_);
        user_ = &engine_->scene().createObject("user").addComponent<SettingsUser>();
    }

    // The base class has set data_ before this member is built, and the watch is in place before
    // the constructor body makes its first save.
    RenameWatch saves_{data_, "settings.json"};
    HeadlessBackend backend_;
    // Declared after backend_, so it is destroyed first and the engine does not outlive the
    // backend it was given.
    std::unique_ptr<Engine> engine_;
    // Owned by the scene, so it dangles once engine_ is reset.
    SettingsUser* user_ = nullptr;
};

TEST_F(SettingsInAFrameTest, AFramesChangesAreOneSaveAtItsEnd) {
    user_->inFrame = [this] {
        // A level up: the streak and the level change together.
        Settings::setInt("KEY_WIN_COUNT", 0);
        Settings::setInt("KEY_LOSE_COUNT", 0);
        Settings::setInt("KEY_LEVEL", 2);
        // The key was never set, so deleting it must not cause a save of its own.
        Settings::deleteKey("KEY_LEVEL_HINT");
        EXPECT_EQ(onDisk().at("KEY_LEVEL"), 1) << "nothing is saved before the frame ends";
    };
    engine_->step();
    // Three sets and a delete make one rename, so a crash cannot leave the new level on disk
    // beside the old counts.
    EXPECT_EQ(saves_.take(), 1);
    const Json disk = onDisk();
    EXPECT_EQ(disk.at("KEY_LEVEL"), 2);
    EXPECT_EQ(disk.at("KEY_WIN_COUNT"), 0);
    EXPECT_EQ(disk.at("KEY_LOSE_COUNT"), 0);

    // Frames that change nothing save nothing.
    user_->inFrame = [] { Settings::setInt("KEY_LEVEL", 2); };
    engine_->step();
    engine_->step();
    // The hook sets KEY_LEVEL to the 2 it already has, in both frames, and an equal value leaves
    // nothing to save.
    EXPECT_EQ(saves_.take(), 0);
}

TEST_F(SettingsInAFrameTest, ChangesOutsideTheFrameWorkAreSavedByTheNextFrameOrTheShutdown) {
    // Made between frames, in a frame that only pauses, and after the last frame.
    Settings::setInt("KEY_LEVEL", 3);
    // The engine exists but no frame is running, so the change waits in memory.
    EXPECT_EQ(saves_.take(), 0);
    engine_->step();
    EXPECT_EQ(saves_.take(), 1);
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 3);

    user_->whenPaused = [] { Settings::setInt("KEY_LEVEL", 4); };
    // The event is only queued here; the next step delivers it, and that step has to save what the
    // pause hook changed.
    engine_->injectEvent(PauseEvent{true});
    engine_->step();
    EXPECT_EQ(saves_.take(), 1);
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 4);

    Settings::setInt("KEY_LEVEL", 5);
    // Ending the engine must save what is still pending, as no later frame will do it.
    engine_.reset();
    EXPECT_EQ(saves_.take(), 1);
    EXPECT_EQ(onDisk().at("KEY_LEVEL"), 5);
    // With no engine left, a change is saved at once.
    Settings::setInt("KEY_LEVEL", 6);
    // No step or flush follows, so the rename must have happened inside the set itself.
    EXPECT_EQ(saves_.take(), 1);
}

}  // namespace
}  // namespace engine
