// The class-wide names the game calls (Screen, Settings, Random, RemoteConfig; Time's are inline
// in Time.h), each a thin forwarder to the running engine's own state; with no engine running, to
// stand-ins that no engine sees (tests of one class, the program before its engine starts).
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// What serves while no engine runs.
struct Standins {
    ScreenState screen;
    SettingsStore settings{true};
    RandomSource random;
    RemoteValues remote;
    // The stand-in store's copy in memory may be older than the file: an engine saved since, or
    // the data folder is another one now.
    bool settingsMayBeStale = false;
    std::filesystem::path settingsFolder;
};

Standins& standins() {
    static Standins made;
    return made;
}

Engine* running() {
    return Engine::exists() ? &Engine::current() : nullptr;
}

ScreenState& runningScreen() {
    return running() ? running()->screen() : standins().screen;
}

RemoteValues& runningRemote() {
    return running() ? running()->remote() : standins().remote;
}

}  // namespace

int Screen::outputWidth() {
    return runningScreen().outputWidth();
}
int Screen::outputHeight() {
    return runningScreen().outputHeight();
}
const ShownArea& Screen::shownArea() {
    return runningScreen().shownArea();
}
void Screen::setShownArea(const ShownArea& area) {
    runningScreen().setShownArea(area);
}
Event<>& Screen::shapeChanged() {
    return runningScreen().shapeChanged();
}

SettingsStore& Settings::store() {
    Standins& idle = standins();
    if (Engine* engine = running()) {
        idle.settingsMayBeStale = true;
        return engine->settings();
    }
    const std::filesystem::path folder = Files::dataFolder();
    if (idle.settingsMayBeStale || folder != idle.settingsFolder) {
        idle.settings.forget();
        idle.settingsMayBeStale = false;
        idle.settingsFolder = folder;
    }
    return idle.settings;
}
int Settings::getInt(std::string_view key, int fallback) {
    return store().getInt(key, fallback);
}
void Settings::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
float Settings::getFloat(std::string_view key, float fallback) {
    return store().getFloat(key, fallback);
}
void Settings::setFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
std::string Settings::getString(std::string_view key, std::string_view fallback) {
    return store().getString(key, fallback);
}
void Settings::setString(std::string_view key, std::string_view value) {
    store().setString(key, value);
}
bool Settings::hasKey(std::string_view key) {
    return store().hasKey(key);
}
void Settings::deleteKey(std::string_view key) {
    store().deleteKey(key);
}
nlohmann::ordered_json Settings::values() {
    return store().values();
}
void Settings::flush() {
    store().flush();
}
void Settings::resetForTests() {
    store().forget();
}

RandomSource& Random::source() {
    return running() ? running()->random() : standins().random;
}
int Random::between(int minInclusive, int maxExclusive) {
    return source().between(minInclusive, maxExclusive);
}
float Random::between(float minInclusive, float maxInclusive) {
    return source().between(minInclusive, maxInclusive);
}
void Random::seed(std::uint64_t value) {
    source().seed(value);
}
RandomSource RandomSource::forNewEngine() {
    RandomSource made;
    const RandomSource& idle = standins().random;
    if (idle.seeding() != 0)
        made.seed(idle.seedValue());
    return made;
}

void RemoteConfig::subscribe(const Lifetime& owner, std::function<void()> handler) {
    runningRemote().subscribe(owner, std::move(handler));
}
int RemoteConfig::getInt(std::string_view key, int fallback) {
    return runningRemote().getInt(key, fallback);
}
float RemoteConfig::getFloat(std::string_view key, float fallback) {
    return runningRemote().getFloat(key, fallback);
}
void RemoteConfig::deliver(nlohmann::json document) {
    runningRemote().deliver(std::move(document));
}
void RemoteConfig::resetForTests() {
    standins().remote.clear();
}

}  // namespace engine
