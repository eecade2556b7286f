// Loading a JSON object the game keeps in a file of the data folder, with one rule for bad files.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"

namespace engine {

// The file is read within Files::readDocument's limits and parsed by JsonDocument. Bad content
// (not a regular file, too large, not JSON, nested too deep, not an object) is moved aside as
// `<name>.corrupt-...`; a file that cannot be read, or cannot be moved aside, stays as it is and
// nothing may be written over it for the rest of the run. Each outcome but a good or missing
// file is said in one error line. `what` names the file in it ("settings file"), and `fresh`
// says how the game goes on without it ("starting from defaults").
class StoredObject {
  public:
    struct Loaded {
        // The file's object, when it held one.
        std::optional<nlohmann::ordered_json> object;
        // Of the file the object was read from.
        Files::Identity identity;
        // Nothing was there.
        bool missing = false;
        bool keepFile = false;
    };
    static Loaded load(const std::filesystem::path& file, std::string_view what,
                       std::string_view fresh);

    // Moves aside a file the caller found unusable (`problem`), said in one error line. False
    // when it stays where it is, and must then not be overwritten this run.
    static bool moveAside(const std::filesystem::path& file, std::string_view what,
                          std::string_view problem, std::string_view fresh);
};

}  // namespace engine
