/*
 * Builds the query parts of addresses, escaping values byte by byte so that they stay inside their
 * parameter: "a&b" becomes "a%26b".
 */
#include "game/orvalo/utils/Path.h"

namespace game::orvalo {

std::string Path::encode(const std::string& value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so that c >> 4 stays within 0 to 15 as an index into HEX; byte 0xE9 becomes %E9.
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xF]);
        }
    }
    return out;
}

std::string Path::param(const std::string& name, const std::optional<std::string>& value) {
    return "&" + name + "=" + (value ? encode(*value) : std::string("null"));
}

}  // namespace game::orvalo
