/*
 * Holds styled text and derives the rest from it on demand: layout() refreshes a cached layout,
 * box() fits the field's rectangle to it, and measuring, hit testing, scrolling and drawing build
 * on both. Changes to the text or its formats end in contentChanged(), and the new version_ marks
 * the old layout and drawn state as stale. Layout coordinates differ from field coordinates by the
 * box's x, the gutter and the scroll offset; getCharBoundaries() applies that shift and
 * getCharIndexAtPoint() undoes it.
 */
#include "engine/display/TextField.h"

#include <algorithm>
#include <mutex>

#include "engine/text/HtmlText.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 becomes 1, 0.502 and 0.
void setSourceRgb(cairo_t* cr, std::uint32_t c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

const TextLayout& TextField::layout() const {
    layout_.update(content_, resolvedDefault(), version_, areaWidth(), wordWrap_);
    return layout_;
}

double TextField::areaWidth() const {
    // Fitting the box to unwrapped text: the paragraphs align within the widest line.
    if (autoSize_ != AutoSize::None && !wordWrap_) return -1;
    // The floor of 0 matters: a width of 3 would otherwise give 3 - 4 = -1, the value that stands
    // for unwrapped fitted text above.
    return std::max(0.0, width_ - 2 * GUTTER);
}

// Calls layout(), which calls areaWidth(), so areaWidth() has to work from width_ and not from
// box(), or the two would recurse without end.
Rectangle TextField::box() const {
    if (autoSize_ == AutoSize::None) return {0, 0, width_, height_};
    const TextLayout& l = layout();
    Rectangle b{0, 0, width_, l.height() + 2 * GUTTER};
    if (wordWrap_) return b;
    b.width = l.width() + 2 * GUTTER;
    // With width_ 100 and text 56 wide the box is 60 wide, so x is 20 for Center and 40 for Right.
    // Text wider than the set box gives a negative x.
    if (autoSize_ == AutoSize::Center) b.x = (width_ - b.width) / 2;
    else if (autoSize_ == AutoSize::Right) b.x = width_ - b.width;
    return b;
}

double TextField::width() const { return box().width; }
double TextField::height() const { return box().height; }
void TextField::setWidth(double w) { width_ = std::max(0.0, w); }
void TextField::setHeight(double h) { height_ = std::max(0.0, h); }

void TextField::setText(const std::string& text) {
    // Without this, a later setStyleSheet() would parse the old HTML again and overwrite the plain
    // text.
    htmlSource_.reset();
    content_ = StyledText(text, resolvedDefault());
    contentChanged();
}

std::string TextField::htmlText() const { return HtmlText::generate(content_); }

void TextField::setHtmlText(const std::string& html) {
    htmlSource_ = html;
    parseHtml();
}

// Needs htmlSource_ to be set. Content is built anew from that source, so formats laid over the
// text since then do not outlast a change of sheet.
void TextField::parseHtml() {
    content_ = HtmlText::parse(*htmlSource_, resolvedDefault(), styleSheet_.get());
    contentChanged();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    styleSheet_ = std::move(sheet);
    if (htmlSource_) parseHtml();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    defaultFormat_ = format;
    contentChanged();  // an empty text takes its line height from the default format
}

// With 5 characters, (3, -1) gives {3, 4}, while (9, -1) gives the empty {5, 5}. Limiting begin
// first keeps the bounds of the later clamp in order.
std::pair<int, int> TextField::range(int begin, int end) const {
    if (begin < 0) return {0, length()};
    begin = std::min(begin, length());
    end = end < 0 ? begin + 1 : end;
    return {begin, std::clamp(end, begin, length())};
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    auto [from, to] = range(begin, end);
    // An empty text ends here too, so to - 1 below is a valid character index.
    if (from >= to) return;
    TextFormat paragraph;
    paragraph.align = format.align;
    paragraph.leading = format.leading;
    // The '\n' that ends a paragraph belongs to it (it carries an empty paragraph's format).
    int paraFrom = content_.paragraphBegin(from);
    // The last paragraph may have no '\n' after it, hence the limit to length().
    int paraTo = std::min(content_.paragraphEnd(to - 1) + 1, length());
    content_.applyFormat(paragraph, paraFrom, paraTo);
    TextFormat chars = format;
    chars.align.reset();
    chars.leading.reset();
    content_.applyFormat(chars, from, to);
    contentChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    if (length() == 0) return resolvedDefault();
    auto [from, to] = range(begin, end);
    return content_.commonFormat(from, to);
}

std::uint32_t TextField::textColor() const { return resolvedDefault().color.value_or(0); }

// Colours the existing characters as well as the default, since characters already in content_
// carry their own formats.
void TextField::setTextColor(std::uint32_t color) {
    defaultFormat_.color = color;
    TextFormat f;
    f.color = color;
    content_.applyFormat(f, 0, length());
    contentChanged();
}

void TextField::replaceText(int begin, int end, const std::string& text) {
    htmlSource_.reset();
    // begin has to be in range before it serves as the lower bound for end; std::clamp is
    // undefined when its bounds are reversed.
    begin = std::clamp(begin, 0, length());
    content_.replace(begin, std::clamp(end, begin, length()), text, resolvedDefault());
    contentChanged();
}

void TextField::appendText(const std::string& text) { replaceText(length(), length(), text); }

void TextField::setWordWrap(bool v) { wordWrap_ = v; }

double TextField::textWidth() const { return layout().width(); }
double TextField::textHeight() const { return layout().height(); }
int TextField::numLines() const { return int(layout().lines().size()); }

std::optional<Rectangle> TextField::getCharBoundaries(int charIndex) const {
    std::optional<Rectangle> r = layout().charBox(charIndex);
    if (!r) return r;
    r->x += box().x + GUTTER;
    r->y += GUTTER - scrollOffset();
    return r;
}

int TextField::getCharIndexAtPoint(double x, double y) const {
    return layout().charAt(x - box().x - GUTTER, y - GUTTER + scrollOffset());
}

std::string TextField::getLineText(int lineIndex) const {
    const auto& lines = layout().lines();
    if (lineIndex < 0 || lineIndex >= int(lines.size())) return {};
    const TextLayout::Line& l = lines[std::size_t(lineIndex)];
    // Line bounds count characters, so a byte-based substr would cut multi-byte text in the wrong
    // place.
    return Utf8::substr(text(), l.begin, l.end - l.begin);
}

int TextField::getLineOffset(int lineIndex) const {
    const auto& lines = layout().lines();
    return lineIndex < 0 || lineIndex >= int(lines.size()) ? -1 : lines[std::size_t(lineIndex)].begin;
}

int TextField::getLineLength(int lineIndex) const {
    const auto& lines = layout().lines();
    if (lineIndex < 0 || lineIndex >= int(lines.size())) return -1;
    return lines[std::size_t(lineIndex)].end - lines[std::size_t(lineIndex)].begin;
}

int TextField::getLineIndexOfChar(int charIndex) const {
    return charIndex < 0 || charIndex >= length() ? -1 : layout().lineOfChar(charIndex);
}

std::string TextField::linkAt(int charIndex) const {
    // Also catches the -1 that getCharIndexAtPoint() returns when no character is hit, which
    // linkAtPoint() passes straight on.
    if (charIndex < 0 || charIndex >= length()) return {};
    return content_.formatAt(charIndex).url.value_or("");
}

std::string TextField::linkAtPoint(double x, double y) const { return linkAt(getCharIndexAtPoint(x, y)); }

double TextField::visibleTextHeight() const { return box().height - 2 * GUTTER; }

int TextField::maxScrollV() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 1;
    double bottom = lines.back().top + lines.back().height;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (bottom - lines[i].top <= visibleTextHeight()) return int(i) + 1;
    return int(lines.size());
}

int TextField::scrollV() const { return std::clamp(scrollV_, 1, maxScrollV()); }
// Stored as given and limited on reading, because the largest valid value moves with the text, the
// formats and the box.
void TextField::setScrollV(int line) { scrollV_ = line; }

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines();
    int first = scrollV();
    int last = first;
    double top = lines[std::size_t(first - 1)].top;
    for (std::size_t i = std::size_t(first); i < lines.size(); ++i) {
        if (lines[i].top + lines[i].height - top > visibleTextHeight()) break;
        last = int(i) + 1;
    }
    return last;
}

double TextField::scrollOffset() const {
    return layout().lines()[std::size_t(scrollV() - 1)].top;
}

Rectangle TextField::contentBounds(bool) const { return box(); }

// The whole box counts as hit, including places with neither glyphs nor background.
bool TextField::hitContent(Point local) const { return box().contains(local.x, local.y); }

// A new property that changes what drawContent() paints has to be mixed in here, or two different
// pictures would share one state.
DrawnState TextField::drawnState(const RenderContext&, const Matrix&) const {
    Rectangle b = box();
    HashMix mix;
    mix.add(version_).add(b.x).add(b.y).add(b.width).add(b.height).add(wordWrap_).add(multiline_).add(autoSize_);
    mix.add(border_).add(background_).add(borderColor_).add(backgroundColor_).add(scrollV_).add(styleSheet_.get());
    return {mix.value()};
}

void TextField::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    // The layout is made on first use, and Pango's layouts are not shared across threads.
    auto shared = ctx.lockShared();
    Rectangle b = box();
    cairo_save(cr);
    if (background_) {
        cairo_rectangle(cr, b.x, b.y, b.width, b.height);
        setSourceRgb(cr, backgroundColor_);
        cairo_fill(cr);
    }
    // The clip holds for both text and border until the outer restore. The inner save and restore
    // undo just the scrolled translation, so that the border is placed by the box again.
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, b.x + GUTTER, b.y + GUTTER - scrollOffset());
    layout().draw(cr);
    cairo_restore(cr);
    if (border_) {
        // A stroke is centred on its path, so a box from 0 to 100 gets a path from 0.5 to 99.5 and
        // the 1 px line covers whole pixels inside the clip.
        cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, std::max(0.0, b.width - 1), std::max(0.0, b.height - 1));
        cairo_set_line_width(cr, 1);
        setSourceRgb(cr, borderColor_);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace engine
