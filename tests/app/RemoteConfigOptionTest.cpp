// The command line's --remote-config: the addresses it takes and the ones it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"

namespace brisko {
namespace {

// Returns the whole result, so a test can look at either side of it. The words and argv are gone
// once this returns, so the result has to own its strings.
std::variant<Options, UsageError> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "brisko");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data());
}

// The words leave out the program's name, which parse() adds. A null refusal selects the branch
// that expects success.
struct OptionCase {
    const char* name;
    std::vector<std::string> words;
    const char* refusal;  // a part of the message; nullptr when taken
};
// GoogleTest finds this by the argument's namespace, so it must stay beside OptionCase. Failures
// then print the case's name instead of its raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RemoteConfigOption, TakesHttpHttpsAndFileAddressesOnly) {
    const OptionCase& c = GetParam();
    const auto parsed = parse(c.words);
    // A case that is taken must end with its address, because the last word is what the parsed URL
    // is compared with. In File the address follows --seed 3, so another option before it is
    // covered too.
    if (!c.refusal) {
        ASSERT_TRUE(std::holds_alternative<Options>(parsed))
            << std::get<UsageError>(parsed).message;
        EXPECT_EQ(std::get<Options>(parsed).remoteConfigUrl, c.words.back());
        return;
    }
    // Checked first, as std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_NE(std::get<UsageError>(parsed).message.find(c.refusal), std::string::npos)
        << std::get<UsageError>(parsed).message;
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RemoteConfigOption,
    ::testing::Values(
        OptionCase{"Https", {"--remote-config", "https://example.org/brisko.json"}, nullptr},
        OptionCase{"Http", {"--remote-config", "http://127.0.0.1:8000/x.json"}, nullptr},
        OptionCase{"File", {"--seed", "3", "--remote-config", "file:///tmp/x.json"}, nullptr},
        OptionCase{"Ftp",
                   {"--remote-config", "ftp://example.org/x.json"},
                   "--remote-config takes an https, http or file address, not "
                   "\"ftp://example.org/x.json\""},
        OptionCase{"APlainPath", {"--remote-config", "/tmp/x.json"}, "https, http or file"},
        OptionCase{"NoAddress", {"--remote-config"}, "--remote-config needs a value"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brisko
