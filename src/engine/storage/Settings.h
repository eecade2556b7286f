// The player's stored preferences: typed values by key, kept in settings.json in the data folder.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Loaded on first use and saved whole, atomically, so a crash never half-writes the file. While an
// engine runs, the changes of a frame are saved together at its end (and at the engine's
// shutdown), so a crash never keeps half of them; with no engine each change is saved at once.
// Values are typed: a getter returns its fallback when the key holds another type. Meant for the
// main thread; the lock only keeps the in-memory map consistent.
class Settings {
  public:
    static int getInt(std::string_view key, int fallback = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    // NaN and infinities have no JSON form; they are refused with a warning.
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    // The text must be UTF-8; anything else is refused with a warning.
    static void setString(std::string_view key, std::string_view value);
    // True for any stored key, including one holding a type no getter reads.
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    // Every stored key with its value, in the file's order (the headless game's state dump).
    static nlohmann::ordered_json values();

    // Saves the changes not yet on disk, now. The engine calls it at the end of every frame and
    // when it shuts down.
    static void flush();

    // Forgets everything in memory, so the next access loads from disk again. Tests only.
    static void resetForTests();
};

}  // namespace engine
