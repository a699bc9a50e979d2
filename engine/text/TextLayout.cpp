/*
 * Turns styled text into stacked Pango layouts and answers where characters and lines lie.
 * update() compares its arguments with those of the last build; on a change, build() makes one
 * layout per paragraph and addLines() copies their lines into one flat list. Characters are
 * numbered through the whole text, while Pango counts bytes within one paragraph, so methods
 * convert at that border. The queries and draw() read what the last update() left, so update() has
 * to come first.
 */
#include "engine/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Sizes are clamped so that outside input cannot overflow Pango's integer units.
constexpr double MIN_SIZE = 1, MAX_SIZE = 2000, MAX_OFFSET = 2000;

// One context for every layout: unhinted metrics and unrounded glyph positions, so that a width
// measured at one size or scale is exact and the same wherever the text is drawn.
PangoContext* sharedContext() {
    // Built on the first call and kept for the life of the process; the layouts made from it share
    // its font options.
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        pango_context_set_base_dir(c, PANGO_DIRECTION_LTR);
        return c;
    }();
    return context;
}

int units(double px) {
    return int(std::clamp(px, -double(INT_MAX / 4) / PANGO_SCALE, double(INT_MAX / 4) / PANGO_SCALE) * PANGO_SCALE);
}

double pixels(int u) { return double(u) / PANGO_SCALE; }

// The device font names of display-list text map onto the installed families.
std::string familyOf(const TextFormat& f) {
    std::string family = f.font.value_or("Noto Sans");
    if (family == "_sans" || family.empty()) return "Noto Sans";
    if (family == "_serif") return "Noto Serif";
    if (family == "_typewriter") return "monospace";
    return family;
}

// An unset size counts as 12, and a size of 0 or less becomes 1.
double sizeOf(const TextFormat& f) { return std::clamp(f.size.value_or(12), MIN_SIZE, MAX_SIZE); }

double offsetOf(const std::optional<double>& v) { return std::clamp(v.value_or(0), -MAX_OFFSET, MAX_OFFSET); }

// The caller owns the result and must free it. The size is absolute, so it is in pixels and does
// not depend on a font resolution.
PangoFontDescription* descriptionOf(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, familyOf(f).c_str());
    pango_font_description_set_absolute_size(d, units(sizeOf(f)));
    pango_font_description_set_weight(d, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// Start and end are byte offsets into the paragraph's text, end excluded. The list takes ownership
// of the attribute, so callers don't free it.
void insert(PangoAttrList* list, PangoAttribute* a, guint start, guint end) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

void addFormat(PangoAttrList* list, const TextFormat& f, guint start, guint end) {
    PangoFontDescription* d = descriptionOf(f);
    insert(list, pango_attr_font_desc_new(d), start, end);
    // The attribute made above holds its own copy of the description.
    pango_font_description_free(d);
    std::uint32_t c = f.color.value_or(0);
    // Pango colours have 16 bits a channel. Multiplying by 257 repeats the byte, so 0xFF becomes
    // 0xFFFF and 0x80 becomes 0x8080. An unset colour is black.
    insert(list, pango_attr_foreground_new(guint16(((c >> 16) & 0xFF) * 257), guint16(((c >> 8) & 0xFF) * 257),
                                           guint16((c & 0xFF) * 257)), start, end);
    if (f.underline.value_or(false)) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    if (double ls = offsetOf(f.letterSpacing); ls != 0) insert(list, pango_attr_letter_spacing_new(units(ls)), start, end);
}

// Justify ends up as left here; makeParagraph() turns on the stretching of lines separately.
PangoAlignment pangoAlignment(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_LEFT;
    }
}

int charsIn(const std::string& s, int bytes) {
    return int(g_utf8_pointer_to_offset(s.data(), s.data() + bytes));
}

}  // namespace

TextLayout::~TextLayout() { clear(); }

void TextLayout::clear() {
    // Paragraph holds a plain pointer and releases nothing itself, so each layout's one reference
    // is dropped here, before the list is emptied.
    for (Paragraph& p : paragraphs_) g_object_unref(p.layout);
    paragraphs_.clear();
    lines_.clear();
    width_ = height_ = 0;
    built_ = false;
}

void TextLayout::update(const StyledText& text, const TextFormat& emptyFormat, unsigned long version,
                        double areaWidth, bool wrap) {
    // emptyFormat is not compared, so a different one takes effect only together with a new
    // version, width or wrap.
    if (built_ && version == version_ && areaWidth == areaWidth_ && wrap == wrap_) return;
    clear();
    build(text, emptyFormat, areaWidth, wrap);
    // Set only after build() has returned: clear() reset it, so a build that throws is done again
    // at the next update().
    built_ = true;
    version_ = version;
    areaWidth_ = areaWidth;
    wrap_ = wrap;
}

void TextLayout::build(const StyledText& text, const TextFormat& emptyFormat, double areaWidth, bool wrap) {
    textLength_ = text.length();
    double top = 0;
    // The body runs at least once, so an empty text still gets one paragraph and takes its line
    // height from emptyFormat.
    for (int begin = 0;;) {
        int end = text.paragraphEnd(begin);
        // The format at a paragraph's first character decides its alignment, leading and base
        // font.
        const TextFormat& format = text.length() > 0 ? text.formatAt(begin) : emptyFormat;
        Paragraph p = makeParagraph(text, begin, end, format, areaWidth, wrap);
        // addLines() adds this top to each line, so it must be set first.
        p.top = top;
        addLines(p);
        PangoRectangle logical;
        pango_layout_get_extents(p.layout, nullptr, &logical);
        double leading = offsetOf(format.leading);
        // The height leaves out the leading below the last paragraph, while the next top includes
        // it: a first paragraph 20 high with leading 4 gives height 20 and next top 24.
        height_ = top + pixels(logical.height);
        top = height_ + leading;
        paragraphs_.push_back(std::move(p));
        if (end >= text.length()) break;
        // Steps over the line break, which belongs to no paragraph.
        begin = end + 1;
    }
    // Must follow the loop, because width_ is the widest line only once all paragraphs are
    // measured. Wrapped layouts have a width of their own, so Pango has already aligned them.
    if (!wrap) placeParagraphs(areaWidth < 0 ? width_ : areaWidth);
}

void TextLayout::placeParagraphs(double areaWidth) {
    // Unwrapped, Pango aligns the lines of a paragraph on its widest one; the block moves here.
    for (std::size_t k = 0; k < paragraphs_.size(); ++k) {
        Paragraph& p = paragraphs_[k];
        // In an area of 200, a paragraph 120 wide moves to 40 when centred and to 80 when
        // right-aligned. One wider than the area gets a negative x.
        if (p.align == TextAlign::Center) p.x = (areaWidth - p.width) / 2;
        else if (p.align == TextAlign::Right) p.x = areaWidth - p.width;
        std::size_t endLine = k + 1 < paragraphs_.size() ? paragraphs_[k + 1].firstLine : lines_.size();
        // addLines() stored these positions while p.x was still 0, so the shift has to be added
        // exactly once.
        for (std::size_t i = p.firstLine; i < endLine; ++i) lines_[i].x += p.x;
    }
}

TextLayout::Paragraph TextLayout::makeParagraph(const StyledText& text, int begin, int end,
                                                const TextFormat& format, double areaWidth, bool wrap) {
    Paragraph p;
    p.begin = begin;
    p.length = end - begin;
    p.text = Utf8::substr(text.text(), begin, end - begin);
    p.layout = pango_layout_new(sharedContext());
    ++layoutsBuilt_;

    PangoLayout* l = p.layout;
    // Keeps the context's left-to-right base direction instead of letting the text's first strong
    // character choose it.
    pango_layout_set_auto_dir(l, FALSE);
    PangoFontDescription* d = descriptionOf(format);
    // This font covers what no run covers, above all an empty paragraph, whose line height depends
    // on it.
    pango_layout_set_font_description(l, d);
    pango_font_description_free(d);
    pango_layout_set_text(l, p.text.data(), int(p.text.size()));

    PangoAttrList* attrs = pango_attr_list_new();
    for (const FormatRun& run : text.runs()) {
        // Clips the run to this paragraph: a run 5..13 in a paragraph 10..20 leaves 10..13, which
        // is 0..3 locally. Runs that don't overlap it are skipped.
        int from = std::max(run.begin, begin), to = std::min(run.end, end);
        if (from >= to) continue;
        // Attributes count bytes: behind a leading two-byte character, local character 1 starts at
        // byte 2.
        addFormat(attrs, run.format, guint(Utf8::byteOffset(p.text, from - begin)),
                  guint(Utf8::byteOffset(p.text, to - begin)));
    }
    pango_layout_set_attributes(l, attrs);
    // The layout keeps its own reference to the list.
    pango_attr_list_unref(attrs);

    p.align = format.align.value_or(TextAlign::Left);
    pango_layout_set_alignment(l, pangoAlignment(p.align));
    // Spaces the lines within the paragraph; build() adds the same leading between paragraphs.
    pango_layout_set_spacing(l, units(offsetOf(format.leading)));
    if (wrap) {
        // Pango reads a negative width as no wrapping, so at least one pixel is kept.
        pango_layout_set_width(l, units(std::max(areaWidth, 1.0)));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_justify(l, p.align == TextAlign::Justify);
    }
    return p;
}

void TextLayout::addLines(Paragraph& p) {
    p.firstLine = lines_.size();
    PangoLayoutIter* it = pango_layout_get_iter(p.layout);
    // Pango gives even an empty layout one line, so the body may run before the first test.
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        Line out;
        out.begin = p.begin + charsIn(p.text, line->start_index);
        out.end = p.begin + charsIn(p.text, line->start_index + line->length);
        out.x = p.x + pixels(logical.x);
        out.top = p.top + pixels(logical.y);
        out.width = pixels(logical.width);
        out.height = pixels(logical.height);
        width_ = std::max(width_, out.width);
        // Measured from the paragraph's left edge, so it includes the indent Pango gave the line;
        // width_ above takes the line's bare width.
        p.width = std::max(p.width, pixels(logical.x + logical.width));
        lines_.push_back(out);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
}

// Finds the first paragraph that begins after the index and steps back one. With begins 0, 6 and
// 12, index 7 gives the one at 6. A line break's index gives the paragraph before it, and a
// negative index gives null.
const TextLayout::Paragraph* TextLayout::paragraphOf(int charIndex) const {
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), charIndex,
                               [](int i, const Paragraph& p) { return i < p.begin; });
    return it == paragraphs_.begin() ? nullptr : &*std::prev(it);
}

int TextLayout::lineOfChar(int charIndex) const {
    // An index equal to the text length is allowed and gives the last line, which suits a caret
    // behind the last character.
    if (charIndex < 0 || charIndex > textLength_ || lines_.empty()) return -1;
    auto it = std::upper_bound(lines_.begin(), lines_.end(), charIndex,
                               [](int i, const Line& l) { return i < l.begin; });
    return int(it - lines_.begin()) - 1;
}

std::optional<Rectangle> TextLayout::charBox(int charIndex) const {
    const Paragraph* p = paragraphOf(charIndex);
    // A line break sits at exactly p->length, so it has no box.
    if (!p || charIndex < 0 || charIndex - p->begin >= p->length) return std::nullopt;
    PangoRectangle r;
    pango_layout_index_to_pos(p->layout, int(Utf8::byteOffset(p->text, charIndex - p->begin)), &r);
    // For right-to-left characters Pango gives a negative width from the right edge: x 100 with
    // width -8 becomes x 92 with width 8.
    double x = pixels(std::min(r.x, r.x + r.width)), w = pixels(std::abs(r.width));
    // The box spans its line: fallback fonts of other scripts would otherwise stand taller or lower.
    const Line& line = lines_[std::size_t(lineOfChar(charIndex))];
    return Rectangle{p->x + x, line.top, w, line.height};
}

int TextLayout::charAt(double x, double y) const {
    for (const Paragraph& p : paragraphs_) {
        int index = 0, trailing = 0;
        // Pango wants the point relative to the layout and returns false when it lies outside, for
        // instance in the leading between paragraphs; then the next paragraph is tried.
        if (!pango_layout_xy_to_index(p.layout, units(x - p.x), units(y - p.top), &index, &trailing)) continue;
        int local = charsIn(p.text, index);
        // An index at the paragraph's end is no character, as in an empty paragraph, so the search
        // goes on.
        if (local < p.length) return p.begin + local;
    }
    return -1;
}

void TextLayout::draw(cairo_t* cr) const {
    for (const Paragraph& p : paragraphs_) {
        cairo_move_to(cr, p.x, p.top);
        pango_cairo_show_layout(cr, p.layout);
    }
}

}  // namespace engine
