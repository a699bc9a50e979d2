/*
 * Builds the engine with its own log line, and answers a request for the picker by refilling the
 * fields.
 */
#include "game/localization/LocalizationOrv.h"

namespace game::loc {

LocalizationOrv::LocalizationOrv(int flagColumns, std::string alignment)
    : Localization("[LocalizationOrv v1.73]", flagColumns, std::move(alignment)) {}

std::shared_ptr<engine::DisplayObject> LocalizationOrv::mcComboBox() {
    redrawFieldsText();
    return nullptr;
}

}  // namespace game::loc
