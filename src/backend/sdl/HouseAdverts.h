// The house adverts the desktop's networks serve: assets/Ads/Adverts.json lists each one's
// picture and the lines drawn over it (SDL's SVG loader draws no text).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct HouseAdvert {
    std::string picture;  // an asset path, e.g. "Ads/Tips.svg"
    std::string headline;
    std::vector<std::string> lines;
};

struct HouseCatalogue {
    std::vector<HouseAdvert> adverts;
    std::string bannerCaption;  // drawn over the banner's picture
};

class HouseAdverts {
  public:
    static constexpr const char* kCatalogue = "Ads/Adverts.json";
    static constexpr const char* kBanner = "Ads/Banner.svg";

    // Reads the catalogue; a missing or bad one is logged and leaves no advert to serve.
    static HouseCatalogue load();
    // Reads what a catalogue's text holds; no adverts, with `failure` said, when it is not one.
    static HouseCatalogue parse(const std::string& text, std::string& failure);
};

}  // namespace engine
