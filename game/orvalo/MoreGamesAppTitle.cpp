/*
 * Finds the size and wording at which a title fits a text field, and sets the field to it. show()
 * measures a title only when its cache has no entry for it. Measuring writes trial texts into the
 * field itself, so show() applies the chosen fit afterwards, whether it was cached or new.
 */
#include "game/orvalo/MoreGamesAppTitle.h"

#include <algorithm>

#include "engine/display/TextField.h"
#include "engine/text/Utf8.h"
#include "game/orvalo/OrValo.h"

namespace game::orvalo {

namespace {

void apply(engine::TextField& field, const std::string& text, double size) {
    engine::TextFormat format = field.defaultTextFormat();
    format.size = size;
    field.setDefaultTextFormat(format);
    field.setText(text);
}

}  // namespace

const MoreGamesAppTitle::Fit& MoreGamesAppTitle::show(engine::TextField& field, const std::string& title) {
    if (designSize_ <= 0) {
        designSize_ = field.defaultTextFormat().size.value_or(engine::TextFormat::defaults().size.value_or(12));
        // Taken before the first setY below moves the field. Later calls add their offset to this
        // value, so a recycled row does not drift.
        designY_ = field.y();
    }
    auto it = fits_.find(title);
    if (it == fits_.end()) {
        it = fits_.emplace(title, measure(field, title)).first;
        if (it->second.cut) OrValo::log("more-games title cut to fit its row: " + it->second.text);
    }
    apply(field, it->second.text, it->second.size);
    field.setY(designY_ + it->second.top);
    return it->second;
}

bool MoreGamesAppTitle::fits(engine::TextField& field, const std::string& text, double size) const {
    apply(field, text, size);
    double room = field.height() - 2 * engine::TextField::GUTTER;
    return field.textHeight() <= room && field.textWidth() <= field.width() - 2 * engine::TextField::GUTTER;
}

MoreGamesAppTitle::Fit MoreGamesAppTitle::measure(engine::TextField& field, const std::string& title) const {
    std::string text = engine::Utf8::valid(title);
    // A designed size below MIN_SIZE, say 20, is tried once as it is and never enlarged.
    double smallest = std::min(designSize_, MIN_SIZE);
    for (double size = designSize_; size >= smallest; size -= SIZE_STEP)
        if (fits(field, text, size)) return fitted(field, text, size, false);
    // The longest start of the title that fits with the ellipsis at the smallest size.
    int low = 0, high = engine::Utf8::length(text);
    while (low < high) {
        // Rounded up so that low = mid makes progress. With 5 characters of which 3 fit: mid 3
        // fits, mid 4 does not, high becomes 3 and the loop ends.
        int mid = (low + high + 1) / 2;
        if (fits(field, engine::Utf8::substr(text, 0, mid) + ELLIPSIS, smallest))
            low = mid;
        else
            high = mid - 1;
    }
    std::string start = engine::Utf8::substr(text, 0, low);
    while (!start.empty() && (start.back() == ' ' || start.back() == '\n')) start.pop_back();
    return fitted(field, start + ELLIPSIS, smallest, true);
}

MoreGamesAppTitle::Fit MoreGamesAppTitle::fitted(engine::TextField& field, std::string text, double size, bool cut) const {
    apply(field, text, size);
    double top = std::max(0.0, (field.height() - 2 * engine::TextField::GUTTER - field.textHeight()) / 2);
    return {std::move(text), size, top, cut};
}

}  // namespace game::orvalo
