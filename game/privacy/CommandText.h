#pragma once

#include <string_view>
#include <vector>

namespace game::privacy {

// The text rules of the popup command language: how a list splits into statements, how brackets
// pair up and where words begin and end. What statements mean is the controller's business.
class CommandText {
public:
    static constexpr size_t npos = std::string_view::npos;

    // The statements of a command list, in order. A statement ends with a ";" or with the
    // character after a bracket group; text after the last one forms no statement.
    static std::vector<std::string_view> split(std::string_view text);
    // The index of the closer that matches the opener at `open` (nested pairs counted), or npos.
    static size_t match(std::string_view text, size_t open, char opener, char closer);
    // The first group "opener ... closer" of the text: its inside, or npos in `at` when none.
    static std::string_view group(std::string_view text, char opener, char closer, size_t* at = nullptr);
    // A word: a run without blank, tab or ";". The one that ends right before `pos` (blanks, tabs
    // and ";" directly before it skipped), and the one that begins at `pos` (likewise skipped).
    static std::string_view wordBefore(std::string_view text, size_t pos);
    static std::string_view wordAfter(std::string_view text, size_t pos);

    static bool wordBreak(char c) { return c == ' ' || c == '\t' || c == ';'; }
};

}  // namespace game::privacy
