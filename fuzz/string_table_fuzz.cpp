// String files are read from the application's assets, but a damaged or edited file must never
// crash the game: parsing any bytes and looking keys up must stay safe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/localization/LocalizationDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    game::loc::LocalizationDictionary dic;
    dic.reserveDictionary(file);
    dic.parseAndFillDic(file);
    // Keys cut from the input itself, so that lookups hit as well as miss.
    std::size_t sign = file.find('=');
    (void)dic.getTxt(std::string(file.substr(0, sign == std::string_view::npos ? file.size() : sign)));
    (void)dic.getTxt("IDS_TR_PLAY");
    return 0;
}
