// The promotion service's answers and the cache files it leaves on the device are outside input:
// any bytes must be read safely as a cache file, a picture header and a list to merge.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/app/GameContext.h"
#include "game/orvalo/BannerStrip.h"
#include "game/orvalo/GameInfo.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/InterstitialTemplate.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/utils/BoundedPicture.h"
#include "game/orvalo/utils/Ids.h"
#include "game/privacy/PrefixedTextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    game::GameContext context;
    (void)game::privacy::PrefixedTextFile::decode(bytes);
    (void)game::orvalo::BoundedPicture::declaredSize(bytes);
    (void)game::orvalo::GameInfo::infoPathOfKey(std::string(bytes.substr(0, 40)));
    auto answer = nlohmann::json::parse(bytes, nullptr, false);
    if (answer.is_discarded()) return 0;
    (void)game::orvalo::InterstitialAds::usable(answer);
    // The interstitial's template and its layout, as the service sends them or the cache keeps them.
    game::orvalo::InterstitialTemplate layout = game::orvalo::InterstitialTemplate::read(game::orvalo::Ids::field(answer, "frame_template"));
    (void)layout.framePicture(133);
    (void)layout.closePicture(100);
    game::orvalo::InterstitialAds interstitial("fuzz", nullptr);
    interstitial.newGamesListFromServer(answer);
    game::orvalo::MoreGamesApp holder("fuzz", nullptr);
    holder.newGamesListFromServer(answer);
    if (answer.is_object() && answer.contains("moreapps")) holder.newGamesListFromServer(answer["moreapps"]);
    for (size_t i = 0; i < holder.viewList().size(); ++i) (void)holder.getGameInfo(i);
    // The banner campaign's games, as the next banner strip would show them.
    game::orvalo::BannerStrip banner;
    banner.setNext(answer);
    if (answer.is_object() && answer.contains("banners")) banner.setNext(answer["banners"]);
    return 0;
}
