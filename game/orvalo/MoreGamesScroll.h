#pragma once

#include <functional>
#include <vector>

namespace game::orvalo {

// The scrolling of the more-games panel, apart from its clips: 11 recycled rows of 128 design
// pixels in a container whose offset moves with drags, flings and the arrow buttons, limited at
// both ends of the list. The view applies the offset and the rows' places and indexes.
class MoreGamesScroll {
public:
    static constexpr int BTN_H = 128;
    static constexpr int BTN_BORDER_OFFSET = 75;
    static constexpr int BTN_SCROLL_SPD = 36;
    static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
    static constexpr int ROWS = 11;
    static constexpr int START_OFFSET = 3 * BTN_H;
    static constexpr int START_SHIFT = 4 * BTN_H;

    struct Row {
        double y = 0;
        int index = 0;
    };

    // Told when a row took a new index and must show that game.
    using Redraw = std::function<void(int slot)>;

    MoreGamesScroll();
    void setRedraw(Redraw redraw) { redraw_ = std::move(redraw); }

    // One frame of the open panel with `count` games and the pointer at `pointerY`.
    void update(int count, double pointerY);
    void press(double pointerY);
    void release();
    // An arrow held (-1 up, +1 down) or let go (0).
    void arrow(int direction) { arrowSpeed_ = direction * BTN_SCROLL_SPD; }
    // A choice ends any scrolling.
    void stop();
    // Opening and closing the panel.
    void reset();

    // Moves the list by `d` pixels (positive moves it up).
    void step(double d, int count);

    double offset() const { return offset_; }
    double speed() const { return speed_; }
    bool pressed() const { return pressed_; }
    bool scrolling() const { return scrolling_; }
    int topIndex() const { return topIndex_; }
    // The rows from the first (top) to the last.
    const std::vector<Row>& rows() const { return rows_; }
    // Which slot each row clip keeps: rows()[i] is the row clip slots()[i].
    const std::vector<int>& slots() const { return slots_; }
    bool upVisible(int count) const;
    bool downVisible(int count) const;

private:
    void shiftTopToBottom(int count);
    void shiftBottomToTop();

    double offset_ = START_OFFSET;
    double shift_ = START_SHIFT;
    int topIndex_ = 0;
    bool pressed_ = false;
    bool scrolling_ = false;
    bool pressedLastFrame_ = false;
    double lastY_ = 0;
    double speed_ = 0;
    double maxSpeed_ = 0;
    double arrowSpeed_ = 0;
    std::vector<Row> rows_;
    std::vector<int> slots_;
    Redraw redraw_;
};

}  // namespace game::orvalo
