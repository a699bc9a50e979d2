#pragma once

#include "game/privacy/OrvPicHolder.h"

namespace game::privacy {

// A built-in vector clip ("vec_"), a new instance at every defPic; the clip is the part `mc`.
class OrvVector : public OrvPicHolder {
public:
    explicit OrvVector(CtrlEU& ctrl);
    engine::DisplayObject* part(const std::string& name) const override;

protected:
    engine::DisplayObjectPtr make(const std::string& name) const override;
};

}  // namespace game::privacy
