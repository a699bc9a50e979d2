/*
 * Copies a record through JSON text, so NaN returns as null.
 */
#include "game/utils/copyObject.h"

namespace game {

nlohmann::json copyObject(const nlohmann::json& record) { return nlohmann::json::parse(record.dump()); }

}  // namespace game
