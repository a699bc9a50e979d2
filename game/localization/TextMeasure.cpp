#include "game/localization/TextMeasure.h"

#include <algorithm>
#include <cmath>

#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"
#include "game/localization/TextFit.h"

namespace game::loc {

namespace {

// The size and leading that the text layout actually uses (it clamps both).
double layoutSize(double size) { return std::clamp(size, 1.0, 2000.0); }
double layoutOffset(double v) { return std::clamp(v, -2000.0, 2000.0); }

// Positions are rounded to 1/1024 pixel at each size; a little slack per character covers that.
constexpr double ROUNDING_PER_CHAR = 0.002, ROUNDING = 0.02;
// Line heights are a font's ascent and descent, each rounded once.
constexpr double HEIGHT_SLACK_EM = 0.01;

}  // namespace

TextMeasure::TextMeasure(const engine::TextField& tf, double size, const Box& box)
    : box_(box), refSize_(size), format_(tf.getTextFormat()), text_(tf.text()) {
    leading_ = layoutOffset(format_.leading.value_or(0));
    chars_ = split(text_);
    int length = int(chars_.size());
    for (int begin = 0, i = 0; i <= length; ++i) {
        if (i < length && chars_[std::size_t(i)] != "\n") continue;
        sourceLines_.push_back({begin, i});
        begin = i + 1;
    }
    readReference(tf);
}

std::vector<std::string> TextMeasure::split(const std::string& text) {
    // A character runs from its lead byte to the next lead byte.
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        chars.push_back(text.substr(at, next - at));
        at = next;
    }
    return chars;
}

void TextMeasure::readReference(const engine::TextField& tf) {
    std::size_t n = chars_.size();
    advanceBefore_.assign(n + 1, 0);
    inCluster_.assign(n + 1, false);
    std::vector<double> boxHeight(n, -1);
    std::optional<engine::Rectangle> previous;
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<engine::Rectangle> b = tf.getCharBoundaries(int(i));
        // Characters of one shaping cluster all report the cluster's box.
        bool sameCluster = b && previous && *b == *previous;
        if (b && previous && !sameCluster && b->y == previous->y && b->x < previous->x) complex_ = true;  // RTL
        complex_ = complex_ || sameCluster;
        inCluster_[i] = sameCluster;
        advanceBefore_[i + 1] = advanceBefore_[i] + (b && !sameCluster ? b->width : 0);
        if (b) boxHeight[i] = b->height;
        previous = b;
    }
    for (const TextLine& line : sourceLines_)
        sourceLineHeight_.push_back(line.begin < line.end ? boxHeight[std::size_t(line.begin)] : -1);
    // A text of one line: the reference is that line laid out on its own.
    if (sourceLines_.size() == 1) exact_[{0, int(n), refSize_}] = {tf.textWidth(), tf.textHeight()};
}

double TextMeasure::scale(double size) const { return layoutSize(size) / layoutSize(refSize_); }

double TextMeasure::rounding(int begin, int end) const { return ROUNDING + ROUNDING_PER_CHAR * (end - begin); }

double TextMeasure::estimatedWidth(int begin, int end, double size) const {
    return (advanceBefore_[std::size_t(end)] - advanceBefore_[std::size_t(begin)]) * scale(size);
}

double TextMeasure::widthMargin(int begin, int end, double size) const {
    double em = complex_ ? COMPLEX_MARGIN_EM : SIMPLE_MARGIN_EM;
    return em * layoutSize(size) + rounding(begin, end);
}

bool TextMeasure::cutsCluster(int begin, int end) const {
    return inCluster_[std::size_t(begin)] || inCluster_[std::size_t(end)];
}

template <class Test>
bool TextMeasure::decideWidth(int begin, int end, double size, Test test) {
    if (begin >= end) return test(0.0);  // an empty line is 0 wide
    // The tests grow with the width: agreeing at both ends of a range, they agree inside it.
    auto decide = [&](double estimate, double margin) -> std::optional<bool> {
        bool low = test(std::max(0.0, estimate - margin)), high = test(estimate + margin);
        return low == high ? std::optional<bool>(low) : std::nullopt;
    };
    if (!cutsCluster(begin, end))
        if (auto over = decide(estimatedWidth(begin, end, size), widthMargin(begin, end, size))) return *over;
    // The same characters on their own at the reference size are shaped alike at every size.
    if (auto over = decide(exact(begin, end, refSize_).width * scale(size), rounding(begin, end))) return *over;
    return test(exact(begin, end, size).width);
}

bool TextMeasure::tooWide(int begin, int end, double size) {
    return decideWidth(begin, end, size, [this](double w) {
        return std::trunc(w * box_.dSclX) + TextFit::WIDTH_MARGIN > box_.wrapWidth;
    });
}

bool TextMeasure::widerThanBox(const std::vector<TextLine>& lines, double size) {
    auto test = [this](double w) { return w * box_.dSclX + 5 > box_.width; };
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TextLine& l) { return decideWidth(l.begin, l.end, size, test); });
}

bool TextMeasure::tallerThanBox(const std::vector<TextLine>& lines, double size) {
    // The text height as the layout sums it: each line below the one before and its leading.
    auto total = [&](auto heightOf) {
        double top = 0, height = 0;
        for (const TextLine& l : lines) {
            height = top + heightOf(l);
            top = height + leading_;
        }
        return height;
    };
    auto test = [this](double h) { return h + 5 > box_.height; };
    // No line is taller than the tallest line of the unwrapped text: its fonts are among theirs.
    if (!test(total([&](const TextLine& l) { return tallest(l, size); }))) return false;
    std::vector<std::pair<double, double>> bounds;
    for (const TextLine& l : lines) bounds.push_back(heightBounds(l, size));
    std::size_t low = 0, high = 0;
    bool tallLow = test(total([&](const TextLine&) { return bounds[low++].first; }));
    bool tallHigh = test(total([&](const TextLine&) { return bounds[high++].second; }));
    if (tallLow == tallHigh) return tallLow;
    return test(total([&](const TextLine& l) { return exact(l.begin, l.end, size).height; }));
}

double TextMeasure::tallest(const TextLine& line, double size) {
    auto known = exact_.find({line.begin, line.end, size});
    if (known != exact_.end()) return known->second.height;
    double height = -1;
    for (std::size_t k = 0; k < sourceLines_.size(); ++k)
        if (line.begin >= sourceLines_[k].begin && line.end <= sourceLines_[k].end) height = sourceLineHeight_[k];
    // A line that starts with a space may give the space a font of its own.
    if (height < 0 || line.begin == line.end || chars_[std::size_t(line.begin)] == " ")
        return exact(line.begin, line.end, size).height;
    return height * scale(size) + rounding(line.begin, line.end) + HEIGHT_SLACK_EM * layoutSize(size);
}

std::pair<double, double> TextMeasure::heightBounds(const TextLine& line, double size) {
    auto known = exact_.find({line.begin, line.end, size});
    if (known != exact_.end()) return {known->second.height, known->second.height};
    // From the reference layout for a line of the unwrapped text, else from the same characters
    // laid out at the reference size.
    auto source = std::find(sourceLines_.begin(), sourceLines_.end(), line);
    double height = source != sourceLines_.end() && line.begin < line.end
                        ? sourceLineHeight_[std::size_t(source - sourceLines_.begin())]
                        : exact(line.begin, line.end, refSize_).height;
    double h = height * scale(size), slack = rounding(line.begin, line.end) + HEIGHT_SLACK_EM * layoutSize(size);
    return {h - slack, h + slack};
}

const TextMeasure::Metrics& TextMeasure::exact(int begin, int end, double size) {
    auto [it, added] = exact_.try_emplace({begin, end, size});
    if (!added) return it->second;
    std::string line;
    for (int i = begin; i < end; ++i) line += chars_[std::size_t(i)];
    engine::TextFormat format = format_;
    if (!chars_.empty()) format.size = size;  // an empty field keeps its default format
    engine::TextLayout layout;
    layout.update(engine::StyledText(line, format), format, 1, -1, false);
    it->second = {layout.width(), layout.height()};
    return it->second;
}

}  // namespace game::loc
