#pragma once

#include <string>

#include "engine/display/Container.h"
#include "game/privacy/IPopupEnterFramable.h"
#include "game/privacy/IScriptable.h"

namespace game::privacy {

class CtrlEU;

// The base of every popup element ("ctrl_" builds it bare): commands run when it starts, when it
// is pressed and on every frame tick. Elements belong to the controller that builds them and run
// their commands through it.
class OrvEf : public engine::Container, public IPopupEnterFramable, public IScriptable {
public:
    explicit OrvEf(CtrlEU& ctrl);
    ~OrvEf() override;

    // Runs once the controller has added the element to the popup, before its parameters apply.
    virtual void build() {}

    // True from the first pointer-down on the element on; never cleared by the element.
    bool clicked = false;
    // Runs the commands at once.
    void onStart(const std::string& commands);
    void setOnPress(std::string commands) { onPress_ = std::move(commands); }
    const std::string& onEf() const override { return onEf_; }
    void setOnEf(std::string commands) override { onEf_ = std::move(commands); }

    void dispose() override;

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;

protected:
    CtrlEU& ctrl() const { return ctrl_; }
    // Runs a command list on a copy, so that commands may replace the text that holds them.
    void run(std::string commands) const;

private:
    void onDown(engine::Event&);

    CtrlEU& ctrl_;
    std::string onPress_;
    std::string onEf_;
};

}  // namespace game::privacy
