/*
 * Supplies the vector half of the picture holder. The exposed part is the clip itself, so it is
 * null while nothing is shown and changes with every setDefPic.
 */
#include "game/privacy/OrvVector.h"

#include "game/privacy/CtrlEU.h"
#include "game/privacy/OrvPicBase.h"

namespace game::privacy {

OrvVector::OrvVector(CtrlEU& ctrl) : OrvPicHolder(ctrl) {}

engine::DisplayObject* OrvVector::part(const std::string& name) const {
    return name == "mc" ? picture() : nullptr;
}

engine::DisplayObjectPtr OrvVector::make(const std::string& name) const {
    return ctrl().library() ? OrvPicBase::INS().getVec(*ctrl().library(), name) : nullptr;
}

}  // namespace game::privacy
