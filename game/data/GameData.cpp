/*
 * Builds the default design record during static initialisation, as the value that working records
 * are copied from.
 */
#include "game/data/GameData.h"

#include <string>

namespace game {

namespace {

nlohmann::json makeRecord() {
    using nlohmann::json;
    json r = json::object();
    r["sh"] = json::array({0, 0});
    r["jz"] = json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    r["fs"] = json::array({1});
    r["zjLength"] = 1;
    r["selectZj"] = json::array({1, 1, 1});
    // Keys run from zj1 to zj10, matching the nail numbers showNail asks for.
    for (int i = 1; i <= 10; ++i) r["zj" + std::to_string(i)] = json::array({1, 1, 1});
    r["zs"] = json::array();
    return r;
}

}  // namespace

const nlohmann::json GameData::recordObj = makeRecord();

}  // namespace game
