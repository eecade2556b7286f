// Loading a stored JSON object: what is bad is moved aside, what cannot be read is left alone.
#include "engine/storage/StoredObject.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonDocument.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string named(std::string_view what, const fs::path& file) {
    return std::string(what) + " " + file.string();
}

}  // namespace

StoredObject::Loaded StoredObject::load(const fs::path& file, std::string_view what,
                                        std::string_view fresh) {
    Loaded loaded;
    const Files::Document document = Files::readDocument(file);
    switch (document.status) {
        case Files::Document::Status::Missing:
            loaded.missing = true;
            return loaded;
        case Files::Document::Status::Unreadable:
            // Nothing says the file is bad: it may read fine next time, so it is not replaced.
            loaded.keepFile = true;
            Log::error("could not read " + named(what, file) + " (" + document.failure + "); " +
                       std::string(fresh) +
                       " and leaving the file as it is: nothing is saved this run");
            return loaded;
        case Files::Document::Status::BadContent:
            loaded.keepFile = !moveAside(file, what, document.failure, fresh);
            return loaded;
        case Files::Document::Status::Read:
            break;
    }
    std::string failure;
    std::optional<nlohmann::ordered_json> parsed =
        JsonDocument::parseOrdered(document.text, failure);
    if (!parsed) {
        loaded.keepFile = !moveAside(file, what, failure, fresh);
    } else if (!parsed->is_object()) {
        loaded.keepFile = !moveAside(
            file, what, std::string("holds a JSON ") + parsed->type_name() + ", not an object",
            fresh);
    } else {
        loaded.object = std::move(parsed);
        loaded.identity = document.identity;
    }
    return loaded;
}

// Keeps the bad bytes for whoever wants to recover them; the game goes on without them. When
// they cannot be moved they are not overwritten either.
bool StoredObject::moveAside(const fs::path& file, std::string_view what, std::string_view problem,
                             std::string_view fresh) {
    std::string failure;
    const std::optional<fs::path> aside = Files::moveAside(file, "corrupt", failure);
    const std::string unusable = named(what, file) + " cannot be used (" + std::string(problem);
    if (!aside) {
        Log::error(unusable + ") and stays where it is (" + failure + "); " + std::string(fresh) +
                   " and saving nothing this run");
        return false;
    }
    Log::error(unusable + "); moved it to " + aside->string() + " and " + std::string(fresh));
    return true;
}

}  // namespace engine
