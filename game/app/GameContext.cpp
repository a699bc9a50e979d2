#include "game/app/GameContext.h"

namespace game {

namespace {
GameContext* gCurrent = nullptr;
}

GameContext::GameContext() : previous_(gCurrent) { gCurrent = this; }

GameContext::~GameContext() {
    // Each object is unlisted before it goes, so that a later one's destructor finds it gone
    // rather than dangling.
    while (!objects_.empty()) {
        std::erase_if(index_, [last = objects_.size() - 1](const auto& entry) { return entry.second == last; });
        objects_.pop_back();
    }
    if (gCurrent == this) gCurrent = previous_;
}

GameContext& GameContext::current() {
    if (!gCurrent) {
        static GameContext processContext;
    }
    return *gCurrent;
}

void GameContext::keep(std::type_index type, std::shared_ptr<void> object) {
    index_[type] = objects_.size();
    objects_.push_back(std::move(object));
}

}  // namespace game
