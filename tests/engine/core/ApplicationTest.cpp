// Opening addresses: only http(s) ones with a host reach the backend's opener.
#include "engine/core/Application.h"

#include <ostream>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

struct AddressCase {
    const char* name;
    const char* url;
    bool handedOn;
};
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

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
