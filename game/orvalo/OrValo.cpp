#include "game/orvalo/OrValo.h"

namespace game::orvalo {

engine::EventDispatcher OrValo::DISPACHER;
std::string OrValo::gameKey_;

void OrValo::init(engine::Container&, const std::string& gameKey) { gameKey_ = gameKey; }

void OrValo::initByEvent() {}

void OrValo::showMoreGamesApp(engine::Container&) {}

void OrValo::showInterstitialAds(engine::Container&, int) {}

}  // namespace game::orvalo
