#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "game/privacy/OrvEf.h"

namespace game::privacy {

// The parental task ("prtask_"): a small sum with six answer buttons "b0" to "b5". It only judges
// the answers; scripts watch `state` (-1 unanswered, 1 solved, 2 wrong with another try, 3 failed).
class OrvParentsTask : public OrvEf {
public:
    static constexpr int UNANSWERED = -1, SOLVED = 1, TRY_AGAIN = 2, FAILED = 3;
    static constexpr int BUTTONS = 6;

    // Makes its clip and draws a first problem at once.
    explicit OrvParentsTask(CtrlEU& ctrl);

    int state = UNANSWERED;
    int result = 0;
    int errorK = 0;
    int errorMax = 2;
    int version() const { return version_; }
    // 1 multiplication, 2 subtraction with a missing number, else the current kind; draws anew.
    void setVersion(int version);
    // Judges the answer on a button (by its label).
    void answer(engine::DisplayObject& button);

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;
    void dispose() override;

    std::shared_ptr<engine::Clip> mc;

private:
    void draw();
    int randomInt(int from, int to) const;
    void labelButtons(int from, int to);
    void onPressed(engine::Event&);

    int version_ = 1;
};

}  // namespace game::privacy
