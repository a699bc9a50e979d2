#pragma once

#include <cstdint>
#include <optional>

#include "engine/library/JsonFields.h"
#include "engine/library/Symbol.h"

namespace engine {

// A plain vector shape (rect, roundRect, circle or ellipse) with an optional fill and outline:
// panels, backgrounds, hit areas.
class ShapeSymbol : public Symbol {
public:
    enum class Figure { Rect, RoundRect, Circle, Ellipse };
    struct Line {
        double thickness = 1;
        uint32_t color = 0;
        double alpha = 1;
    };

    // Throws std::runtime_error when a field is missing or malformed.
    static std::shared_ptr<ShapeSymbol> read(std::string name, std::string file, JsonFields& fields);

    DisplayObjectPtr make() const override;

private:
    using Symbol::Symbol;

    Figure figure_ = Figure::Rect;
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;  // the box (a circle's: around its centre)
    double corner_ = 0;                              // corner radius of a roundRect
    std::optional<uint32_t> fill_;
    double fillAlpha_ = 1;
    std::optional<Line> line_;
};

}  // namespace engine
