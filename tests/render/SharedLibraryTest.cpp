// Libraries opened when first used: a missing one, or one that lacks a function, is a clear
// message naming what goes without it, and nothing is called.
#include <gtest/gtest.h>

#include "render/SdlImageLibrary.h"
#include "render/SharedLibrary.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

struct NoSuchLibrary {
    static constexpr const char* kFileName = "libbrisko-no-such-library.so.0";
    static constexpr const char* kPackage = "brisko-no-such-package";
    int (*answer)() = nullptr;
};

// Found where the loader finds the system's libraries, with one function it does not have.
struct LibraryLackingAFunction {
    static constexpr const char* kFileName = SdlImageLibrary::kFileName;
    static constexpr const char* kPackage = SdlImageLibrary::kPackage;
    decltype(&::IMG_Load) load = nullptr;
    int (*missing)() = nullptr;
};

TEST(SharedLibraryTest, AMissingLibraryNamesItsPackageAndWhatGoesWithoutIt) {
    testing_support::LogCapture log;
    const auto library = SharedLibrary::load<NoSuchLibrary>(
        "no answers", [](const SharedLibrary::Finder& find, NoSuchLibrary& functions) {
            return find("answer", functions.answer);
        });
    EXPECT_FALSE(library);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no answers: "), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(NoSuchLibrary::kFileName), std::string::npos);
    EXPECT_NE(log.errors()[0].find("install the package brisko-no-such-package"),
              std::string::npos);
}

TEST(SharedLibraryTest, ALibraryLackingAFunctionIsNotUsedAtAll) {
    testing_support::LogCapture log;
    const auto library = SharedLibrary::load<LibraryLackingAFunction>(
        "no pictures", [](const SharedLibrary::Finder& find, LibraryLackingAFunction& functions) {
            return find("IMG_Load", functions.load) &&
                   find("IMG_BriskoHasNoSuchFunction", functions.missing);
        });
    EXPECT_FALSE(library);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], std::string(SdlImageLibrary::kFileName) +
                                   " has no IMG_BriskoHasNoSuchFunction: no pictures");
}

}  // namespace
