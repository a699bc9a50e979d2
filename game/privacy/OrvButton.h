#pragma once

#include <memory>

#include "game/privacy/OrvEf.h"

namespace game::privacy {

class OrvPicture;
class OrvText;

// A button ("btn_"): a background picture with a centred label above it. Its width and height are
// the whole element's, so setting them scales it.
class OrvButton : public OrvEf {
public:
    static constexpr int DFL_SIZE = 36;

    explicit OrvButton(CtrlEU& ctrl);

    void setText(const std::string& text);
    // The label's size; its height becomes size + adt and it stays centred on the background.
    void setTextSize(int size);

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;
    void dispose() override;

    std::shared_ptr<OrvText> txt;
    std::shared_ptr<OrvPicture> bg;
    int adt = 10;
};

}  // namespace game::privacy
