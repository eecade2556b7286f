// The program's options: --help shows the player's controls first and every option the parser
// accepts, the headless ones last.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"

using brisko::CommandLine;

namespace {

// Parses the words as a command line; the error's message, or "" when it parsed.
std::string parseError(std::vector<std::string> words) {
    // The parser gets its words the way main does, with the program's name as argv[0], so the
    // options under test begin at index 1.
    words.insert(words.begin(), "brisko");
    // These pointers aim into the strings of words, which is a copy the function owns: writable,
    // and alive until the return. Adding to words after this loop could move the strings and leave
    // the pointers dangling.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    const auto parsed = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
    const auto* error = std::get_if<brisko::UsageError>(&parsed);
    // An empty string stands for success here, so a UsageError with an empty message would be
    // taken for a parsed command line.
    return error ? error->message : "";
}

// The lines of --help between the header line `from` and the next header (a line not indented).
std::string section(const std::string& from) {
    const std::string& help = CommandLine::usage();
    // The newline in front ties the match to the start of a line, so the same words inside a
    // sentence are not taken for a header. The name may be just the header's beginning, as
    // "Headless options" is.
    const auto start = help.find("\n" + from);
    if (start == std::string::npos)
        return "";
    // The search starts one past the newline that was matched, so it finds the end of the header
    // line itself. The body begins after that.
    const auto body = help.find('\n', start + 1) + 1;
    std::smatch next;
    const std::string rest = help.substr(body);
    // With multiline, ^ matches after each line break. The newline in the excluded set keeps a
    // blank line from counting as a header; with no further header, the section runs to the end of
    // the text.
    return std::regex_search(rest, next, std::regex("^[^ \n]", std::regex::multiline))
               ? rest.substr(0, static_cast<std::size_t>(next.position()))
               : rest;
}

TEST(HelpTest, ShowsTheControlsBeforeAnyOption) {
    const std::string& help = CommandLine::usage();
    const auto controls = help.find("\nControls:\n");
    const auto options = help.find("\nOptions:\n");
    const auto headless = help.find("\nHeadless options");
    ASSERT_NE(controls, std::string::npos);
    ASSERT_NE(options, std::string::npos);
    ASSERT_NE(headless, std::string::npos);
    EXPECT_LT(controls, options);
    EXPECT_LT(options, headless);
    EXPECT_LT(controls, help.find("\n  --")) << "an option is listed before the controls";
}

TEST(HelpTest, ListsEveryOptionTheParserAcceptsInItsSection) {
    const std::string everyone = section("Options:");
    const std::string headless = section("Headless options");
    for (const brisko::OptionSpec& option : CommandLine::options()) {
        // The name is looked for with its line break and indent in front and a space behind, so an
        // option whose name merely begins with this one does not satisfy the check.
        std::string shown = std::string("\n  ") + option.name;
        if (option.value)
            shown += std::string(" ") + option.value;
        // section() starts after the header's line break, so one is put back in front; without it
        // the first option of a section could not match.
        EXPECT_NE(("\n" + (option.headless ? headless : everyone)).find(shown + " "),
                  std::string::npos)
            << option.name << " is not listed where it belongs";
        // Each option is also parsed for real, with a value of the kind it asks for, so the table
        // of options and the parser cannot drift apart.
        std::vector<std::string> words{option.name};
        // A value each option takes: an address for the one that takes an address.
        if (option.value)
            words.push_back(std::string(option.value) == "URL"   ? "file:///tmp/brisko.json"
                            : std::string(option.value) == "WxH" ? "1920x1080"
                                                                 : "1");
        // A valid headless run follows the option, so that those meant for headless use have one
        // to apply to. An option that is itself among these words is then given twice, which must
        // parse too.
        words.insert(words.end(), {"--headless", "--frames", "1"});
        EXPECT_EQ(parseError(words), "") << option.name;
    }
}

TEST(HelpTest, ShowsOnlyOptionsTheParserAccepts) {
    const std::string& help = CommandLine::usage();
    // This picks up names anywhere in the help, in running text as well as in the lists. Just the
    // phrase "unknown option" fails the check, so a name that is refused for its missing or odd
    // value still counts as known.
    const std::regex option("--[a-z-]+");
    int seen = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it, ++seen)
        EXPECT_EQ(parseError({it->str(), "--help"}).find("unknown option"), std::string::npos)
            << it->str();
    // A pattern that matched nothing would let the loop pass without checking anything; the count
    // rules that out.
    EXPECT_GE(seen, static_cast<int>(CommandLine::options().size()));
    // Pins the wording the loop searches for, since a reworded message would make the loop pass
    // for unknown names too. It also shows that the beginning of --window-size is not accepted for
    // the whole.
    EXPECT_EQ(parseError({"--window"}), "unknown option --window");
}

TEST(WindowSizeOptionTest, TakesTwoPositiveWholeNumbersAroundAnX) {
    struct Case {
        const char* value;
        int width, height;  // 0: refused
    };
    // The refused values cover a missing part on either side, a zero, a negative number, a third
    // number, a width that is too large and plain text.
    for (const Case& c : {Case{"1920x1080", 1920, 1080}, Case{"540x960", 540, 960},
                          Case{"1x1", 1, 1}, Case{"1920", 0, 0}, Case{"0x1080", 0, 0},
                          Case{"1920x-5", 0, 0}, Case{"1920x1080x2", 0, 0}, Case{"x1080", 0, 0},
                          Case{"1920x", 0, 0}, Case{"20000x1080", 0, 0}, Case{"wide", 0, 0}}) {
        std::string words[] = {"brisko", "--headless", "--frames", "1", "--window-size", c.value};
        char* argv[] = {words[0].data(), words[1].data(), words[2].data(),
                        words[3].data(), words[4].data(), words[5].data()};
        const auto parsed = CommandLine::parse(6, argv);
        const auto* options = std::get_if<brisko::Options>(&parsed);
        // Zero can mark a refusal because no accepted size has a zero width. The message must
        // quote the value, so the player sees which word was wrong.
        if (c.width == 0) {
            ASSERT_EQ(options, nullptr) << c.value;
            EXPECT_NE(std::get<brisko::UsageError>(parsed).message.find(c.value),
                      std::string::npos);
            continue;
        }
        ASSERT_NE(options, nullptr) << c.value;
        EXPECT_EQ(options->windowWidth, c.width) << c.value;
        EXPECT_EQ(options->windowHeight, c.height) << c.value;
    }
}

// The README's table of keys is what a player reads first: --help says the same.
TEST(HelpTest, ShowsEveryKeyOfTheReadmesTable) {
    // The macro has to be a string literal, as it is joined to the path at compile time.
    std::ifstream readme(BRISKO_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme);
    const std::string controls = section("Controls:");
    // Matches a table row of exactly two cells and captures the first: "| Esc | Back |" would give
    // "Esc". The heading row and the row of dashes match as well and are skipped in the loop.
    const std::regex row(R"(^\| ([^|]+) \| [^|]+ \|$)");
    int keys = 0;
    for (std::string line; std::getline(readme, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row) || match[1] == "Key" || match[1].str()[0] == '-')
            continue;
        ++keys;
        EXPECT_NE(controls.find("\n  " + match[1].str() + " "), std::string::npos)
            << match[1] << " is in the README but not in --help";
    }
    // Guards against a README whose table changed its form: with no row matched, the loop would
    // have compared nothing.
    EXPECT_GE(keys, 6) << "the README's key table was not found";
}

}  // namespace
