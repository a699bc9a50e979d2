#pragma once

#include <nlohmann/json.hpp>

namespace game {

// The defaults of the design record, the hand's decoration choices:
//   sh        [2]   bracelet frame on each wrist slot, 0 for none
//   jz        [10]  ring frame on each ring slot, 0 for none
//   fs        [1]   frame of each clip of the hand's fsMc
//   zjLength        nail length: the frame every nail clip shows
//   selectZj  [3]   carried as it is
//   zj1..zj10 [3]   element 0: the frame of that nail's paint layer (1 = unpainted)
//   zs        []    decorations, each [class name, x, y, scale, rotation]
// Kept as JSON because the record is a plain value that is copied by serialising it, and the
// stages address its fields by the names above ("zj" + number).
class GameData {
public:
    // Never changed: working records are copies of it (copyObject).
    static const nlohmann::json recordObj;
};

}  // namespace game
