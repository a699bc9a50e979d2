/*
 * Keeps UTF-8 text and its format runs in step while both are edited. Positions arrive as
 * character indexes and are turned into byte offsets only to touch text_, while runs_ and length_
 * count characters. Range edits first split runs at both ends, change the whole runs between them,
 * then merge equal neighbours, so the same formatting ends up as the same runs and equality can
 * compare them directly.
 */
#include "engine/text/StyledText.h"

#include <glib.h>

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Valid UTF-8 with every line break ("\r\n", "\r") written as '\n'.
std::string normalised(std::string_view raw) {
    // Working byte by byte afterwards is fine, because '\r' never occurs inside a multi-byte UTF-8
    // character.
    std::string v = Utf8::valid(raw);
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\r') {
            out += v[i];
        } else {
            out += '\n';
            if (i + 1 < v.size() && v[i + 1] == '\n') ++i;
        }
    }
    return out;
}

// `bytes` must fall on a character boundary. The callers pass the position of a '\n' or the one
// just after it.
int charsIn(const std::string& s, std::size_t bytes) {
    return int(g_utf8_pointer_to_offset(s.data(), s.data() + bytes));
}

}  // namespace

StyledText::StyledText(std::string_view text, const TextFormat& format) { append(text, format); }

// Finds the first run starting after `index` and steps back one. With runs [0,3) and [3,5), index
// 3 gives 1. Without runs the result is -1, so callers must rule out empty text first.
int StyledText::runIndexOf(int index) const {
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](int i, const FormatRun& r) { return i < r.begin; });
    return int(it - runs_.begin()) - 1;
}

const TextFormat& StyledText::formatAt(int index) const {
    // Static because the function returns a reference, which needs an object that outlives the
    // call. References into runs_ last only until the next edit.
    static const TextFormat none;
    if (runs_.empty()) return none;
    return runs_[std::size_t(runIndexOf(std::clamp(index, 0, length_ - 1)))].format;
}

TextFormat StyledText::commonFormat(int begin, int end) const {
    begin = std::clamp(begin, 0, length_);
    end = std::clamp(end, begin, length_);
    if (begin == end) return formatAt(begin);
    TextFormat out = formatAt(begin);
    for (std::size_t k = std::size_t(runIndexOf(begin)); k < runs_.size() && runs_[k].begin < end; ++k)
        out = out.common(runs_[k].format);
    return out;
}

// At or past the end no run starts, so the run count is returned, which serves as an end position
// for loops and erases. A run [0,5) split at 2 becomes [0,2) and [2,5), and the result is 1.
std::size_t StyledText::splitAt(int index) {
    if (index >= length_) return runs_.size();
    std::size_t k = std::size_t(runIndexOf(std::max(index, 0)));
    FormatRun& run = runs_[k];
    if (run.begin >= index) return k;
    // The tail is copied before the insert, since inserting can move the runs and leave `run`
    // dangling.
    FormatRun tail{index, run.end, run.format};
    run.end = index;
    runs_.insert(runs_.begin() + std::ptrdiff_t(k) + 1, tail);
    return k + 1;
}

// Expects runs in order and without gaps: joining two only moves the end of the first. Empty runs
// are dropped.
void StyledText::mergeRuns() {
    std::vector<FormatRun> merged;
    merged.reserve(runs_.size());
    for (FormatRun& r : runs_) {
        if (r.begin >= r.end) continue;
        if (!merged.empty() && merged.back().format == r.format) merged.back().end = r.end;
        else merged.push_back(std::move(r));
    }
    runs_ = std::move(merged);
}

void StyledText::applyFormat(const TextFormat& format, int begin, int end) {
    begin = std::clamp(begin, 0, length_);
    end = std::clamp(end, begin, length_);
    if (begin == end) return;
    // The start is split first. Splitting at `end` inserts only behind `first`, so that position
    // stays right; in the other order the second split could shift `last`.
    std::size_t first = splitAt(begin);
    std::size_t last = splitAt(end);
    for (std::size_t k = first; k < last; ++k) runs_[k].format = runs_[k].format.overlaid(format);
    mergeRuns();
}

void StyledText::replace(int begin, int end, std::string_view text, const TextFormat& format) {
    begin = std::clamp(begin, 0, length_);
    end = std::clamp(end, begin, length_);
    // The new text is copied before text_ changes, so `text` may even be a view into this object's
    // own text.
    std::string added = normalised(text);
    int count = Utf8::length(added);
    std::size_t from = Utf8::byteOffset(text_, begin);
    std::size_t to = Utf8::byteOffset(text_, end);
    text_.replace(from, to - from, added);

    // splitAt still relies on the old length_, so length_ is updated only after the runs are
    // rebuilt.
    std::size_t first = splitAt(begin);
    std::size_t last = splitAt(end);
    runs_.erase(runs_.begin() + std::ptrdiff_t(first), runs_.begin() + std::ptrdiff_t(last));
    // Replacing [2,5) with two characters gives a delta of -1, so a following run [5,10) moves to
    // [4,9). The new run is inserted after this shift, as its bounds are already final.
    int delta = count - (end - begin);
    for (std::size_t k = first; k < runs_.size(); ++k) {
        runs_[k].begin += delta;
        runs_[k].end += delta;
    }
    if (count > 0) runs_.insert(runs_.begin() + std::ptrdiff_t(first), FormatRun{begin, begin + count, format});
    length_ += delta;
    mergeRuns();
}

void StyledText::append(std::string_view text, const TextFormat& format) {
    // Kept linear (no re-merge of all runs): parsers build long texts piece by piece.
    std::string added = normalised(text);
    int count = Utf8::length(added);
    // Returning here keeps empty runs out of runs_, since no merge follows to drop them.
    if (count == 0) return;
    text_ += added;
    if (!runs_.empty() && runs_.back().format == format) runs_.back().end += count;
    else runs_.push_back(FormatRun{length_, length_ + count, format});
    length_ += count;
}

int StyledText::paragraphBegin(int index) const {
    std::size_t at = Utf8::byteOffset(text_, std::clamp(index, 0, length_));
    // The search starts one byte before the index, so a '\n' belongs to the paragraph it ends: in
    // "ab\ncd", index 2 gives 0 and index 3 gives 3. At offset 0 the subtraction would wrap round
    // and search the whole text.
    std::size_t nl = at == 0 ? std::string::npos : text_.rfind('\n', at - 1);
    return nl == std::string::npos ? 0 : charsIn(text_, nl + 1);
}

int StyledText::paragraphEnd(int index) const {
    std::size_t at = Utf8::byteOffset(text_, std::clamp(index, 0, length_));
    std::size_t nl = text_.find('\n', at);
    return nl == std::string::npos ? length_ : charsIn(text_, nl);
}

}  // namespace engine
