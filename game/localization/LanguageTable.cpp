/*
 * Holds the fixed table of languages and turns its entries into file paths and registrations with
 * a Localization engine. Files are named by suffix, not by code, so the EN and UK entries share
 * the code EN yet load different files.
 */
#include "game/localization/LanguageTable.h"

#include "engine/services/ProgramFiles.h"
#include "game/localization/Localization.h"

namespace game::loc {

const std::array<LanguageTable::Entry, LanguageTable::COUNT>& LanguageTable::entries() {
    // COUNT must match the number of rows: an extra row does not compile, while a missing one
    // leaves null pointers that fileOf would try to build a string from.
    static const std::array<Entry, COUNT> table{{
        {"EN", "en_us", "EN", "english"},
        {"UK", "en_uk", "EN", "english"},
        {"RU", "ru", "RU", "русский"},
        {"FR", "fr", "FR", "français"},
        {"AR", "es_ar", "AR", "español"},
        {"MX", "es_mx", "MX", "español"},
        {"BR", "br", "BR", "português"},
        {"PT", "pt", "PT", "português"},
        {"NL", "nl", "NL", "nederlands"},
        {"ZH", "zh", "ZH", "中文"},
        {"DE", "de", "DE", "deutsch"},
        {"ES", "es", "ES", "español"},
        {"IT", "it", "IT", "italiano"},
        {"JA", "ja", "JA", "日本語"},
        {"PL", "pl", "PL", "język polsk"},
        {"SV", "sv", "SV", "svenska"},
        {"TR", "tr", "TR", "türkçe"},
        {"KO", "ko", "KO", "한국어"},
        {"ARA", "ar", "AR", "العربية"},
        {"MS", "ms", "MS", "bahasa Melayu"},
        {"TH", "th", "TH", "ไทย"},
        {"DA", "da", "DA", "dansk"},
        {"FI", "fi", "FI", "suomi"},
        {"HU", "hu", "HU", "magyar"},
        {"NB", "nb", "NB", "norsk bokmål"},
        {"HI", "hi", "HI", "हिन्दी, हिंदी"},
        {"CS", "cs", "CS", "čeština"},
    }};
    return table;
}

std::filesystem::path LanguageTable::stringsDir() { return engine::ProgramFiles::assets() / "strings"; }

std::filesystem::path LanguageTable::fileOf(std::string_view table, const Entry& entry) {
    // No extension is added: table LocORVALO with suffix DE gives LocORVALO_DE.
    return stringsDir() / (std::string(table) + "_" + entry.suffix);
}

void LanguageTable::registerInto(Localization& engine, std::string_view table) {
    // Nothing checks for duplicates, so a second call on the same engine would list each language
    // twice.
    for (const Entry& e : entries()) engine.addLanguage(fileOf(table, e), e.iconLabel, e.code, e.name);
}

}  // namespace game::loc
