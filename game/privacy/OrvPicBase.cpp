/*
 * Lets scripts create library symbols only by names in two fixed tables, one for bitmaps and one
 * for vector clips. Each getter checks its own table before it touches the library.
 */
#include "game/privacy/OrvPicBase.h"

#include <algorithm>
#include <array>

#include "engine/library/Library.h"
#include "game/app/GameContext.h"

namespace game::privacy {

namespace {
constexpr std::array<const char*, 5> kBitmaps = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"};
constexpr std::array<const char*, 2> kVectors = {"VecBgHoney", "VecBgBlue"};

template <size_t N>
bool listed(const std::array<const char*, N>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}
}  // namespace

OrvPicBase& OrvPicBase::INS() { return GameContext::current().single<OrvPicBase>(); }

bool OrvPicBase::isPic(const std::string& name) { return listed(kBitmaps, name); }
bool OrvPicBase::isVec(const std::string& name) { return listed(kVectors, name); }

// The tables don't overlap, so a vector name counts as unknown here: getPic with "VecBgBlue"
// returns null without asking the library, just as getVec does with "BmpFlagUp".
engine::DisplayObjectPtr OrvPicBase::getPic(const engine::Library& library, const std::string& name) const {
    return isPic(name) ? library.create(name) : nullptr;
}

engine::DisplayObjectPtr OrvPicBase::getVec(const engine::Library& library, const std::string& name) const {
    return isVec(name) ? library.create(name) : nullptr;
}

}  // namespace game::privacy
