/*
 * Sets up the game's string engine and expands the key list into a vector in list order.
 */
#include "game/localization/LocalizationGAMETITLE.h"

#include "game/app/GameContext.h"
#include "game/localization/LanguageTable.h"

namespace game::loc {

LocalizationGAMETITLE::LocalizationGAMETITLE() : Localization(2, MENU_ALIGNMENT_LEFT) {
    // Registration comes first: the language is chosen among the registered entries, and front()
    // below needs a list that is not empty.
    LanguageTable::registerInto(*this, FILE_PREFIX);
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(languages().front()->strFile);
}

const std::vector<std::string>& LocalizationGAMETITLE::KEYS() {
#define GLINTORA_KEY_NAME(name) #name,
    static const std::vector<std::string> keys{GLINTORA_GAME_STRING_KEYS(GLINTORA_KEY_NAME)};
#undef GLINTORA_KEY_NAME
    return keys;
}

LocalizationGAMETITLE& LocalizationGAMETITLE::instance() { return GameContext::current().single<LocalizationGAMETITLE>(); }

}  // namespace game::loc
