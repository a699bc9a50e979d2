#pragma once

#include "game/privacy/OrvPicHolder.h"

namespace game::privacy {

// A built-in bitmap picture ("pic_"); its holder is the part `bmp`.
class OrvPicture : public OrvPicHolder {
public:
    explicit OrvPicture(CtrlEU& ctrl);
    engine::DisplayObject* part(const std::string& name) const override;

protected:
    engine::DisplayObjectPtr make(const std::string& name) const override;
};

}  // namespace game::privacy
