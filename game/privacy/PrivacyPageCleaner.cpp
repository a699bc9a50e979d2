#include "game/privacy/PrivacyPageCleaner.h"

#include <array>
#include <string_view>
#include <vector>

namespace game::privacy {

namespace {

// The page's bytes as a doubly linked list of the ones not yet deleted. Index n is the end.
class LiveText {
public:
    explicit LiveText(const std::string& text) : text_(text), next_(text.size() + 1), prev_(text.size() + 1),
                                                 deleted_(text.size() + 1, false) {
        int n = int(text.size());
        for (int i = 0; i <= n; ++i) {
            next_[i] = i + 1;
            prev_[i] = i - 1;
        }
        head_ = 0;
    }

    int end() const { return int(text_.size()); }
    int first() const { return head_; }
    int next(int i) const { return next_[i]; }
    bool deleted(int i) const { return deleted_[i]; }

    // Whether `pattern` starts at live index i.
    bool matches(int i, std::string_view pattern) const {
        for (char c : pattern) {
            if (i == end() || text_[i] != c) return false;
            i = next_[i];
        }
        return true;
    }

    // The first match at or after live index i, or end().
    int find(int i, std::string_view pattern) const {
        for (; i != end(); i = next_[i])
            if (text_[i] == pattern[0] && matches(i, pattern)) return i;
        return end();
    }

    // Deletes `count` live bytes from i; returns the live index after them.
    int erase(int i, int count) {
        int before = prev_[i];
        int after = i;
        for (int k = 0; k < count && after != end(); ++k) {
            deleted_[after] = true;
            after = next_[after];
        }
        if (before < 0) head_ = after; else next_[before] = after;
        prev_[after] = before;
        return after;
    }

    // Up to `steps` live bytes back from i (stopping at the first).
    int back(int i, int steps) const {
        for (int k = 0; k < steps && prev_[i] >= 0; ++k) i = prev_[i];
        return i;
    }

    std::string str() const {
        std::string out;
        out.reserve(text_.size());
        for (int i = head_; i != end(); i = next_[i]) out += text_[i];
        return out;
    }

private:
    const std::string& text_;
    std::vector<int> next_;
    std::vector<int> prev_;
    std::vector<bool> deleted_;
    int head_;
};

struct Step {
    std::string_view pattern;
    int erase;  // bytes deleted at the match
};

// In pass order. Replacing "<br /><br />" by "<br />" deletes the first six bytes of the match.
constexpr std::array<Step, 4> kSteps{{{"  ", 2}, {"\t", 1}, {"<br /><br />", 6}, {"<br />", 6}}};

// A deletion joined the text before `join` to `join`: the only new matches are those that begin
// within pattern length - 1 bytes before the join. Gives the step's new resume point.
int afterErase(const LiveText& text, std::string_view pattern, int resume, int join) {
    int window = text.back(join, int(pattern.size()) - 1);
    bool live = !text.deleted(resume);
    if (live && resume < window) return resume;  // nothing before it changed
    for (int i = window; i != join && i != text.end(); i = text.next(i))
        if (text.matches(i, pattern)) return i;
    return live && resume >= join ? resume : join;
}

}  // namespace

std::string PrivacyPageCleaner::passes(const std::string& page) {
    LiveText text(page);
    // For each step, a live index before which the text holds no match of its pattern.
    std::array<int, kSteps.size()> resume;
    resume.fill(text.first());
    for (int pass = 0; pass < PASSES; ++pass) {
        for (size_t s = 0; s < kSteps.size(); ++s) {
            int at = text.find(resume[s], kSteps[s].pattern);
            resume[s] = at;
            if (at == text.end()) continue;
            int join = text.erase(at, kSteps[s].erase);
            for (size_t o = 0; o < kSteps.size(); ++o) resume[o] = afterErase(text, kSteps[o].pattern, resume[o], join);
        }
    }
    return text.str();
}

std::string PrivacyPageCleaner::body(const std::string& text) {
    size_t begin = text.find("<body>");
    if (begin == std::string::npos) begin = 0;
    size_t close = text.find("</body>", begin);
    size_t end = close == std::string::npos ? text.size() : close + 7;
    return text.substr(begin, end - begin);
}

std::string PrivacyPageCleaner::clean(const std::string& page) { return body(passes(page)); }

}  // namespace game::privacy
