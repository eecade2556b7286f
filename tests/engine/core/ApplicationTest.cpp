// Opening addresses: only http(s) ones with a host reach the backend's opener.
#include "engine/core/Application.h"

#include <ostream>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Runs two tables of cases against Application. The first passes addresses to OpenURL and checks
// its result, the backend's list of opened addresses and the log, so that a refused address is
// seen not to arrive. The second sets the locale variables and compares systemLanguage with the
// expected code. Those variables belong to the whole process, so that fixture saves them before
// each case and puts them back afterwards.
struct AddressCase {
    const char* name;
    const char* url;
    bool handedOn;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the type. Without
// it a failure would show the case as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

// The engine fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OpenUrl : public testing_support::EngineFixture,
                public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OpenUrl, OnlyWebAddressesReachTheBackend) {
    const AddressCase& c = GetParam();
    testing_support::LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.handedOn);
    if (c.handedOn) {
        EXPECT_EQ(backend.openedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(log.mentions(std::string("headless: would open ") + c.url));
    } else {
        EXPECT_TRUE(backend.openedUrls().empty());
        EXPECT_TRUE(log.mentions("refusing to open"));
    }
}

// The last argument makes the case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Application, OpenUrl,
    ::testing::Values(AddressCase{"Https", "https://example.org/page?x=1", true},
                      AddressCase{"HttpInCapitals", "HTTP://example.org", true},
                      AddressCase{"File", "file:///etc/passwd", false},
                      AddressCase{"NoHost", "https:///path", false},
                      AddressCase{"SchemeOnly", "https://", false},
                      AddressCase{"Space", "https://example.org/a b", false},
                      AddressCase{"ControlCharacter", "https://example.org/\x7f", false},
                      AddressCase{"NotAnAddress", "-o/tmp/x", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The locale's variables, in the C library's order of precedence; nullptr leaves one unset.
struct LanguageCase {
    const char* name;
    // In these fields nullptr and "" differ: the first removes the variable, the second sets it to
    // an empty text.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class SystemLanguage : public ::testing::TestWithParam<LanguageCase> {
  protected:
    // Copies the values into strings, because the pointers getenv returns may not survive later
    // calls to setenv. Variables that are not set are not recorded.
    void SetUp() override {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    // Unsets all the names first, so that a variable the case added and that was absent before
    // does not stay behind.
    void TearDown() override {
        for (const char* name : kNames)
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    // setenv needs a real string, so nullptr is turned into a removal.
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Has to list every variable the test sets; one left out would leak into later tests.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_P(SystemLanguage, IsTheLanguageOfTheFirstLocaleVariableSet) {
    const LanguageCase& c = GetParam();
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    // All three variables were set or removed just before, so the machine's own locale has no
    // influence here.
    EXPECT_EQ(Application::systemLanguage(), c.language);
}

// The code is the part before the territory, encoding or modifier: "de_DE@euro" gives "de". C and
// POSIX count as English, and POSIX in LC_ALL still wins over a Japanese LANG, whereas an empty
// LC_ALL lets the next variable decide.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguage,
    ::testing::Values(LanguageCase{"JapaneseLang", nullptr, nullptr, "ja_JP.UTF-8", "ja"},
                      LanguageCase{"BareJapanese", nullptr, nullptr, "ja", "ja"},
                      LanguageCase{"LcAllWinsOverLang", "en_US.UTF-8", nullptr, "ja_JP.UTF-8",
                                   "en"},
                      LanguageCase{"LcMessagesWinsOverLang", nullptr, "ja_JP.eucJP", "en_GB", "ja"},
                      LanguageCase{"AnEmptyLcAllIsPassedOver", "", "ja_JP.UTF-8", nullptr, "ja"},
                      LanguageCase{"TheCLocaleIsEnglish", nullptr, nullptr, "C.UTF-8", "en"},
                      LanguageCase{"PosixIsEnglish", "POSIX", nullptr, "ja_JP.UTF-8", "en"},
                      LanguageCase{"NothingSetIsEnglish", nullptr, nullptr, nullptr, "en"},
                      LanguageCase{"AModifierIsDropped", nullptr, nullptr, "de_DE@euro", "de"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
