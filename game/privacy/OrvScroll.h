#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "game/privacy/OrvEf.h"

namespace engine {
class Stage;
}

namespace game::privacy {

// The year picker ("scroll_"): three lines of years in `txt`, moved by dragging the element or by
// holding `btnUp` / `btnDown`. It never passes the current year and starts on the placeholder
// "---" under the year of an 18-year-old.
class OrvScroll : public OrvEf {
public:
    static constexpr int IDLE = 999, DRAGGING = 0, DOWN_HELD = 1, UP_HELD = -1;
    static constexpr int SENSITIVITY = 21;
    static constexpr int BUTTON_SPEED = 3;

    explicit OrvScroll(CtrlEU& ctrl);
    ~OrvScroll() override;

    void build() override;
    bool yearMoved = false;
    int yearUser = -1;
    int lastYear() const { return lastYear_; }
    int userAge() const { return lastYear_ - yearUser; }
    // The three lines shown.
    std::string shownText() const;
    // One step of the picker: -1 an earlier year... as the arrows and the drag give them.
    void move(int shift);
    void setAgeAdult(int age);
    // One frame tick of the press in progress.
    void tick();

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;
    void dispose() override;

    std::shared_ptr<engine::Clip> mc;

private:
    void drawStart();
    void draw();
    void show(const std::string& lines);
    void press(int state);
    void listenStage(engine::Stage* stage);
    void leaveStage();
    void onDragDown(engine::Event&);
    void onStageUp(engine::Event&);
    void onStageMove(engine::Event&);
    void onAdded(engine::Event&);
    void onFrame(engine::Event&);

    int adultAge_ = 18;
    int lastYear_ = 0;
    int state_ = IDLE;
    double refY_ = 0;
    double pointerY_ = 0;
    double acc_ = 0;
    std::weak_ptr<engine::DisplayObject> stage_;  // where the release and the pointer's moves are heard
    std::vector<std::pair<engine::DisplayObject*, engine::ListenerId>> arrows_;
};

}  // namespace game::privacy
