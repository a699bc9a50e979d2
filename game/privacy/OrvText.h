#pragma once

#include <memory>

#include "engine/display/TextField.h"
#include "engine/text/TextFormat.h"
#include "game/privacy/OrvEf.h"

namespace game::privacy {

class OrvButton;

// A text ("txt_") in bold "_sans", with an optional link written in the text as
// "<a ...>visible</a>": its colour, underline, size and press commands come from settings in the
// raw text, and a transparent button laid over the link runs the commands.
class OrvText : public OrvEf {
public:
    explicit OrvText(CtrlEU& ctrl);

    void setText(const std::string& text);
    const std::string& rawText() const { return raw_; }
    void setTextSize(int size);
    void setFont(const std::string& font);
    void setAlign(const std::string& align);
    // A colour as a number text ("0xRRGGBB" or decimal).
    void setColor(const std::string& color);

    // The text field's box, not the element's scale.
    double width() const override { return tf->width(); }
    double height() const override { return tf->height(); }
    void setWidth(double w) override { tf->setWidth(w); }
    void setHeight(double h) override { tf->setHeight(h); }

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    engine::DisplayObject* part(const std::string& name) const override;
    void dispose() override;

    std::shared_ptr<engine::TextField> tf;
    std::shared_ptr<OrvButton> btn;  // the link's button, made with the first link that has commands

private:
    void applyFormat();
    void placeLinkButton(int begin, int end, const std::string& commands);

    std::string raw_;
    engine::TextFormat format_;
};

}  // namespace game::privacy
