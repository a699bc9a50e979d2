#pragma once

#include "engine/host/Settings.h"

namespace engine {

// The numbers the shipped settings (assets/settings.json) may take: beyond them a conversion
// overflows or the run means nothing (a frame rate of 1e-300, a timeout of 0 that curl reads as
// none). Keys the settings do not have are skipped.
void limitShippedSettings(Settings& settings);

}  // namespace engine
