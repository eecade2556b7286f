// The test program's entry: every case runs with a home folder of its own, never the player's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/PrivateDataHome.h"

int main(int argc, char** argv) {
    const testing_support::PrivateDataHome home;
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
