/*
 * Turns the advert catalogue's JSON into the adverts to serve. load() reads the asset and logs
 * what went wrong, while parse() works on text alone and tells its reason through `failure`.
 * Between the two, an empty advert list is the sign of failure.
 */
#include "backend/sdl/HouseAdverts.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/JsonDocument.h"

namespace engine {

HouseCatalogue HouseAdverts::load() {
    const auto text = Resources::loadText(kCatalogue);
    if (!text) {
        Log::error(std::string("cannot read ") + kCatalogue +
                   ": the advert networks have nothing to show");
        return {};
    }
    std::string failure;
    auto catalogue = parse(*text, failure);
    if (catalogue.adverts.empty())
        Log::error(std::string(kCatalogue) + ": " + failure +
                   "; the advert networks have nothing to show");
    return catalogue;
}

HouseCatalogue HouseAdverts::parse(const std::string& text, std::string& failure) {
    auto json = JsonDocument::parse(text, failure);
    if (!json)
        return {};
    // The object test comes first because [] with a name throws on an array or a number. On an
    // object it adds a null for a missing "adverts", which then fails is_array.
    if (!json->is_object() || !(*json)["adverts"].is_array()) {
        failure = "\"adverts\" must be an array";
        return {};
    }
    HouseCatalogue catalogue;
    catalogue.bannerCaption = json->value("banner", "");
    auto& adverts = catalogue.adverts;
    for (const auto& entry : (*json)["adverts"]) {
        if (!entry.is_object() || !entry["picture"].is_string()) {
            failure = "each advert needs a \"picture\"";
            // One bad entry drops the adverts already read as well.
            return {};
        }
        HouseAdvert advert{entry["picture"], entry.value("headline", ""), {}};
        if (entry.contains("lines") && entry["lines"].is_array())
            for (const auto& line : entry["lines"])
                if (line.is_string())
                    advert.lines.push_back(line);
        adverts.push_back(std::move(advert));
    }
    if (adverts.empty())
        failure = "no advert listed";
    return catalogue;
}

}  // namespace engine
