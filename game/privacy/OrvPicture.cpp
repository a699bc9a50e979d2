/*
 * Supplies the bitmap half of the picture holder: names go to getPic, and the exposed part is the
 * holder, so it stays the same object when the picture changes.
 */
#include "game/privacy/OrvPicture.h"

#include "game/privacy/CtrlEU.h"
#include "game/privacy/OrvPicBase.h"

namespace game::privacy {

OrvPicture::OrvPicture(CtrlEU& ctrl) : OrvPicHolder(ctrl) { holder().setName("bmp"); }

engine::DisplayObject* OrvPicture::part(const std::string& name) const {
    return name == "bmp" ? &holder() : nullptr;
}

engine::DisplayObjectPtr OrvPicture::make(const std::string& name) const {
    return ctrl().library() ? OrvPicBase::INS().getPic(*ctrl().library(), name) : nullptr;
}

}  // namespace game::privacy
