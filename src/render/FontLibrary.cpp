// Choosing the font: a small Japanese-capable one by family, any that covers kana, else Latin;
// or the one file the app names.
#include "render/FontLibrary.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "render/FontconfigLibrary.h"
#include "render/SdlTtfLibrary.h"

namespace engine {
namespace {

constexpr char32_t kKanaProbe = U'\u3042';  // HIRAGANA LETTER A
constexpr const char* kFontPackage = "fonts-vlgothic";

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FontconfigLibrary::get()->PatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// SDL_ttf counts its starts and stops without a lock, and the font is looked up on a thread.
std::mutex& ttfStartMutex() {
    static std::mutex mutex;
    return mutex;
}

bool startTtf() {
    const SdlTtfLibrary* ttf = SdlTtfLibrary::get();
    if (!ttf)
        return false;
    std::lock_guard lock(ttfStartMutex());
    if (ttf->Init() == 0)
        return true;
    Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
}

// After a start that succeeded.
void stopTtf() {
    std::lock_guard lock(ttfStartMutex());
    SdlTtfLibrary::get()->Quit();
}

// What fontconfig offers for `query`; it always offers something, whatever was asked.
std::optional<FontLibrary::FontFile> match(const FontconfigLibrary& fc, const char* query) {
    PatternPtr pattern(fc.NameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern)
        return std::nullopt;
    fc.ConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    fc.DefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(fc.FontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!found || fc.PatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FontLibrary::FontFile font{reinterpret_cast<const char*>(file), 0, "", false};
    fc.PatternGetInteger(found.get(), FC_INDEX, 0, &font.index);
    FcChar8* family = nullptr;
    if (fc.PatternGetString(found.get(), FC_FAMILY, 0, &family) == FcResultMatch)
        font.family = reinterpret_cast<const char*>(family);
    return font;
}

// Opens the file to see that it loads and whether it has Japanese glyphs.
bool probe(FontLibrary::FontFile& font) {
    const SdlTtfLibrary& ttf = *SdlTtfLibrary::get();  // started by the caller
    FontPtr opened(ttf.OpenFontIndex(font.path.c_str(), 16, font.index));
    if (!opened)
        return false;
    font.coversKana = ttf.GlyphIsProvided32(opened.get(), kKanaProbe) != 0;
    return true;
}

// Opening fonts to probe them needs SDL_ttf running, whoever asks first.
struct TtfForProbing {
    bool running = startTtf();
    TtfForProbing() = default;
    TtfForProbing(const TtfForProbing&) = delete;
    TtfForProbing& operator=(const TtfForProbing&) = delete;
    ~TtfForProbing() {
        if (running)
            stopTtf();
    }
};

std::optional<FontLibrary::FontFile> choose() {
    const TtfForProbing ttf;
    const FontconfigLibrary* fc = FontconfigLibrary::get();
    if (!ttf.running || !fc)
        return std::nullopt;
    if (!fc->Init()) {
        Log::error("fontconfig could not start: no text will be drawn");
        return std::nullopt;
    }
    // The family the game's scripts install first; then whatever fontconfig has for Japanese;
    // then any sans font, which draws at least the Latin texts.
    std::optional<FontLibrary::FontFile> latin;
    for (const char* query : {"VL Gothic", "sans:lang=ja", "sans"}) {
        auto font = match(*fc, query);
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

// The file the app named, if any; read by the look-up only after it started.
std::optional<std::string>& givenFile() {
    static std::optional<std::string> file;
    return file;
}

std::atomic<bool>& lookUpStarted() {
    static std::atomic<bool> started = false;
    return started;
}

std::optional<FontLibrary::FontFile> openGiven(const std::string& path) {
    const TtfForProbing ttf;
    FontLibrary::FontFile font{path, 0, "", false};
    if (!ttf.running)
        return std::nullopt;
    if (!probe(font)) {
        Log::error("cannot open the font " + path + ": " + TTF_GetError() +
                   "; no text will be drawn");
        return std::nullopt;
    }
    if (!font.coversKana)
        Log::warning("the font " + path + " has no Japanese glyphs: Japanese text will not show");
    return font;
}

// The look-up, run once per process; only the file's name is kept, fontconfig's tables go.
std::optional<FontLibrary::FontFile> fontconfigLookUp() {
    auto found = choose();
    if (const FontconfigLibrary* fc = FontconfigLibrary::get())
        fc->Fini();
    if (found)
        Log::info("text font: " + found->family + " (" + found->path + ")");
    return found;
}

std::optional<FontLibrary::FontFile> lookUp() {
    if (!givenFile())
        return fontconfigLookUp();
    auto found = openGiven(*givenFile());
    if (found)
        Log::info("text font: the file given (" + found->path + ")");
    return found;
}

}  // namespace

void FontLibrary::useFile(std::string path) {
    if (lookUpStarted()) {
        Log::error("the font " + path + " was named after the font was chosen: it is not used");
        return;
    }
    givenFile() = std::move(path);
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    fonts_.clear();
    if (started_.value_or(false))
        stopTtf();
}

// SDL_ttf starts for these fonts when the first is asked for, and its library loads then: the
// window's first frame draws no text.
bool FontLibrary::started() const {
    if (!started_)
        started_ = startTtf();
    return *started_;
}

const std::optional<FontLibrary::FontFile>& FontLibrary::chosen() {
    lookUpStarted() = true;
    // Made once, by the first caller, whichever thread that is (the loading threads').
    static const std::optional<FontFile> found = lookUp();
    return found;
}

TTF_Font* FontLibrary::font(int pixelSize, int outline) {
    if (!available() || pixelSize <= 0)
        return nullptr;
    const auto key = std::pair{pixelSize, outline};
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    const FontFile& file = *chosen();
    const SdlTtfLibrary& ttf = *SdlTtfLibrary::get();  // started: available() holds
    FontPtr opened(ttf.OpenFontIndex(file.path.c_str(), pixelSize, file.index));
    if (!opened) {
        Log::error("cannot open the font " + file.path + " at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
    } else if (outline > 0) {
        ttf.SetFontOutline(opened.get(), outline);
    }
    // A font that failed is remembered as null, so the error is said once per size.
    return fonts_.emplace(key, std::move(opened)).first->second.get();
}

}  // namespace engine
