#include "game/orvalo/OrValo.h"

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

}  // namespace game::orvalo
