/*
 * Fills one string table in its constructor, where registration has to come first: choosing a
 * language and taking the front entry as the reserve both need a filled list.
 */
#include "game/localization/LocORVALO.h"

#include "game/app/GameContext.h"
#include "game/localization/LanguageTable.h"

namespace game::loc {

LocORVALO::LocORVALO() : LocalizationOrv(3, MENU_ALIGNMENT_CENTER) {
    LanguageTable::registerInto(*this, FILE_PREFIX);
    loadCookiesOrUseOSlangOrSetDefault();
    reserveDictionary(languages().front()->strFile);
}

const std::vector<std::string>& LocORVALO::KEYS() {
    static const std::vector<std::string> keys{IDS_TR_MORE_GAMES, IDS_TR_NEW, IDS_TR_INSTALL};
    return keys;
}

LocORVALO& LocORVALO::INS() { return GameContext::current().single<LocORVALO>(); }

}  // namespace game::loc
