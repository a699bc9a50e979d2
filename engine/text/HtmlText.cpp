/*
 * Converts between a small HTML dialect and styled text. parse walks the input once, handing
 * stretches of plain text and complete tags to a Builder, which keeps a stack of open tags with
 * the format inside each and appends text in the format on top. Paragraph ends are held back as a
 * pending break until something follows. generate goes the other way, writing each paragraph with
 * its format runs as nested tags. Entities are decoded only when text or an attribute is used,
 * after the markup has been split, so an escaped "<" cannot open a tag.
 */
#include "engine/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/text/Utf8.h"
#include "engine/util/NumberText.h"

namespace engine {

namespace {

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;

    // Values are stored raw and decoded here. A missing attribute reads as empty; has tells the
    // two apart.
    std::string attribute(const std::string& key) const {
        auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : HtmlText::decodeEntities(it->second);
    }
    bool has(const std::string& key) const { return attributes.count(key) > 0; }
};

bool isNameChar(char c) {
    // The cast matters: the character functions are undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

bool startsMarkup(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '/' || c == '!' || c == '?';
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The position of the '>' that ends the tag opened at `at`, quotes respected; npos when the text
// holds no complete tag there (a lone '<' is then plain text). A '<' ends the search even inside
// quotes, so that no stretch of input is scanned twice.
std::size_t tagEnd(std::string_view html, std::size_t at) {
    // Holds the quote character being waited for, or 0 outside quotes. In <a title="x>y"> the
    // first '>' is passed over and the last one ends the tag.
    char quote = 0;
    for (std::size_t j = at + 1; j < html.size(); ++j) {
        char c = html[j];
        if (c == '<') return std::string_view::npos;
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return j;
        }
    }
    return std::string_view::npos;
}

// Splits the rest of a tag into name and value pairs. For ' size="12" bold' it stores size as 12
// and bold as an empty value. Names are lowercased, values keep their case, and a repeated name
// keeps its last value.
void readAttributes(std::string_view s, Tag& tag) {
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (isSpace(s[i]) || s[i] == '/')) ++i;
        std::size_t nameStart = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '/') ++i;
        std::string name = lowered(s.substr(nameStart, i - nameStart));
        while (i < s.size() && isSpace(s[i])) ++i;
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isSpace(s[i])) ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                std::size_t close = s.find(s[i], i + 1);
                // Without a closing quote the value runs to the end of the tag.
                if (close == std::string_view::npos) close = s.size();
                value = s.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // An unquoted value ends only at a space, so the slashes of an address stay in it.
                std::size_t start = i;
                while (i < s.size() && !isSpace(s[i])) ++i;
                value = s.substr(start, i - start);
            }
        }
        // A value with no name before it, as in "=x", is read past and dropped.
        if (!name.empty()) tag.attributes[name] = value;
        else if (i == nameStart) ++i;
    }
}

// Reads the inside of "<...>" (without the brackets).
Tag readTag(std::string_view inner) {
    Tag tag;
    std::size_t i = 0;
    if (i < inner.size() && inner[i] == '/') { tag.closing = true; ++i; }
    std::size_t start = i;
    while (i < inner.size() && isNameChar(inner[i])) ++i;
    // The name ends at the first character that cannot belong to one, and may be empty, as for
    // "?xml"; parse skips such tags.
    tag.name = lowered(inner.substr(start, i - start));
    tag.selfClosing = !inner.empty() && inner.back() == '/';
    readAttributes(inner.substr(i), tag);
    return tag;
}

const char* alignName(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return "center";
        case TextAlign::Right: return "right";
        case TextAlign::Justify: return "justify";
        case TextAlign::Left: break;
    }
    return "left";
}

std::optional<TextAlign> alignFrom(const std::string& v) {
    std::string s = lowered(v);
    if (s == "left") return TextAlign::Left;
    if (s == "center") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    return std::nullopt;
}

constexpr std::size_t MAX_ENTITY = 12;  // characters between '&' and ';'

const char* entityText(std::string_view name) {
    if (name == "amp") return "&";
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "quot") return "\"";
    if (name == "apos") return "'";
    if (name == "nbsp") return "\u00A0";
    return nullptr;
}

// "#65" or "#x41" as UTF-8; an unreadable or invalid number gives U+FFFD.
std::string numericEntity(std::string_view digits) {
    int base = 10;
    // The caller has already removed the '#'. "x41" switches to base 16 and leaves "41", which is
    // 65, the letter A.
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) { base = 16; digits.remove_prefix(1); }
    std::uint32_t code = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
    // The whole text must be a number: "65a" stops early and gives the replacement character
    // instead of an A.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) code = 0xFFFD;
    return Utf8::fromCodePoint(char32_t(code));
}

// Builds the styled text while the tags open and close.
class Builder {
public:
    Builder(const TextFormat& base, const StyleSheet* sheet) : base_(base), sheet_(sheet) {}

    void text(std::string_view raw) {
        if (raw.empty()) return;
        // The break owed by an earlier </p> is written only now that text follows, so a closing
        // </p> at the end adds no line.
        flushBreak();
        out_.append(HtmlText::decodeEntities(raw), current());
    }

    void tag(const Tag& t) {
        if (t.closing) close(t.name);
        else open(t);
    }

    StyledText finish() { return std::move(out_); }

private:
    struct Frame {
        std::string tag;
        TextFormat format;
    };

    const TextFormat& current() const { return stack_.empty() ? base_ : stack_.back().format; }

    void flushBreak() {
        if (!pendingBreak_) return;
        pendingBreak_ = false;
        out_.append("\n", current());
    }

    // Begins a new line unless the text is empty or already ends in one. "a<p>b</p><p>c</p>"
    // becomes three lines: the first <p> adds a break after "a", and the second writes the one
    // left pending by </p>.
    void startParagraph() {
        if (pendingBreak_) flushBreak();
        else if (out_.length() > 0 && !out_.text().ends_with('\n')) out_.append("\n", current());
    }

    void open(const Tag& t) {
        if (t.name == "br") {
            // A pending paragraph break comes first, so "</p><br>" gives two line breaks.
            flushBreak();
            out_.append("\n", current());
            return;
        }
        // Unknown tags are dropped here, while the text inside them is kept in the surrounding
        // format.
        std::optional<TextFormat> f = tagFormat(t);
        if (!f) return;
        if (t.name == "p") startParagraph();
        // A self-closing tag encloses nothing, so it gets no frame, though <p/> has started a
        // paragraph by now. The depth limit bounds the stack for deeply nested input.
        if (t.selfClosing || stack_.size() >= HtmlText::MAX_DEPTH) return;
        stack_.push_back({t.name, styled(*f, t)});
    }

    void close(const std::string& name) {
        // Searches from the innermost tag outwards. Closing a tag also closes those opened inside
        // it: in "<b><i>x</b>y" the "y" is neither bold nor italic. A closing tag with no open
        // partner is ignored.
        auto it = std::find_if(stack_.rbegin(), stack_.rend(), [&](const Frame& f) { return f.tag == name; });
        if (it == stack_.rend()) return;
        // base() of a reverse iterator points one past its element, so stepping back one lands on
        // the matching frame itself.
        stack_.erase(std::prev(it.base()), stack_.end());
        if (name == "p") pendingBreak_ = true;
    }

    // The format inside a known tag, or none for a tag that is ignored.
    std::optional<TextFormat> tagFormat(const Tag& t) const {
        // Starts from the enclosing format, so nested tags add to it and an attribute that cannot
        // be read leaves the inherited value.
        TextFormat f = current();
        if (t.name == "b") f.bold = true;
        else if (t.name == "i") f.italic = true;
        else if (t.name == "u") f.underline = true;
        else if (t.name == "a") f.url = t.attribute("href");
        else if (t.name == "font") fontAttributes(t, f);
        else if (t.name == "p") { if (auto a = alignFrom(t.attribute("align"))) f.align = a; }
        else if (t.name == "textformat") textformatAttributes(t, f);
        else if (t.name != "span") return std::nullopt;
        return f;
    }

    static void fontAttributes(const Tag& t, TextFormat& f) {
        if (t.has("color")) { if (auto c = StyleSheet::parseColor(t.attribute("color"))) f.color = c; }
        if (t.has("face") && !t.attribute("face").empty()) f.font = t.attribute("face");
        if (t.has("letterspacing")) { if (auto n = StyleSheet::parseNumber(t.attribute("letterspacing"))) f.letterSpacing = n; }
        if (!t.has("size")) return;
        std::string size = t.attribute("size");
        auto n = StyleSheet::parseNumber(size);
        if (!n) return;
        // A sign makes the size relative to the inherited one: with 12 around it, "+2" gives 14,
        // and "-20" stops at 1. An unsigned size replaces it and must be above 0.
        bool relative = !size.empty() && (size[0] == '+' || size[0] == '-');
        if (relative) f.size = std::max(1.0, f.size.value_or(TextFormat::defaults().size.value()) + *n);
        else if (*n > 0) f.size = n;
    }

    static void textformatAttributes(const Tag& t, TextFormat& f) {
        if (auto n = StyleSheet::parseNumber(t.attribute("leading"))) f.leading = n;
        if (auto n = StyleSheet::parseNumber(t.attribute("letterspacing"))) f.letterSpacing = n;
    }

    TextFormat styled(TextFormat f, const Tag& t) const {
        if (!sheet_) return f;
        // The sheet's styles are laid over the tag's own attributes in a fixed order: the tag
        // name, then a:link for links, then the class.
        f = f.overlaid(sheet_->transform(t.name));
        if (t.name == "a") f = f.overlaid(sheet_->transform("a:link"));
        std::string cls = t.attribute("class");
        if (!cls.empty()) f = f.overlaid(sheet_->transform("." + cls));
        return f;
    }

    // Held by reference, so the base format must outlive the builder; parse keeps the builder
    // within its own call.
    const TextFormat& base_;
    const StyleSheet* sheet_;
    StyledText out_;
    std::vector<Frame> stack_;
    bool pendingBreak_ = false;
};

std::string openingTags(const TextFormat& f) {
    std::string s = "<font";
    if (f.font) s += " face=\"" + HtmlText::escaped(*f.font) + "\"";
    if (f.size) s += " size=\"" + NumberText::format(*f.size) + "\"";
    if (f.color) {
        char buf[16];
        // The mask keeps the low 24 bits and the padding keeps six digits: 0xFF00 is written as
        // #00FF00.
        std::snprintf(buf, sizeof buf, "#%06X", unsigned(*f.color & 0xFFFFFF));
        s += std::string(" color=\"") + buf + "\"";
    }
    if (f.letterSpacing) s += " letterspacing=\"" + NumberText::format(*f.letterSpacing) + "\"";
    s += ">";
    if (f.url && !f.url->empty()) s += "<a href=\"" + HtmlText::escaped(*f.url) + "\">";
    if (f.bold.value_or(false)) s += "<b>";
    if (f.italic.value_or(false)) s += "<i>";
    if (f.underline.value_or(false)) s += "<u>";
    return s;
}

// Closes in the reverse order of openingTags. The conditions must stay the same in both, or the
// tags no longer pair up.
std::string closingTags(const TextFormat& f) {
    std::string s;
    if (f.underline.value_or(false)) s += "</u>";
    if (f.italic.value_or(false)) s += "</i>";
    if (f.bold.value_or(false)) s += "</b>";
    if (f.url && !f.url->empty()) s += "</a>";
    return s + "</font>";
}

std::string paragraphHtml(const StyledText& text, int begin, int end) {
    // Leading and alignment apply to a whole paragraph, so they are taken from the format at its
    // first position.
    const TextFormat& first = text.formatAt(begin);
    double leading = first.leading.value_or(0);
    std::string s;
    if (leading != 0) s += "<textformat leading=\"" + NumberText::format(leading) + "\">";
    s += std::string("<p align=\"") + alignName(first.align.value_or(TextAlign::Left)) + "\">";
    for (const FormatRun& run : text.runs()) {
        // Cuts the run to the paragraph: a run from 0 to 10 and a paragraph from 4 to 8 give 4 to
        // 8. A run wholly outside gives an empty range and is skipped.
        int from = std::max(run.begin, begin), to = std::min(run.end, end);
        if (from >= to) continue;
        s += openingTags(run.format) + HtmlText::escaped(Utf8::substr(text.text(), from, to - from)) +
             closingTags(run.format);
    }
    s += "</p>";
    if (leading != 0) s += "</textformat>";
    return s;
}

}  // namespace

StyledText HtmlText::parse(std::string_view html, const TextFormat& base, const StyleSheet* sheet) {
    Builder builder(base, sheet);
    // textStart marks where the plain text not yet handed over begins. It moves only past complete
    // markup, so a '<' taken as text stays in its stretch.
    std::size_t textStart = 0, i = 0;
    while (i < html.size()) {
        // A '<' not followed by a name, '/', '!' or '?' is plain text ("a < b").
        if (html[i] != '<' || i + 1 >= html.size() || !startsMarkup(html[i + 1])) { ++i; continue; }
        std::size_t skipTo = std::string_view::npos;
        if (html.substr(i).starts_with("<!--")) {
            std::size_t close = html.find("-->", i + 4);
            // An unclosed comment swallows the rest of the input.
            skipTo = close == std::string_view::npos ? html.size() : close + 3;
        } else if (std::size_t end = tagEnd(html, i); end != std::string_view::npos) {
            skipTo = end + 1;
        }
        if (skipTo == std::string_view::npos) { ++i; continue; }
        builder.text(html.substr(textStart, i - textStart));
        // Comments and declarations such as <!DOCTYPE html> are skipped without reaching the
        // builder.
        if (html[i + 1] != '!') {
            // The length leaves out both brackets: for "<b>" at 0, skipTo is 3 and one character
            // is read.
            Tag tag = readTag(html.substr(i + 1, skipTo - i - 2));
            if (!tag.name.empty()) builder.tag(tag);
        }
        i = textStart = skipTo;
    }
    builder.text(html.substr(textStart));
    return builder.finish();
}

std::string HtmlText::generate(const StyledText& text) {
    std::string out;
    if (text.length() == 0) return out;
    for (int begin = 0;; ) {
        int end = text.paragraphEnd(begin);
        out += paragraphHtml(text, begin, end);
        if (end >= text.length()) break;
        // Steps over the line break itself, which the separate <p> elements stand for.
        begin = end + 1;
    }
    return out;
}

std::string HtmlText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is sound for UTF-8, since the bytes of multi-byte characters never equal
    // these ASCII ones.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string HtmlText::decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Entities are short: looking no further keeps a text full of '&' linear.
        std::size_t semi = text[i] == '&' ? text.substr(i + 1, MAX_ENTITY).find(';') : std::string_view::npos;
        if (semi == std::string_view::npos) { out += text[i]; continue; }
        // Turns the offset within the window into a position in the text. In "a&lt;b" the '&' is
        // at 1 and the ';' at offset 2, so semi is 4 and the name is "lt".
        semi += i + 1;
        std::string_view name = text.substr(i + 1, semi - i - 1);
        if (name.starts_with('#')) {
            out += numericEntity(name.substr(1));
        } else if (const char* e = entityText(name)) {
            out += e;
        } else {
            // Only the '&' is copied and reading goes on right after it, so an entity further
            // along still counts: "&x&lt;" becomes "&x<".
            out += text[i];
            continue;
        }
        // Continues after the ';' without rereading the result, so "&amp;lt;" gives "&lt;" and not
        // "<".
        i = semi;
    }
    return out;
}

}  // namespace engine
