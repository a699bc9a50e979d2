#pragma once

#include <string>

namespace game::privacy {

// Cleans a privacy page for the text window: 500 passes, each deleting the first pair of blanks,
// the first tab, one "<br />" of the first "<br /><br />" and then the first "<br />"; then keeps
// the part from the first "<body>" up to and including the first "</body>" after it.
//
// Every step deletes characters, so the text is kept as a linked list of the characters still
// there, and each step resumes its search where it last found nothing before; a deletion moves
// the resume points back only as far as a new match could begin. The result is the same as
// rescanning the whole text for every step, in time linear in the text's length.
class PrivacyPageCleaner {
public:
    static constexpr int PASSES = 500;

    static std::string clean(const std::string& page);
    // Only the 500 passes, without the body cut.
    static std::string passes(const std::string& page);
    // The body cut alone.
    static std::string body(const std::string& text);
};

}  // namespace game::privacy
