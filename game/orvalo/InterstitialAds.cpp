/*
 * Keeps the interstitial's data between the service, the cache file and the view. The constructor
 * loads the cached data and draws it, fresh data replaces it in memory and in the cache, and
 * click() passes the current game to the click operation. usable() guards both entrances, so data_
 * is either empty or has a first game.
 */
#include "game/orvalo/InterstitialAds.h"

#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/orvalo/InterstitialAdsView.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/PicLoader.h"
#include "game/orvalo/utils/Ids.h"

namespace game::orvalo {

InterstitialAds::InterstitialAds(std::string gameKey, ClickOperation click)
    : gameKey_(std::move(gameKey)),
      click_(std::move(click)),
      place_(FOLDER),
      screenRatio_(Platform::installed() ? ratioOf(Platform::services().device().screenWidth(),
                                                   Platform::services().device().screenHeight())
                                         : 100),
      loader_(std::make_unique<PicLoader>(place_.externalWrite(), OrValo::library())),
      view_(std::make_unique<InterstitialAdsView>(*this, *loader_)) {
    auto text = place_.loadText(DATA_FILE);
    if (!text || text->empty()) return;
    // With exceptions off, broken text gives a discarded value, which usable() has to turn away.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!usable(parsed)) return;
    data_ = std::move(parsed);
    OrValo::log("interstitial data read from the cache: " + std::to_string((*data_)["games"].size()) + " games");
    view_->draw();
}

// The view goes first: it gives the stage back while the data is still here.
InterstitialAds::~InterstitialAds() { view_.reset(); }

int InterstitialAds::ratioOf(int width, int height) {
    if (width <= 0 || height <= 0) return 100;
    // In whole numbers: 100 × (w / h) / (1280 / 960) without a rounding error at exact ratios.
    return int(100LL * width * 960 / (1LL * height * 1280));
}

bool InterstitialAds::usable(const nlohmann::json& data) {
    const auto& games = Ids::field(data, "games");
    return games.is_array() && !games.empty() && games[0].is_object();
}

void InterstitialAds::newGamesListFromServer(const nlohmann::json& data, bool redraw) {
    if (data.is_null()) {
        OrValo::debug("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got NULL data!");
        return;
    }
    if (!usable(data)) {
        OrValo::debug("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got corrupted data (!games or games total=0)!");
        return;
    }
    // Marked before the phase is looked at: while an advert is up nothing is drawn here, and the
    // view's hide() draws the new data afterwards.
    view_->markNotDrawn();
    data_ = data;
    place_.saveText(DATA_FILE, data.dump());
    if (redraw && view_->phase() == InterstitialAdsView::Phase::Hidden) view_->draw();
}

bool InterstitialAds::show(engine::DisplayObject& clip, int delayMs) { return view_->show(clip, delayMs); }

bool InterstitialAds::drawn() const { return view_->drawn(); }

const nlohmann::json* InterstitialAds::currentGame() const {
    if (!data_ || !usable(*data_)) return nullptr;
    // Points into data_, so it must not be kept across newGamesListFromServer(), which replaces
    // the data.
    return &(*data_)["games"][0];
}

void InterstitialAds::click() {
    if (const auto* game = currentGame(); game && click_) click_(*game);
}

}  // namespace game::orvalo
