#pragma once

#include "engine/display/Clip.h"

namespace game::privacy {

// The privacy text clip placed on a screen: its first frame puts the settings control into it.
class PrivacyTxtMc : public engine::Clip {
public:
    void initialize() override;
};

}  // namespace game::privacy
