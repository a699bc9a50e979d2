/*
 * Checks the facts a Device reports about the machine, which come from a JSON profile with a
 * default behind each key tested here. The tests go from no profile, through a full one, to one
 * whose values have the wrong type, where the default must win and the log must name the key. The
 * last two cover values not read straight from the profile: the year taken from the clock, and the
 * random numbers drawn from a seed.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/services/Device.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(Device, AnEmptyProfileGivesAnAndroidPhone) {
    Device device;
    EXPECT_EQ(device.manufacturer(), "Android Linux");
    EXPECT_EQ(device.systemCode(), "AND");
    EXPECT_EQ(device.language(), "en");
    EXPECT_FALSE(device.applicationId().empty());
    EXPECT_EQ(device.screenWidth(), 1280);
    EXPECT_EQ(device.screenHeight(), 768);
    EXPECT_FALSE(device.tablet());
    EXPECT_TRUE(device.documentsWritable());
    EXPECT_EQ(device.printer(), "file");
    EXPECT_EQ(device.freeDiskBytes(), std::nullopt);
}

TEST(Device, TheProfileSetsEveryFact) {
    Device device(json{{"manufacturer", "iOS Apple"}, {"platformVersion", "IOS 16,1"}, {"language", "zh-Hant"},
                       {"applicationId", "air.com.example"}, {"screen", {2048, 1536}}, {"tablet", true},
                       {"screenInches", 9.7}, {"documentsWritable", false}, {"printer", "none"}, {"year", 2031},
                       {"freeDiskBytes", 5000}});
    EXPECT_EQ(device.manufacturer(), "iOS Apple");
    EXPECT_EQ(device.platformVersion(), "IOS 16,1");
    // The system code follows the start of platformVersion: "IOS 16,1" gives "IOS", and the two
    // letters "AN" further down give just "AN".
    EXPECT_EQ(device.systemCode(), "IOS");
    EXPECT_EQ(device.language(), "zh-Hant");
    EXPECT_EQ(device.applicationId(), "air.com.example");
    EXPECT_EQ(device.screenWidth(), 2048);
    EXPECT_EQ(device.screenHeight(), 1536);
    EXPECT_TRUE(device.tablet());
    EXPECT_DOUBLE_EQ(device.screenInches(), 9.7);
    EXPECT_FALSE(device.documentsWritable());
    EXPECT_EQ(device.printer(), "none");
    EXPECT_EQ(device.year(), 2031);
    EXPECT_EQ(device.freeDiskBytes(), 5000u);
}

TEST(Device, MistypedKeysFallBackAndAreLogged) {
    LogCapture log;
    Device device(json{{"language", 7}, {"screen", "big"}, {"tablet", "yes"}, {"screenInches", "5"},
                       {"platformVersion", "AN"}});
    EXPECT_EQ(device.language(), "en");
    EXPECT_EQ(device.screenWidth(), 1280);
    EXPECT_EQ(device.screenHeight(), 768);
    EXPECT_FALSE(device.tablet());
    EXPECT_DOUBLE_EQ(device.screenInches(), 5.5);
    EXPECT_EQ(device.systemCode(), "AN");
    EXPECT_TRUE(log.contains("device.language"));
    EXPECT_TRUE(log.contains("device.screen"));
    EXPECT_TRUE(log.contains("device.tablet"));
    // A profile that is valid JSON but no object counts as an empty one.
    Device notAnObject(json::array({1, 2}));
    EXPECT_EQ(notAnObject.language(), "en");
    // Mistyped text that is not UTF-8 is logged as well, never thrown.
    log.clear();
    // The literal is split after \xF5 because a hex escape takes in every hex digit that follows,
    // and the e would become part of it.
    Device notUtf8(json{{"year", "\xF5" "eI"}, {"screen", "\xC0"}});
    EXPECT_EQ(notUtf8.screenWidth(), 1280);
    EXPECT_TRUE(log.contains("[Device] ignored device.year of the wrong type"));
    EXPECT_TRUE(log.contains("[Device] ignored device.screen"));
}

TEST(Device, WithoutAFixedYearTheClockDecides) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, and the expected year is the one in local time, not UTC.
    EXPECT_EQ(Device().year(), local.tm_year + 1900);
}

TEST(Device, ASeededRandomSourceRepeats) {
    Device first(json{{"randomSeed", 42}}), second(json{{"randomSeed", 42}}), other(json{{"randomSeed", 43}});
    std::vector<double> a, b, c;
    for (int i = 0; i < 1000; ++i) {
        a.push_back(first.random());
        b.push_back(second.random());
        c.push_back(other.random());
    }
    // Equal seeds must give the same thousand values exactly, not just similar ones.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    double sum = 0;
    for (double v : a) {
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    // The mean of 1000 even draws strays from 0.5 by about 0.009 as a rule, so 0.05 leaves ample
    // room, and the fixed seed gives the same sum on each run.
    EXPECT_NEAR(sum / a.size(), 0.5, 0.05);
}

}  // namespace
