/*
 * Turns drags, flings and held arrows into a speed for each frame and moves a small set of reused
 * rows by it. `update` works out the speed and hands it to `step` in pieces; `step` moves the list
 * and, past a threshold, has two rows change ends. `offset_` is the place of the list and `shift_`
 * the distance towards the next recycling, so both move together.
 */
#include "game/orvalo/MoreGamesScroll.h"

#include <algorithm>
#include <cmath>

namespace game::orvalo {

MoreGamesScroll::MoreGamesScroll() {
    for (int j = 0; j < ROWS; ++j) {
        rows_.push_back({double(j * BTN_H), j});
        slots_.push_back(j);
    }
}

bool MoreGamesScroll::upVisible(int count) const { return count > VISIBLE_BUTTONS_ON_SCREEN && offset_ < START_OFFSET; }

bool MoreGamesScroll::downVisible(int count) const {
    // With 20 games the arrow goes at -1254, a little before the end stop of -1333 in
    // shiftTopToBottom.
    return count > VISIBLE_BUTTONS_ON_SCREEN && offset_ > std::trunc(-BTN_H * (count - ROWS + 2) + 1.2 * BTN_H);
}

void MoreGamesScroll::press(double pointerY) {
    if (pressed_) return;
    pressed_ = true;
    lastY_ = pointerY;
    maxSpeed_ = 0;
}

void MoreGamesScroll::release() {
    arrowSpeed_ = 0;
    pressed_ = false;
    scrolling_ = false;
}

void MoreGamesScroll::stop() {
    arrowSpeed_ = 0;
    pressed_ = false;
    scrolling_ = false;
}

void MoreGamesScroll::reset() {
    speed_ = 0;
    pressed_ = false;
}

void MoreGamesScroll::update(int count, double pointerY) {
    if (arrowSpeed_ != 0) speed_ = arrowSpeed_;
    if (pressed_) {
        speed_ = lastY_ - pointerY;
        lastY_ = pointerY;
        if (std::fabs(speed_) > std::fabs(maxSpeed_)) maxSpeed_ = speed_;
    } else {
        speed_ *= 0.9;
    }
    // maxSpeed_ was already halved in the last held frame, so a top speed of 40 reached there
    // flings at 20.
    if (pressedLastFrame_ && !pressed_) speed_ = maxSpeed_;  // a fling
    pressedLastFrame_ = pressed_;
    maxSpeed_ *= 0.5;
    if (pressed_ && std::fabs(speed_) > 3) scrolling_ = true;
    double magnitude = std::fabs(speed_);
    if (magnitude < 1) return;
    double sign = speed_ < 0 ? -1 : 1;
    // A call of `step` recycles at most one pair of rows each way, so a long move is cut up: 300
    // gives two steps of 128 and one of 44.
    int whole = int(magnitude / BTN_H);
    double rest = sign * std::trunc(magnitude - BTN_H * whole);
    for (int i = 0; i < whole; ++i) step(BTN_H * sign, count);
    step(rest, count);
}

void MoreGamesScroll::step(double d, int count) {
    offset_ -= d;
    shift_ -= d;
    if (count <= ROWS) {
        int m = VISIBLE_BUTTONS_ON_SCREEN - count;
        // With 5 games the floor is 459, which is above 256, so the last branch below puts the
        // offset back at START_OFFSET.
        if (shift_ < m * BTN_H + BTN_BORDER_OFFSET) {
            shift_ = m * BTN_H + BTN_BORDER_OFFSET;
            offset_ = (m + 1) * BTN_H + BTN_BORDER_OFFSET;
        }
    }
    if (shift_ < -2 * BTN_H) {
        shiftTopToBottom(count);
        shift_ += 2 * BTN_H;
    }
    if (shift_ > 2 * BTN_H) {
        shiftBottomToTop();
        shift_ -= 2 * BTN_H;
    }
}

void MoreGamesScroll::shiftTopToBottom(int count) {
    if (ROWS + topIndex_ >= count) {  // the last game is laid out: the end of a long list
        // The caller adds 256, which leaves -256, right on the threshold: the next move down comes
        // here again and is stopped.
        shift_ = -START_SHIFT;
        offset_ = std::max(offset_, double(-BTN_H * (count - ROWS + 2) + BTN_BORDER_OFFSET));
        return;
    }
    for (int twice = 0; twice < 2; ++twice) {
        ++topIndex_;
        Row row = rows_.front();
        int slot = slots_.front();
        rows_.erase(rows_.begin());
        slots_.erase(slots_.begin());
        row.y += ROWS * BTN_H;
        // Can equal `count`, as rows move in pairs: 12 games end with a row of index 12.
        row.index = topIndex_ + ROWS - 1;
        rows_.push_back(row);
        slots_.push_back(slot);
        if (redraw_) redraw_(slot);
    }
}

void MoreGamesScroll::shiftBottomToTop() {
    if (topIndex_ <= 0) {  // the start of the list
        offset_ = START_OFFSET;
        shift_ = START_SHIFT;
        return;
    }
    for (int twice = 0; twice < 2; ++twice) {
        --topIndex_;
        Row row = rows_.back();
        int slot = slots_.back();
        rows_.pop_back();
        slots_.pop_back();
        row.y -= ROWS * BTN_H;
        row.index = topIndex_;
        rows_.insert(rows_.begin(), row);
        slots_.insert(slots_.begin(), slot);
        if (redraw_) redraw_(slot);
    }
}

}  // namespace game::orvalo
