// Loading, typed access and whole-file saving of settings.json.
#include "engine/storage/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoredObject.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Ordered so that a file the player edited by hand keeps its layout when saved back.
using Json = nlohmann::ordered_json;

}  // namespace

struct SettingsStore::State {
    std::mutex mutex;
    bool savesEachChange = false;
    bool loaded = false;
    fs::path file;
    Json values = Json::object();
    // Memory holds changes the file does not have yet; they go out at the frame's end.
    bool pending = false;
    // The last save failed, so disk lags memory and even an unchanged value must be written.
    bool unsaved = false;
    // The file on disk could not be read or moved aside: it stays untouched for the whole run.
    bool keepFile = false;
    // The file as this run last read or wrote it (nullopt: there was none), to notice an edit
    // made while the game runs.
    std::optional<Files::Identity> onDisk;
    // The keys this run set or deleted since its last save: all it may overlay on such an edit.
    std::set<std::string, std::less<>> changed;
    // Each of these is reported once a run: the game may repeat the same call every frame.
    bool saveFailureReported = false;
    bool nonFiniteReported = false;
    bool badTextReported = false;
};

namespace {

using Store = SettingsStore::State;

void load(Store& state) {
    state.loaded = true;
    state.values = Json::object();
    state.pending = false;
    state.unsaved = false;
    state.keepFile = false;
    state.onDisk.reset();
    state.changed.clear();
    state.file = Files::join(Files::dataFolder(), "settings.json");

    // A temporary is only ever renamed into place once complete, so one still lying here is an
    // interrupted save and the main file is the one to trust (cleared only by the copy holding
    // the data folder's lock). A failure here is the save's problem, reported when it happens.
    std::string ignored;
    Files::clearTemporary(state.file, ignored);

    StoredObject::Loaded stored =
        StoredObject::load(state.file, "settings file", "starting from defaults");
    state.keepFile = stored.keepFile;
    if (stored.object) {
        state.values = std::move(*stored.object);
        state.onDisk = stored.identity;
    }
}

void ensureLoaded(Store& state) {
    if (!state.loaded) {
        load(state);
    }
}

std::string joined(const std::set<std::string, std::less<>>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text += (text.empty() ? "" : ", ") + key;
    }
    return text.empty() ? "none" : text;
}

// The file on disk with this run's changes laid over it: a key the run did not touch keeps what
// the edit gave it.
void overlayChanges(Store& state, Json disk) {
    for (const std::string& key : state.changed) {
        auto mine = state.values.find(key);
        if (mine != state.values.end()) {
            disk[key] = *mine;
        } else {
            disk.erase(key);
        }
    }
    state.values = std::move(disk);
    Log::info("settings file " + state.file.string() +
              " was changed outside the game; keeping its values and saving over them only the "
              "keys this run changed (" +
              joined(state.changed) + ")");
}

// Before a save: a file that is not the one this run last read or wrote was edited meanwhile
// (by hand, or by a tool) and is read again, as at the start. False when nothing may be saved.
bool takeInOutsideEdits(Store& state) {
    if (Files::identify(state.file) == state.onDisk) {
        return true;
    }
    StoredObject::Loaded stored =
        StoredObject::load(state.file, "settings file", "going on with this run's settings");
    state.onDisk.reset();
    state.keepFile = stored.keepFile;
    if (stored.missing) {
        overlayChanges(state, Json::object());
    } else if (stored.object) {
        state.onDisk = stored.identity;
        overlayChanges(state, std::move(*stored.object));
    }
    return !state.keepFile;
}

void save(Store& state) {
    state.pending = false;
    if (!takeInOutsideEdits(state)) {
        return;
    }
    std::string failure;
    std::string text = state.values.dump(4, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (Files::writeAtomically(state.file, text, failure)) {
        state.unsaved = false;
        state.onDisk = Files::identify(state.file);
        state.changed.clear();
        return;
    }
    state.unsaved = true;
    if (!state.saveFailureReported) {
        state.saveFailureReported = true;
        Log::error(failure +
                   " (settings stay in effect for this run; further save failures "
                   "are not reported)");
    }
}

void saveIfPending(Store& state) {
    if (state.loaded && state.pending && !state.keepFile) {
        save(state);
    }
}

// An engine's frame end writes the frame's changes together; the store that serves while none
// runs has no frame end to wait for.
void markChanged(Store& state) {
    state.pending = true;
    if (state.savesEachChange) {
        saveIfPending(state);
    }
}

// Unchanged values are not rewritten, since a game may set the same preference every frame.
// Comparing the serialized form keeps type and sign: 1 differs from 1.0, 0.0 from -0.0.
void assign(Store& state, std::string_view key, Json value) {
    std::lock_guard lock(state.mutex);
    ensureLoaded(state);
    auto found = state.values.find(key);
    if (found != state.values.end() && !state.unsaved && found->is_primitive() &&
        found->dump() == value.dump()) {
        return;
    }
    state.values[std::string(key)] = std::move(value);
    state.changed.emplace(key);
    markChanged(state);
}

// Calls `reader` with the stored value, or nullptr when the key is missing.
template <class Reader>
auto read(Store& state, std::string_view key, Reader reader) {
    std::lock_guard lock(state.mutex);
    ensureLoaded(state);
    auto found = state.values.find(key);
    return reader(found != state.values.end() ? &*found : nullptr);
}

// The double closest to the float's shortest decimal form, so the file shows 0.1 rather than
// 0.100000001490116; checked so that the value still reads back as exactly the same float.
double storedForm(float value) {
    char text[32];
    auto written = NumberText::shortest(text, text + sizeof text, value);
    double shortest = 0.0;
    auto parsed = NumberText::parse(text, written.ptr, shortest);
    // Near the top of the range the shortest form can lie just past the largest float, where
    // converting back is not defined.
    if (written.ec == std::errc() && parsed.ec == std::errc() &&
        std::fabs(shortest) <= std::numeric_limits<float>::max() &&
        static_cast<float>(shortest) == value && std::signbit(shortest) == std::signbit(value)) {
        return shortest;
    }
    return static_cast<double>(value);
}

}  // namespace

SettingsStore::SettingsStore(bool savesEachChange) : state_(std::make_unique<State>()) {
    state_->savesEachChange = savesEachChange;
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::getInt(std::string_view key, int fallback) {
    return read(*state_, key, [&](const Json* value) {
        if (value == nullptr) {
            return fallback;
        }
        if (value->is_number_unsigned()) {
            auto number = value->get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? static_cast<int>(number)
                       : fallback;
        }
        if (value->is_number_integer()) {
            auto number = value->get<std::int64_t>();
            return number >= std::numeric_limits<int>::min() &&
                           number <= std::numeric_limits<int>::max()
                       ? static_cast<int>(number)
                       : fallback;
        }
        return fallback;
    });
}

void SettingsStore::setInt(std::string_view key, int value) {
    assign(*state_, key, Json(value));
}

float SettingsStore::getFloat(std::string_view key, float fallback) {
    return read(*state_, key, [&](const Json* value) {
        // Any JSON number: a rate written as 0 is as much a number as 0.0.
        if (value == nullptr || !value->is_number()) {
            return fallback;
        }
        // Converting a double beyond the float range is undefined, so such a value is refused.
        double number = value->get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return fallback;
        }
        return static_cast<float>(number);
    });
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Store& state = *state_;
        std::lock_guard lock(state.mutex);
        if (!state.nonFiniteReported) {
            state.nonFiniteReported = true;
            Log::warning("setting " + std::string(key) +
                         " not stored: NaN and infinity cannot be saved");
        }
        return;
    }
    assign(*state_, key, Json(storedForm(value)));
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) {
    return read(*state_, key, [&](const Json* value) {
        if (value == nullptr || !value->is_string()) {
            return std::string(fallback);
        }
        return value->get<std::string>();
    });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    Json text = std::string(value);
    // The serializer is the judge of what it can write byte for byte: dropping its bad bytes and
    // replacing them give the same text only where there are none.
    const bool valid = text.dump(-1, ' ', false, Json::error_handler_t::ignore) ==
                       text.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!valid) {
        Store& state = *state_;
        std::lock_guard lock(state.mutex);
        if (!state.badTextReported) {
            state.badTextReported = true;
            Log::warning("setting " + std::string(key) + " not stored: the text is not UTF-8");
        }
        return;
    }
    assign(*state_, key, std::move(text));
}

bool SettingsStore::hasKey(std::string_view key) {
    return read(*state_, key, [](const Json* value) { return value != nullptr; });
}

nlohmann::ordered_json SettingsStore::values() {
    Store& state = *state_;
    std::lock_guard lock(state.mutex);
    ensureLoaded(state);
    return state.values;
}

void SettingsStore::deleteKey(std::string_view key) {
    Store& state = *state_;
    std::lock_guard lock(state.mutex);
    ensureLoaded(state);
    auto found = state.values.find(key);
    if (found == state.values.end()) {
        if (state.unsaved) {
            markChanged(state);
        }
        return;
    }
    state.values.erase(found);
    state.changed.emplace(key);
    markChanged(state);
}

void SettingsStore::flush() {
    Store& state = *state_;
    std::lock_guard lock(state.mutex);
    saveIfPending(state);
}

void SettingsStore::forget() {
    Store& state = *state_;
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    state.file.clear();
    state.values = Json::object();
    state.pending = false;
    state.unsaved = false;
    state.keepFile = false;
    state.onDisk.reset();
    state.changed.clear();
    state.saveFailureReported = false;
    state.nonFiniteReported = false;
    state.badTextReported = false;
}

}  // namespace engine
