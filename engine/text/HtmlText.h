#pragma once

#include <string>
#include <string_view>

#include "engine/text/StyleSheet.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextFormat.h"

namespace engine {

// The HTML subset of text fields:
//   <a href="...">  a link (the href is the url of its characters)
//   <b> <i> <u>     bold, italic, underline
//   <font color="#RRGGBB" size="14|+2|-2" face="Noto Sans">
//   <p align="left|center|right|justify" class="...">   a paragraph
//   <span class="...">  a style sheet class
//   <textformat leading="4" letterspacing="1">
//   <br>            a line break
// and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#NN; &#xHH;. Unknown tags are ignored,
// unmatched closing tags too, and malformed input is read as far as it makes sense: the parser
// never fails and works without recursion, so any outside input is safe to give it.
class HtmlText {
public:
    // Text outside any tag takes `base`. With a sheet, each tag also takes the style of its name
    // (and "a:link" for links) and of its class attribute (".name").
    static StyledText parse(std::string_view html, const TextFormat& base,
                            const StyleSheet* sheet = nullptr);
    // HTML that parses back to the same text and formats (one <p> per paragraph).
    static std::string generate(const StyledText& text);

    static std::string escaped(std::string_view text);
    static std::string decodeEntities(std::string_view text);

    // Deeper nesting than this is read as text without the extra tags' formats.
    static constexpr std::size_t MAX_DEPTH = 100;
};

}  // namespace engine
