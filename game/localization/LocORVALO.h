#pragma once

#include <string>
#include <vector>

#include "game/localization/LocalizationOrv.h"

namespace game::loc {

// The cross-promotion string table: the 27 languages of LanguageTable with the files
// "LocORVALO_" + suffix, each holding these three keys in this order.
class LocORVALO : public LocalizationOrv {
public:
    static constexpr const char* FILE_PREFIX = "LocORVALO";
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";

    // Registers the languages, chooses one and loads the English file as the reserve.
    LocORVALO();

    static const std::vector<std::string>& KEYS();

    // The shared engine, created on first use (both names reach the same one).
    static LocORVALO& INS();
    static LocORVALO& instance() { return INS(); }
};

}  // namespace game::loc
