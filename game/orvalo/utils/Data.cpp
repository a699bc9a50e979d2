/*
 * Keeps text entries in one named store of the platform; without an installed platform, writes do
 * nothing and reads find nothing.
 */
#include "game/orvalo/utils/Data.h"

#include "engine/services/Services.h"
#include "game/app/Platform.h"

namespace game::orvalo {

void Data::save(const std::string& key, const std::string& value) {
    if (!Platform::installed()) return;
    auto& store = Platform::services().storage().store(STORE);
    store.set(key, value);
    store.flush();
}

std::optional<std::string> Data::load(const std::string& key) {
    if (!Platform::installed()) return std::nullopt;
    auto value = Platform::services().storage().store(STORE).get(key);
    if (!value) return std::nullopt;
    // An entry that is not text comes back as its JSON form, so a stored number 5 is returned as
    // "5".
    return value->is_string() ? value->get<std::string>() : value->dump();
}

void Data::clear() {
    if (!Platform::installed()) return;
    auto& store = Platform::services().storage().store(STORE);
    store.clear();
    store.flush();
}

}  // namespace game::orvalo
