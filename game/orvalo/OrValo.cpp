#include "game/orvalo/OrValo.h"

#include "engine/util/Log.h"

namespace game::orvalo {

engine::EventDispatcher OrValo::DISPACHER;
std::string OrValo::gameKey_;

void OrValo::init(engine::Container&, const std::string& gameKey) { gameKey_ = gameKey; }

void OrValo::initByEvent() {}

void OrValo::showMoreGamesApp(engine::Container&) {}

void OrValo::showInterstitialAds(engine::Container&, int) {}

void OrValo::show(const std::string& type, double, double, double, double, engine::Container&, double, double, double,
                  double, double) {
    engine::Log::write("[OrValo] show " + type + " banner strip: not built yet");
}

bool OrValo::hide() { return false; }

}  // namespace game::orvalo
