#include <gtest/gtest.h>

#include "DevServer.h"

// Each test gets a server of its own, so tests that run side by side never share one.
TEST(DevServer, TwoServersListenOnTheirOwnFreePorts) {
    DevServer a;
    DevServer b;
    EXPECT_GT(a.port(), 0);
    EXPECT_NE(a.port(), b.port());
    a.stop();
    ASSERT_FALSE(a.log().empty());
    EXPECT_EQ(a.log().front().value("event", ""), "listening");
    EXPECT_EQ(a.log().back().value("event", ""), "stopped");
}
