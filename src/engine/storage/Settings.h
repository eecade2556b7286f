// The player's stored preferences: typed values by key, kept in settings.json in the data folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// One engine's stored preferences. Loaded on first use and saved whole, atomically, so a crash
// never half-writes the file. An engine's store keeps the changes of a frame together until the
// engine saves them at the frame's end (and at its shutdown), so a crash never keeps half of them;
// the store that serves while no engine runs saves each change at once. Values are typed: a
// getter returns its fallback when the key holds another type. Meant for the main thread; the
// lock only keeps the in-memory map consistent.
class SettingsStore {
  public:
    // `savesEachChange`: no frame end is coming, so every change is saved at once.
    explicit SettingsStore(bool savesEachChange);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    int getInt(std::string_view key, int fallback = 0);
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float fallback = 0.0f);
    // NaN and infinities have no JSON form; they are refused with a warning.
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view fallback = "");
    // The text must be UTF-8; anything else is refused with a warning.
    void setString(std::string_view key, std::string_view value);
    // True for any stored key, including one holding a type no getter reads.
    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    // Every stored key with its value, in the file's order (the headless game's state dump).
    nlohmann::ordered_json values();

    // Saves the changes not yet on disk, now.
    void flush();
    // Forgets everything in memory, so the next access loads from disk again (and reports
    // again what it reports once).
    void forget();

    // What the store keeps, known only to its implementation.
    struct State;

  private:
    std::unique_ptr<State> state_;
};

// The class-wide names the game calls: each forwards to the running engine's SettingsStore (see
// src/engine/core/CurrentEngine.cpp). With no engine running they use a store of their own that
// saves each change at once; it reads the file again after an engine ran and when the data
// folder changes.
class Settings {
  public:
    static int getInt(std::string_view key, int fallback = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    static void setFloat(std::string_view key, float value);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static nlohmann::ordered_json values();
    // Saves the changes not yet on disk, now.
    static void flush();

    // The running engine's store, or the one that serves while none runs.
    static SettingsStore& store();

    // Forgets everything in memory, so the next access loads from disk again. Tests only.
    static void resetForTests();
};

}  // namespace engine
