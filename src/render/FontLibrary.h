// The text font: found through fontconfig once (or a file the app names), opened at each pixel
// size text is drawn at.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "render/SdlHandles.h"

namespace engine {

class FontLibrary {
  public:
    struct FontFile {
        std::string path;
        int index = 0;  // the face within a collection
        std::string family;
        bool coversKana = false;
    };

    // The font the browser packs, as an asset path: VL Gothic cut to the game's texts by
    // tools/make_web_font.py (the desktop uses the system's font instead).
    static constexpr const char* kPackedFont = "Fonts/VL-Gothic-Regular-Brisko.ttf";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The chosen file, looked up once per process (the first call logs the choice); nullopt
    // when no font can be opened at all.
    static const std::optional<FontFile>& chosen();
    // The look-up opens this file instead of asking fontconfig: for a platform without it that
    // packs its own font (the browser). Said before the look-up starts; afterwards it is
    // refused with a log line. Never said, fontconfig chooses.
    static void useFile(std::string path);

    bool available() const { return started() && chosen().has_value(); }
    // The font at `pixelSize` with its glyphs grown by an outline of `outline` pixels; null
    // when there is no font (said once in the log).
    TTF_Font* font(int pixelSize, int outline);

  private:
    bool started() const;

    mutable std::optional<bool> started_;  // whether SDL_ttf started, once it was tried
    std::map<std::pair<int, int>, FontPtr> fonts_;
};

}  // namespace engine
