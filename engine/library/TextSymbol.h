#pragma once

#include "engine/display/TextField.h"
#include "engine/library/JsonFields.h"
#include "engine/library/Symbol.h"
#include "engine/text/TextFormat.h"

namespace engine {

// A text field: its box, its text (plain or HTML), the default format and the field's flags.
class TextSymbol : public Symbol {
public:
    // Throws std::runtime_error when a field is malformed.
    static std::shared_ptr<TextSymbol> read(std::string name, std::string file, JsonFields& fields);

    DisplayObjectPtr make() const override;

private:
    using Symbol::Symbol;

    double width_ = 100, height_ = 100;
    std::string text_;
    bool html_ = false;
    TextFormat format_;
    bool wordWrap_ = false, multiline_ = false, selectable_ = false;
    AutoSize autoSize_ = AutoSize::None;
};

}  // namespace engine
