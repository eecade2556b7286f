// Tests of remoteConfigScheme: which addresses a remote configuration may come from.
#include "engine/remote/RemoteAddress.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct AddressCase {
    const char* name;
    const char* url;
    const char* scheme;  // nullptr: refused
};
// GoogleTest finds this by the argument's namespace, so it must stay beside AddressCase; a failure
// then shows the row's name.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RemoteAddress, IsHttpHttpsOrFile) {
    const AddressCase& c = GetParam();
    const auto scheme = remoteConfigScheme(c.url);
    // A null expectation means refusal and selects the other check, whose message dereferences
    // scheme only when one was returned.
    if (c.scheme)
        EXPECT_EQ(scheme, c.scheme);
    else
        EXPECT_FALSE(scheme) << *scheme;
}

INSTANTIATE_TEST_SUITE_P(
    Remote, RemoteAddress,
    ::testing::Values(AddressCase{"Https", "https://example.org/brisko.json", "https"},
                      AddressCase{"Http", "http://127.0.0.1:8000/x.json", "http"},
                      AddressCase{"File", "file:///tmp/x.json", "file"},
                      AddressCase{"CapitalLetters", "HTTPS://example.org/", "https"},
                      AddressCase{"Ftp", "ftp://example.org/x.json", nullptr},
                      AddressCase{"Gopher", "gopher://example.org/", nullptr},
                      AddressCase{"SchemeInsideTheName", "httpsx://example.org/", nullptr},
                      AddressCase{"NoSlashes", "https:example.org", nullptr},
                      AddressCase{"APath", "/tmp/x.json", nullptr},
                      AddressCase{"Empty", "", nullptr}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
