/*
 * Keeps a growing text as finished lines plus a current one, and turns characters already added
 * into line breaks on demand. Each finished line stores its width answer and overCount_ sums them,
 * so the closing test in add() asks about the current line alone, and skips even that while a
 * finished line is too wide.
 */
#include "game/localization/fit/WrapLines.h"

#include <cstddef>

namespace game::loc {

WrapLines::WrapLines(const std::vector<std::string>& chars, Over over)
    : chars_(chars), over_(std::move(over)), isBreak_(chars.size(), false) {}

bool WrapLines::add() {
    int i = end_++;
    const std::string& c = chars_[std::size_t(i)];
    if (c == "\n") {
        isBreak_[std::size_t(i)] = true;
        finish(current_, i);
        current_ = i + 1;
    } else if (c == " ") {
        spaces_.push_back(i);
    }
    return overCount_ > 0 || over_(current_, end_);
}

bool WrapLines::breakAtLastSpace() {
    if (spaces_.empty()) return false;
    int space = spaces_.back();
    spaces_.pop_back();
    isBreak_[std::size_t(space)] = true;
    if (space >= current_) {
        finish(current_, space);
        current_ = space + 1;
        return true;
    }
    // The space lies on an earlier line, which it splits in two.
    for (std::size_t k = 0; k < done_.size(); ++k) {
        Done& d = done_[k];
        if (space < d.line.begin || space >= d.line.end) continue;
        // The tail is made while d.line.end is still the old end. In "a b" whose b became a break,
        // the line [0, 2) splits at 1 into [0, 1) and the empty [2, 2).
        Done tail{{space + 1, d.line.end}, over_(space + 1, d.line.end)};
        overCount_ -= d.over;
        d.line.end = space;
        d.over = over_(d.line.begin, d.line.end);
        overCount_ += d.over + tail.over;
        // Inserting invalidates d, so the loop must end here.
        done_.insert(done_.begin() + std::ptrdiff_t(k) + 1, tail);
        break;
    }
    return true;
}

void WrapLines::breakAtLastChar() {
    int last = end_ - 1;
    // Finishing it again would record a line whose end lies before its begin.
    if (isBreak_[std::size_t(last)]) return;  // a line break already
    isBreak_[std::size_t(last)] = true;
    finish(current_, last);
    current_ = end_;
}

void WrapLines::finish(int begin, int end) {
    Done d{{begin, end}, over_(begin, end)};
    overCount_ += d.over;
    done_.push_back(d);
}

std::string WrapLines::text() const {
    std::string out;
    for (int i = 0; i < end_; ++i) out += isBreak_[std::size_t(i)] ? "\n" : chars_[std::size_t(i)];
    return out;
}

std::vector<TextLine> WrapLines::lines() const {
    std::vector<TextLine> out;
    for (const Done& d : done_) out.push_back(d.line);
    out.push_back({current_, end_});
    return out;
}

}  // namespace game::loc
