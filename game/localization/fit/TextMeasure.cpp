#include "game/localization/fit/TextMeasure.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"
#include "game/localization/fit/MeasureGlyphs.h"
#include "game/localization/fit/TextFit.h"

namespace game::loc {

namespace {

double layoutOffset(double v) { return std::clamp(v, -2000.0, 2000.0); }

// A character's glyphs carry at most this many positions that shaping rounds to 1/1024 pixel
// (advances and their adjustments), each off by half of it at either size.
constexpr double ROUNDED_PER_CHAR = 4;
constexpr double UNIT = 1.0 / 1024;
constexpr double ROUNDING = 0.02;
// How many characters next to a cut may change their glyphs: letters take their forms from the
// next ones too (an f before fi or fl).
constexpr int CUT_REACH = 2;
// A line's height spans its fonts' ascents and descents, each rounded to 1/1024 pixel: its top
// and bottom are off by a unit at most at either size.
constexpr double HEIGHT_ROUNDED = 2;

}  // namespace

TextMeasure::TextMeasure(const engine::TextField& tf, const FitText& text, double size, const Box& box)
    : field_(tf), box_(box), refSize_(size), format_(tf.getTextFormat()), text_(text) {
    leading_ = layoutOffset(format_.leading.value_or(0));
    // A text of one line: the field's layout is that line laid out on its own.
    if (text_.sourceLines.size() == 1)
        exact_[{0, int(text_.chars.size()), refSize_}] = {tf.textWidth(), tf.textHeight()};
}

const TextMeasure::Reference& TextMeasure::reference() {
    if (reference_) return *reference_;
    Reference& r = reference_.emplace();
    std::size_t n = text_.chars.size();
    r.advanceBefore.assign(n + 1, 0);
    r.inCluster.assign(n + 1, false);
    std::vector<double> boxHeight(n, -1);
    std::optional<engine::Rectangle> previous;
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<engine::Rectangle> b = field_.getCharBoundaries(int(i));
        // Characters of one shaping cluster all report the cluster's box.
        bool sameCluster = b && previous && *b == *previous;
        if (b && previous && !sameCluster && b->y == previous->y && b->x < previous->x) r.complex = true;  // RTL
        r.complex = r.complex || sameCluster;
        r.inCluster[i] = sameCluster;
        r.advanceBefore[i + 1] = r.advanceBefore[i] + (b && !sameCluster ? b->width : 0);
        if (b) boxHeight[i] = b->height;
        previous = b;
    }
    for (const TextLine& line : text_.sourceLines)
        r.sourceLineHeight.push_back(line.begin < line.end ? boxHeight[std::size_t(line.begin)] : -1);
    MeasureGlyphs& glyphs = MeasureGlyphs::of(format_);
    for (const std::string& c : text_.chars) r.alone.push_back(c == "\n" ? 0 : glyphs.glyph(c).advance);
    return r;
}

double TextMeasure::scale(double size, double from) const {
    return FitText::layoutSize(size) / FitText::layoutSize(from);
}

double TextMeasure::rounding(int begin, int end, double ratio) const {
    return ROUNDING + ROUNDED_PER_CHAR * (end - begin) * UNIT / 2 * (1 + ratio);
}

double TextMeasure::heightSlack(double ratio) { return ROUNDING + HEIGHT_ROUNDED * UNIT * (1 + ratio); }

std::pair<double, double> TextMeasure::estimatedWidth(int begin, int end, double size) {
    const Reference& r = reference();
    const double ratio = scale(size, refSize_);
    auto advance = [&](int i) { return r.advanceBefore[std::size_t(i) + 1] - r.advanceBefore[std::size_t(i)]; };
    double inText = (r.advanceBefore[std::size_t(end)] - r.advanceBefore[std::size_t(begin)]) * ratio;
    double low = inText, high = inText;
    if (!r.complex) {
        // Each character next to a cut as it stands in the text or as it stands alone.
        auto span = [&](double change) {
            low = std::min(low, low + change);
            high = std::max(high, high + change);
        };
        auto alone = [&](int i) { return r.alone[std::size_t(i)] * FitText::layoutSize(size) - advance(i) * ratio; };
        const int reach = std::min(CUT_REACH, end - begin);
        for (int i = end - reach; i < end; ++i) span(alone(i));
        // A line that starts after a space or a line break starts as the text's glyphs do.
        const std::string& before = begin > 0 ? text_.chars[std::size_t(begin) - 1] : " ";
        if (before != " " && before != "\n")
            for (int i = begin; i < std::min(begin + CUT_REACH, end - reach); ++i) span(alone(i));
    }
    double em = r.complex ? COMPLEX_MARGIN_EM : SIMPLE_MARGIN_EM;
    double margin = em * FitText::layoutSize(size) + rounding(begin, end, ratio);
    return {std::max(0.0, low - margin), high + margin};
}

bool TextMeasure::cutsCluster(int begin, int end) {
    const Reference& r = reference();
    return r.inCluster[std::size_t(begin)] || r.inCluster[std::size_t(end)];
}

const std::pair<const std::tuple<int, int, double>, TextMeasure::Metrics>* TextMeasure::nearestExact(
    int begin, int end, double size) const {
    const std::pair<const std::tuple<int, int, double>, Metrics>* best = nullptr;
    auto it = exact_.lower_bound({begin, end, -std::numeric_limits<double>::infinity()});
    for (; it != exact_.end() && std::get<0>(it->first) == begin && std::get<1>(it->first) == end; ++it)
        if (!best || std::abs(std::get<2>(it->first) - size) < std::abs(std::get<2>(best->first) - size)) best = &*it;
    return best;
}

template <class Test>
std::optional<bool> TextMeasure::decideWidth(int begin, int end, double size, Test test, bool settle) {
    if (begin >= end) return test(0.0);  // an empty line is 0 wide
    // The tests grow with the width: agreeing at both ends of a range, they agree inside it.
    auto decide = [&](double low, double high) -> std::optional<bool> {
        bool over = test(std::max(0.0, low));
        return over == test(high) ? std::optional<bool>(over) : std::nullopt;
    };
    std::optional<bool> over;
    if (auto* known = nearestExact(begin, end, size)) {
        // The same characters on their own at another size are shaped alike at every size.
        double from = std::get<2>(known->first), ratio = scale(size, from), w = known->second.width * ratio;
        if (from == size) return test(known->second.width);
        over = decide(w - rounding(begin, end, ratio), w + rounding(begin, end, ratio));
    } else if (!cutsCluster(begin, end)) {
        auto [low, high] = estimatedWidth(begin, end, size);
        over = decide(low, high);
    }
    if (over || !settle) return over;
    return test(exact(begin, end, size).width);
}

bool TextMeasure::tooWide(int begin, int end, double size) {
    auto test = [this](double w) { return std::trunc(w * box_.dSclX) + TextFit::WIDTH_MARGIN > box_.wrapWidth; };
    return *decideWidth(begin, end, size, test, true);
}

std::optional<bool> TextMeasure::widerThanBox(const std::vector<TextLine>& lines, double size, bool settle) {
    auto test = [this](double w) { return w * box_.dSclX + 5 > box_.width; };
    bool unknown = false;
    for (const TextLine& l : lines) {
        std::optional<bool> over = decideWidth(l.begin, l.end, size, test, false);
        if (over == true) return true;
        unknown = unknown || !over;
    }
    if (!unknown) return false;
    if (!settle) return std::nullopt;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TextLine& l) { return *decideWidth(l.begin, l.end, size, test, true); });
}

std::optional<bool> TextMeasure::tallerThanBox(const std::vector<TextLine>& lines, double size, bool settle) {
    // The text height as the layout sums it: each line below the one before and its leading.
    auto total = [&](auto heightOf) {
        double top = 0, height = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            height = top + heightOf(k);
            top = height + leading_;
        }
        return height;
    };
    auto test = [this](double h) { return h + 5 > box_.height; };
    std::vector<std::pair<double, double>> bounds;
    for (const TextLine& l : lines) bounds.push_back(heightBounds(l, size));
    bool tallLow = test(total([&](std::size_t k) { return bounds[k].first; }));
    if (tallLow == test(total([&](std::size_t k) { return bounds[k].second; }))) return tallLow;
    if (!settle) return std::nullopt;
    return test(total([&](std::size_t k) { return exact(lines[k].begin, lines[k].end, size).height; }));
}

double TextMeasure::sourceLineHeight(std::size_t k) {
    const TextLine& line = text_.sourceLines[k];
    if (line.begin >= line.end) return -1;
    if (text_.sourceLines.size() == 1) return exact_.at({line.begin, line.end, refSize_}).height;
    return reference().sourceLineHeight[k];
}

double TextMeasure::letterHeight(const TextLine& line) {
    if (letterHeight_.empty()) {
        MeasureGlyphs& glyphs = MeasureGlyphs::of(format_);
        for (const std::string& c : text_.chars) letterHeight_.push_back(isLetter(c) ? glyphs.glyph(c).height : 0);
    }
    double em = 0;
    for (int i = line.begin; i < line.end; ++i) em = std::max(em, letterHeight_[std::size_t(i)]);
    return em;
}

double TextMeasure::shortestWord() {
    if (shortestWord_) return *shortestWord_;
    double shortest = std::numeric_limits<double>::infinity();
    const int length = int(text_.chars.size());
    for (int begin = 0, i = 0; i <= length && shortest > 0; ++i) {
        if (i < length && text_.chars[std::size_t(i)] != " " && text_.chars[std::size_t(i)] != "\n") continue;
        double word = letterHeight({begin, i});
        shortest = word > 0 ? std::min(shortest, word) : -1;
        begin = i + 1;
    }
    return *(shortestWord_ = shortest);
}

bool TextMeasure::twoLinesTooTall(double size) {
    // Wrapped lines hold whole words, each as tall as its tallest letter's font at least.
    if (leading_ < 0) return false;
    double word = shortestWord();
    if (word < 0) return false;
    double line = word * FitText::layoutSize(size) - heightSlack(FitText::layoutSize(size) / 100);
    return 2 * line + leading_ + 5 > box_.height;
}

bool TextMeasure::isLetter(const std::string& c) {
    gunichar u = g_utf8_get_char(c.c_str());
    GUnicodeScript script = g_unichar_get_script(u);
    return script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED &&
           script != G_UNICODE_SCRIPT_UNKNOWN && g_unichar_isgraph(u) && !g_unichar_ismark(u);
}

std::pair<double, double> TextMeasure::heightBounds(const TextLine& line, double size) {
    if (auto* known = nearestExact(line.begin, line.end, size)) {
        double from = std::get<2>(known->first), ratio = scale(size, from), h = known->second.height;
        if (from == size) return {h, h};
        return {h * ratio - heightSlack(ratio), h * ratio + heightSlack(ratio)};
    }
    const double ratio = scale(size, refSize_);
    // A letter takes the same font on its own as in the text, and a line is as tall as its
    // tallest font at least.
    double low = letterHeight(line) * FitText::layoutSize(size) - heightSlack(FitText::layoutSize(size) / 100);
    double high = std::numeric_limits<double>::infinity();
    // No line is taller than the unwrapped line it lies in: its fonts are among theirs. A line that
    // starts with a space may give the space a font of its own.
    if (line.begin < line.end && text_.chars[std::size_t(line.begin)] != " ") {
        for (std::size_t k = 0; k < text_.sourceLines.size(); ++k) {
            const TextLine& source = text_.sourceLines[k];
            double h = line.begin >= source.begin && line.end <= source.end ? sourceLineHeight(k) : -1;
            if (h < 0) continue;
            high = h * ratio + heightSlack(ratio);
            if (source == line) low = std::max(low, h * ratio - heightSlack(ratio));
        }
    }
    return {std::max(0.0, low), high};
}

const TextMeasure::Metrics& TextMeasure::exact(int begin, int end, double size) {
    auto [it, added] = exact_.try_emplace({begin, end, size});
    if (!added) return it->second;
    std::string line;
    for (int i = begin; i < end; ++i) line += text_.chars[std::size_t(i)];
    engine::TextFormat format = format_;
    if (!text_.chars.empty()) format.size = size;  // an empty field keeps its default format
    engine::TextLayout layout;
    layout.update(engine::StyledText(line, format), format, 1, -1, false);
    it->second = {layout.width(), layout.height()};
    return it->second;
}

}  // namespace game::loc
