// Every character the game can show is in the browser's packed font (tools/make_web_font.py):
// the texts are gathered from the game itself in both languages, and each missing character is
// named with the text it came from.
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/HouseAdverts.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/ui/Widgets.h"
#include "render/FontLibrary.h"
#include "render/SdlHandles.h"
#include "render/SdlTtfLibrary.h"
#include "scene/HelpText.h"
#include "scene/ProcessReset.h"
#include "scene/TableScene.h"
#include "screens/AdsButton.h"
#include "screens/DialogManager.h"
#include "screens/QuitManager.h"
#include "screens/ResultManager.h"
#include "screens/ShareButton.h"
#include "screens/StatisticsText.h"
#include "support/TempDir.h"
#include "table/LevelManager.h"
#include "table/MatchStatistics.h"

namespace {

// Gathers texts, each paired with a note of where it came from, and asks SDL_ttf whether the font
// has a glyph for every character in them. The scene and run-time gatherers run once per language
// with LC_ALL set; the adverts and the ASCII range follow once. The gatherers work through
// process-wide state (the environment and the data folder), so that state is set up before them
// and put back after. The test first proves that the gathering reached the help text, then splits
// each text into code points and reports those the font lacks.
struct ShownText {
    std::string from;
    std::string text;
};

// The player's language for the objects built while it lives (the locale the game reads).
class Locale {
  public:
    explicit Locale(const char* name) {
        // Copied into a string before setenv, since changing the variable can invalidate the
        // pointer getenv returned.
        if (const char* value = std::getenv("LC_ALL"))
            saved_ = value;
        setenv("LC_ALL", name, 1);
    }
    // A copy would put the old value back a second time, perhaps while another language is chosen.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    ~Locale() {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

  private:
    // Empty means LC_ALL was not set at all, which is undone with unsetenv; a variable set to an
    // empty string is kept as a value and set again.
    std::optional<std::string> saved_;
};

// Walks depth first and appends, so calls for several roots share one list. With the path "ja
// table", a label on B under A is noted as "ja table/A/B".
void labelsBelow(const engine::SceneObject& object, const std::string& path,
                 std::vector<ShownText>& texts) {
    const std::string here = path + "/" + object.name();
    for (const auto& component : object.components())
        if (const auto* label = dynamic_cast<const engine::TextLabel*>(component.get()))
            texts.push_back({here, label->text()});
    for (const engine::SceneObject* child : object.children())
        labelsBelow(*child, here, texts);
}

// The labels of the built table and of every template it registers, as built in `language`,
// and the result panel's words, which the referee sets.
std::vector<ShownText> sceneTexts(const std::string& language) {
    std::vector<ShownText> texts;
    // Declared in the order of use: the table goes first on return, then the engine, then the
    // backend the engine was given.
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    const brisko::TableScene table = brisko::TableScene::build(engine);
    for (const engine::SceneObject* root : engine.scene().roots())
        labelsBelow(*root, language + " table", texts);
    auto& templates = engine.module<engine::TemplateStore>();
    for (const std::string& path : templates.paths())
        if (const engine::SceneObject* built = templates.load(path))
            labelsBelow(*built, language + " " + path, texts);

    brisko::ResultManager& result = table.resultManager();
    // Each outcome overwrites the same label, so its text is copied before the next one is set.
    for (auto outcome : {brisko::RefereeResult::PlayerIsWin, brisko::RefereeResult::PlayerIsLose,
                         brisko::RefereeResult::Draw}) {
        result.SetResult(outcome);
        texts.push_back({"the result", result.WinLoseText->text()});
    }
    // The two neighbours of the current level: at level 5 these are 4 and 6. Both are worked out
    // before the first pass.
    for (int before : {brisko::LevelManager::Level() - 1, brisko::LevelManager::Level() + 1}) {
        result.SetResultText(before);
        texts.push_back({"the result's level message", result.MessageText->text()});
    }
    return texts;
}

// What the game writes into labels while it runs, in `language` (the locale is set to it).
std::vector<ShownText> runTimeTexts(const std::string& language) {
    using brisko::StatisticsText;
    brisko::MatchStatistics statistics;
    statistics.record(brisko::RefereeResult::PlayerIsWin, 3, 4, 75.0);
    // Marks the origins of texts gathered per language. The share button's note takes no language
    // argument, so it relies on the locale the caller has set.
    const std::string in = " (" + language + ")";
    return {
        {"the statistics' reset question" + in,
         std::string(StatisticsText::resetQuestion(language))},
        {"the statistics' values" + in, StatisticsText::values(statistics, language)},
        {"a time played under an hour" + in, StatisticsText::duration(75.0, language)},
        {"a time played past an hour" + in, StatisticsText::duration(7300.0, language)},
        {"a level of the charts", StatisticsText::level(7)},
        {"the quit question" + in, std::string(brisko::QuitManager::QuitText(language))},
        {"the share button's note" + in, brisko::ShareButton::noteFor("/home/me/Brisko.png")},
        {"the review request", std::string(brisko::DialogManager::REVIEW_TEXT)},
        {"the new game button", brisko::AdsButton::kNewGameCaption},
        {"the new game button with an advert", brisko::AdsButton::kWatchAdsCaption},
    };
}

std::vector<ShownText> advertTexts() {
    std::vector<ShownText> texts;
    const engine::HouseCatalogue catalogue = engine::HouseAdverts::load();
    texts.push_back({"the banner", catalogue.bannerCaption});
    for (const engine::HouseAdvert& advert : catalogue.adverts) {
        texts.push_back({advert.picture + "'s headline", advert.headline});
        for (const std::string& line : advert.lines)
            texts.push_back({advert.picture + "'s lines", line});
    }
    return texts;
}

// Numbers, file paths and the words the adverts' overlay adds are put together at run time
// from printable ASCII.
ShownText printableAscii() {
    std::string all;
    // Ends at 0x7E, which gives 95 characters, and c stops at 0x7F without overflowing a signed
    // char.
    for (char c = ' '; c <= '~'; ++c)
        all += c;
    return {"printable ASCII", all};
}

std::vector<ShownText> everyShownText() {
    const testing_support::TempDir data;
    brisko::resetProcessForTests(data.path(), 7);
    std::vector<ShownText> texts;
    // The two halves of a pair must agree: the scene's words follow the locale, while sceneTexts
    // uses the language code only to name origins, and most run-time texts are picked by the code
    // itself.
    for (const auto& [locale, language] : {std::pair{"ja_JP.UTF-8", "ja"}, {"en_GB.UTF-8", "en"}}) {
        // Lives for one pass, so LC_ALL is back to its earlier value before the next language and
        // before the adverts are read.
        const Locale chosen(locale);
        for (auto* group : {&sceneTexts, &runTimeTexts})
            for (ShownText& text : (*group)(language))
                texts.push_back(std::move(text));
    }
    for (ShownText& text : advertTexts())
        texts.push_back(std::move(text));
    texts.push_back(printableAscii());
    // Cleared while the temporary folder still exists, so that later tests in this process do not
    // inherit its path.
    engine::Files::setDataFolder({});
    return texts;
}

// The characters of a UTF-8 text, each with the line it is on; line feeds are not drawn.
std::vector<std::pair<char32_t, std::string_view>> drawnCharacters(std::string_view text) {
    // The views point into the caller's text, so the result may be used only while that string
    // lives.
    std::vector<std::pair<char32_t, std::string_view>> found;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length, so the text must be well-formed UTF-8.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For E3 81 82 the lead gives 3, the next byte makes it 0xC1 and the last 0x3042.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // On the last line find returns npos, which min turns into the end of the text.
        const std::size_t lineEnd = std::min(text.find('\n', i), text.size());
        if (c == U'\n')
            lineStart = i + 1;
        else
            found.emplace_back(c, text.substr(lineStart, lineEnd - lineStart));
        i += length;
    }
    return found;
}

std::string described(char32_t c, std::string_view line) {
    std::ostringstream out;
    // The cast makes the stream print a number, as char32_t has no character output here. Nothing
    // is padded: 'A' is U+41.
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " in \"" << line
        << "\"";
    return out.str();
}

TEST(PackedFontTest, HoldsEveryCharacterOfEveryTextTheGameShows) {
    const std::vector<ShownText> texts = everyShownText();
    // Without this check a gathering that came back short would let the font pass with few
    // characters asked.
    for (const char* language : {"ja", "en"}) {
        bool helpFound = false;
        for (const ShownText& text : texts)
            helpFound = helpFound || text.text == brisko::HelpText::rules(language);
        ASSERT_TRUE(helpFound) << "the gathering reached the help panel in " << language;
    }

    const engine::SdlTtfLibrary* ttf = engine::SdlTtfLibrary::get();
    ASSERT_NE(ttf, nullptr);
    ASSERT_EQ(ttf->Init(), 0);
    const std::string file = engine::Resources::pathOf(engine::FontLibrary::kPackedFont).string();
    {
        // The enclosing block closes the font before Quit, which must not come first.
        const engine::FontPtr font(ttf->OpenFontIndex(file.c_str(), 32, 0));
        ASSERT_NE(font, nullptr) << file;
        // Each missing character once, with the first texts it was found in.
        std::map<char32_t, std::vector<std::string>> missing;
        std::set<char32_t> seen;
        for (const ShownText& text : texts) {
            for (const auto& [c, line] : drawnCharacters(text.text)) {
                // A character met before and not missing is known to be in the font, so it is
                // asked about once. A missing one goes on, to collect further places.
                if (!seen.insert(c).second && !missing.contains(c))
                    continue;
                if (ttf->GlyphIsProvided32(font.get(), c))
                    continue;
                auto& where = missing[c];
                const std::string place = described(c, line) + " of " + text.from;
                // At most three places are kept, and a repeat straight after itself is dropped, as
                // when a line holds the character twice.
                if (where.size() < 3 && (where.empty() || where.back() != place))
                    where.push_back(place);
            }
        }
        // These failures do not end the test, so every missing character is listed, in code point
        // order, and Quit is still reached.
        for (const auto& [c, where] : missing)
            for (const std::string& place : where)
                ADD_FAILURE() << file << " lacks " << place
                              << " (run tools/make_web_font.py again)";
    }
    ttf->Quit();
}

}  // namespace
