#include "game/app/LeaveUi.h"

namespace game {

LeaveUi::LeaveUi(engine::Stage&, engine::Container&) {}

}  // namespace game
