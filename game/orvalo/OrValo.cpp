#include "game/orvalo/OrValo.h"

#include "engine/util/Log.h"
#include "game/app/GameContext.h"

namespace game::orvalo {

namespace {
// The client's state for the run, in the game context.
struct Client {
    engine::EventDispatcher dispatcher;
    std::string gameKey;
};
Client& client() { return GameContext::current().single<Client>(); }
}  // namespace

engine::EventDispatcher& OrValo::DISPACHER() { return client().dispatcher; }
const std::string& OrValo::gameKey() { return client().gameKey; }

void OrValo::init(engine::Container&, const std::string& gameKey) { client().gameKey = gameKey; }

void OrValo::initByEvent() {}

void OrValo::showMoreGamesApp(engine::Container&) {}

void OrValo::showInterstitialAds(engine::Container&, int) {}

void OrValo::show(const std::string& type, double, double, double, double, engine::Container&, double, double, double,
                  double, double) {
    engine::Log::write("[OrValo] show " + type + " banner strip: not built yet");
}

bool OrValo::hide() { return false; }

}  // namespace game::orvalo
