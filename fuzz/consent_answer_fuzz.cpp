// What the consent server and the disk hand the consent loader: a cached privacy text (a
// length-prefixed file), a privacy page to clean, and an answer that may or may not be a popup
// script. None of it may crash, and the fast cleaning must agree with the plain one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/privacy/PrefixedTextFile.h"
#include "game/privacy/PrivacyPageCleaner.h"
#include "game/privacy/PrivacyPolicy.h"

namespace {

std::string plainPasses(std::string s) {
    for (int pass = 0; pass < game::privacy::PrivacyPageCleaner::PASSES; ++pass) {
        if (size_t at = s.find("  "); at != std::string::npos) s.erase(at, 2);
        if (size_t at = s.find('\t'); at != std::string::npos) s.erase(at, 1);
        if (size_t at = s.find("<br /><br />"); at != std::string::npos) s.replace(at, 12, "<br />");
        if (size_t at = s.find("<br />"); at != std::string::npos) s.erase(at, 6);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto text = game::privacy::PrefixedTextFile::decode(bytes)) {
        auto again = game::privacy::PrefixedTextFile::encode(*text);
        if (!again || *again != bytes) std::abort();  // a file read back writes the same bytes
    }
    if (game::privacy::PrivacyPageCleaner::passes(bytes) != plainPasses(bytes)) std::abort();
    game::privacy::PrivacyPageCleaner::clean(bytes);
    game::privacy::PrivacyPolicy::whyNotScript(bytes);
    return 0;
}
