#pragma once

#include <nlohmann/json.hpp>

namespace game {

// A full, independent copy of a plain record with all its nested arrays, made by serialising
// the record and reading it back: whatever the copy becomes, the original stays as it was.
nlohmann::json copyObject(const nlohmann::json& record);

}  // namespace game
