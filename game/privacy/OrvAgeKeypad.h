#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "game/privacy/OrvEf.h"

namespace game::privacy {

// What both age keypads share: the entry of up to two digits, its check (1 to 99 is an age) and
// its display in `txt_age`, grey while valid or empty and red otherwise.
class OrvAgeKeypad : public OrvEf {
public:
    static constexpr std::uint32_t COLOR_OK = 0xCBCBCB;
    static constexpr std::uint32_t COLOR_BAD = 0xFF0000;

    OrvAgeKeypad(CtrlEU& ctrl, std::string symbol);

    void build() override;
    int correctValue = 0;
    int yearUser = -1;
    const std::string& entry() const { return entry_; }

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;
    void dispose() override;

    std::shared_ptr<engine::Clip> mc;

protected:
    // Labels the keys and wires their presses.
    virtual void setUpKeys() = 0;
    // How the entry is shown ("18" becomes "18+" on the age keypad).
    virtual std::string shown() const { return entry_; }
    void refresh();
    // The key's label field, if it has one.
    static std::shared_ptr<engine::TextField> label(engine::DisplayObject& key);
    // Lets a pointer-down on the key run `press`.
    void onKey(engine::DisplayObject& key, std::function<void()> press);

    std::string entry_;
    int adultAge_ = 18;

private:
    std::string symbol_;
    std::vector<std::pair<engine::DisplayObject*, engine::ListenerId>> keys_;
};

}  // namespace game::privacy
