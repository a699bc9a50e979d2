/*
 * Pins down the default design record and checks that copyObject makes a copy sharing no array
 * with its source. The other record tests compare against these defaults, so a changed field shows
 * up here first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/GameData.h"
#include "game/utils/copyObject.h"

using game::GameData;
using nlohmann::json;

namespace {

TEST(DesignRecord, DefaultsAreNoAccessoriesAndTenBareNailsOfLengthOne) {
    const json& r = GameData::recordObj;
    // The single-element array is spelled out because bare braces around one number may give just
    // the number.
    const std::pair<const char*, json> fields[] = {
        {"sh", {0, 0}},
        {"jz", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"fs", json::array({1})},
        {"zjLength", 1},
        {"selectZj", {1, 1, 1}},
        {"zs", json::array()},
    };
    for (const auto& [name, expected] : fields) EXPECT_EQ(r.at(name), expected) << name;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.at("zj" + std::to_string(i)), json({1, 1, 1})) << "zj" << i;
    // Six named fields and zj1 to zj10 make 16, so an added field fails here.
    EXPECT_EQ(r.size(), 6u + 10u) << "no other fields";
}

TEST(DesignRecord, CopyIsEqualAndEveryNestedArrayIsItsOwn) {
    json original = GameData::recordObj;
    original["zs"].push_back(json::array({"icon_1", 10, 20, 1.5, -30}));
    json copy = game::copyObject(original);
    EXPECT_EQ(copy, original);

    copy["sh"][1] = 4;
    copy["zj3"][0] = 61;
    // This write goes two arrays deep. A copy sharing its inner arrays would turn the original's
    // 10 into 99.
    copy["zs"][0][1] = 99;
    copy["zs"].push_back(json::array({"icon_2", 0, 0, 1, 0}));
    EXPECT_EQ(original["sh"], json({0, 0}));
    EXPECT_EQ(original["zj3"], json({1, 1, 1}));
    EXPECT_EQ(original["zs"], json::array({json::array({"icon_1", 10, 20, 1.5, -30})}));
    EXPECT_EQ(GameData::recordObj.at("zs"), json::array());
}

TEST(DesignRecord, CopyKeepsFractionsTextAndEmptyArrays) {
    const json record = {{"zs", json::array({json::array({"icon_20", 12.25, -3.5, 0.2, 179.5})})},
                         {"none", json::array()},
                         {"name", "Zoë"}};
    EXPECT_EQ(game::copyObject(record), record);
}

}  // namespace
