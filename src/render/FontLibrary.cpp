// Choosing the font: a small Japanese-capable one by family, any that covers kana, else Latin.
#include "render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char32_t kKanaProbe = U'\u3042';  // HIRAGANA LETTER A
constexpr const char* kFontPackage = "fonts-vlgothic";

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// SDL_ttf counts its starts and stops without a lock, and the font is looked up on a thread.
std::mutex& ttfStartMutex() {
    static std::mutex mutex;
    return mutex;
}

bool startTtf() {
    std::lock_guard lock(ttfStartMutex());
    return TTF_Init() == 0;
}

void stopTtf() {
    std::lock_guard lock(ttfStartMutex());
    TTF_Quit();
}

// What fontconfig offers for `query`; it always offers something, whatever was asked.
std::optional<FontLibrary::FontFile> match(const char* query) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern)
        return std::nullopt;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FontLibrary::FontFile font{reinterpret_cast<const char*>(file), 0, "", false};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &font.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        font.family = reinterpret_cast<const char*>(family);
    return font;
}

// Opens the file to see that it loads and whether it has Japanese glyphs.
bool probe(FontLibrary::FontFile& font) {
    FontPtr opened(TTF_OpenFontIndex(font.path.c_str(), 16, font.index));
    if (!opened)
        return false;
    font.coversKana = TTF_GlyphIsProvided32(opened.get(), kKanaProbe) != 0;
    return true;
}

std::optional<FontLibrary::FontFile> choose() {
    // Opening fonts to probe them needs SDL_ttf running, whoever asks first.
    struct Ttf {
        bool running = startTtf();
        ~Ttf() {
            if (running)
                stopTtf();
        }
    } ttf;
    if (!ttf.running) {
        Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return std::nullopt;
    }
    if (!FcInit()) {
        Log::error("fontconfig could not start: no text will be drawn");
        return std::nullopt;
    }
    // The family the game's scripts install first; then whatever fontconfig has for Japanese;
    // then any sans font, which draws at least the Latin texts.
    std::optional<FontLibrary::FontFile> latin;
    for (const char* query : {"VL Gothic", "sans:lang=ja", "sans"}) {
        auto font = match(query);
        if (!font || !probe(*font))
            continue;
        if (font->coversKana)
            return font;
        if (!latin)
            latin = font;
    }
    const std::string package(kFontPackage);
    if (latin) {
        Log::warning(
            "no installed font has Japanese glyphs, so Japanese text will not show; "
            "install the package " +
            package + " (using " + latin->path + " meanwhile)");
    } else {
        Log::error("no font could be opened (install " + package + "): no text will be drawn");
    }
    return latin;
}

// The look-up, run once per process; only the file's name is kept, fontconfig's tables go.
std::optional<FontLibrary::FontFile> lookUp() {
    auto found = choose();
    FcFini();
    if (found)
        Log::info("text font: " + found->family + " (" + found->path + ")");
    return found;
}

std::shared_future<std::optional<FontLibrary::FontFile>>& lookUpOnce(std::launch how) {
    static std::shared_future<std::optional<FontLibrary::FontFile>> found =
        std::async(how, lookUp).share();
    return found;
}

}  // namespace

void FontLibrary::lookUpInBackground() {
    lookUpOnce(std::launch::async);
}

FontLibrary::FontLibrary() {
    ready_ = startTtf();
    if (!ready_)
        Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    fonts_.clear();
    if (ready_)
        stopTtf();
}

const std::optional<FontLibrary::FontFile>& FontLibrary::chosen() {
    // Without an earlier start, the look-up runs here.
    return lookUpOnce(std::launch::deferred).get();
}

TTF_Font* FontLibrary::font(int pixelSize, int outline) {
    if (!available() || pixelSize <= 0)
        return nullptr;
    const auto key = std::pair{pixelSize, outline};
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    const FontFile& file = *chosen();
    FontPtr opened(TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index));
    if (!opened) {
        Log::error("cannot open the font " + file.path + " at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(opened.get(), outline);
    }
    // A font that failed is remembered as null, so the error is said once per size.
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

}  // namespace engine
