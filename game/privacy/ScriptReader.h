#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::privacy {

// The two readers of the popup script text: objects ("name:{ body }") and parameters
// ("key:'value'"). Neither examines what lies inside a body or a value, so reading is one pass
// over the text and nesting costs nothing.
class ScriptReader {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The ordered (name, body) pairs of the objects at depth 0. A "{" that is never closed ends
    // the reading; `problem`, when given, then says where it stands.
    static Pairs objects(std::string_view text, std::string* problem = nullptr);
    // The ordered (key, value) pairs; a quote that is never closed ends the reading, likewise.
    static Pairs params(std::string_view text, std::string* problem = nullptr);

private:
    // The name that ends at the colon before `at` (blanks may stand between them), starting after
    // the nearest blank, tab or comma, and never before `floor`. "" when no colon stands there.
    static std::string nameBefore(std::string_view text, size_t at, size_t floor);
};

}  // namespace game::privacy
