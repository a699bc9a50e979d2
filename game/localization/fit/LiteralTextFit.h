#pragma once

#include "game/localization/fit/TextFit.h"

namespace game::loc {

// The wrapping measured the plain way: after every added character the partial text is put into
// the field and laid out again. The reference that FastTextFit is checked against.
class LiteralTextFit : public TextFit {
public:
    int claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX,
                 int enough) const override;
};

}  // namespace game::loc
