#pragma once

#include "game/localization/Localization.h"

namespace game::loc {

// The localisation engine of the cross-promotion views: the game's engine without a language
// picker. It reads and writes the same stored language, so the views call
// loadCookiesOrUseOSlangOrSetDefault each time they are shown to follow the game's choice.
class LocalizationOrv : public Localization {
public:
    explicit LocalizationOrv(int flagColumns = 3, std::string alignment = MENU_ALIGNMENT_CENTER);

    // No picker: refills the fields and returns nothing.
    std::shared_ptr<engine::DisplayObject> mcComboBox() override;
};

}  // namespace game::loc
