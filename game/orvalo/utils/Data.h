#pragma once

#include <optional>
#include <string>

namespace game::orvalo {

// The client's persisted store "OrValo_data": save writes one entry and flushes at once (a
// failed flush is ignored), load reads one entry, clear empties the store.
class Data {
public:
    static constexpr const char* STORE = "OrValo_data";

    static void save(const std::string& key, const std::string& value);
    static std::optional<std::string> load(const std::string& key);
    static void clear();
};

}  // namespace game::orvalo
