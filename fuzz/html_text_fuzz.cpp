// HTML text comes from outside (consent server popups, service answers): parsing, regenerating
// and laying it out must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/display/TextField.h"
#include "engine/text/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    engine::StyledText styled = engine::HtmlText::parse(html, engine::TextFormat{});
    engine::HtmlText::parse(engine::HtmlText::generate(styled), engine::TextFormat{});
    if (size < 512) {  // layout is the slow part; keep mutations many and quick
        engine::TextField field;
        field.setWordWrap(true);
        field.setHtmlText(std::string(html));
        (void)field.textWidth();
        (void)field.numLines();
    }
    return 0;
}
