/*
 * Turns the fields of a shape symbol into a figure with a bounding box, then draws that figure
 * into a new Shape for each instance. read() reduces all four figures to one box, and make()
 * derives the drawing arguments from it without changing the symbol. Missing or malformed fields
 * throw during read().
 */
#include "engine/library/ShapeSymbol.h"

#include <stdexcept>

#include "engine/display/Shape.h"

namespace engine {

namespace {

ShapeSymbol::Figure figureOf(const std::string& s) {
    if (s == "rect") return ShapeSymbol::Figure::Rect;
    if (s == "roundRect") return ShapeSymbol::Figure::RoundRect;
    if (s == "circle") return ShapeSymbol::Figure::Circle;
    if (s == "ellipse") return ShapeSymbol::Figure::Ellipse;
    throw std::runtime_error("\"shape\" must be \"rect\", \"roundRect\", \"circle\" or \"ellipse\", not \"" + s + "\"");
}

// An empty "line" object still gives an outline, 1 thick, black and opaque; leaving the key out
// gives none. The nested reader makes misspelt outline fields show up as warnings.
ShapeSymbol::Line readLine(const nlohmann::json& value, JsonFields& parent) {
    JsonFields f(value, "\"line\"", parent);
    ShapeSymbol::Line line;
    line.thickness = f.number("thickness", 1);
    line.color = f.optionalColor("color").value_or(0);
    line.alpha = f.number("alpha", 1);
    return line;
}

}  // namespace

std::shared_ptr<ShapeSymbol> ShapeSymbol::read(std::string name, std::string file, JsonFields& f) {
    std::shared_ptr<ShapeSymbol> s(new ShapeSymbol(std::move(name), std::move(file)));
    auto kind = f.optionalText("shape");
    if (!kind) throw std::runtime_error("a shape needs \"shape\"");
    s->figure_ = figureOf(*kind);
    if (s->figure_ == Figure::Circle) {
        auto center = f.optionalNumbers("center", 2).value_or(std::vector<double>{0, 0});
        auto radius = f.optionalNumber("radius");
        if (!radius) throw std::runtime_error("a circle needs \"radius\"");
        // A circle is stored as its box: center [10, 20] with radius 5 becomes x 5, y 15 and size
        // 10, from which make() gets back 10, 20 and 5.
        s->x_ = center[0] - *radius;
        s->y_ = center[1] - *radius;
        s->width_ = s->height_ = 2 * *radius;
    } else {
        auto rect = f.optionalNumbers("rect", 4);
        if (!rect) throw std::runtime_error("a " + *kind + " needs \"rect\": [x, y, width, height]");
        s->x_ = (*rect)[0];
        s->y_ = (*rect)[1];
        s->width_ = (*rect)[2];
        s->height_ = (*rect)[3];
        // Read for a roundRect only, so on another figure "corner" is reported as an unknown
        // field.
        if (s->figure_ == Figure::RoundRect) s->corner_ = f.number("corner", 0);
    }
    s->fill_ = f.optionalColor("fill");
    s->fillAlpha_ = f.number("fillAlpha", 1);
    if (const auto* line = f.get("line")) s->line_ = readLine(*line, f);
    return s;
}

DisplayObjectPtr ShapeSymbol::make() const {
    auto shape = std::make_shared<Shape>();
    shape->setSymbolName(name());
    Graphics& g = shape->graphics();
    if (line_) g.lineStyle(line_->thickness, line_->color, line_->alpha);
    if (fill_) g.beginFill(*fill_, fillAlpha_);
    switch (figure_) {
        case Figure::Rect: g.drawRect(x_, y_, width_, height_); break;
        // corner_ is a radius and the call is given twice that: a corner of 4 passes 8.
        case Figure::RoundRect: g.drawRoundRect(x_, y_, width_, height_, 2 * corner_); break;
        case Figure::Circle: g.drawCircle(x_ + width_ / 2, y_ + height_ / 2, width_ / 2); break;
        case Figure::Ellipse: g.drawEllipse(x_, y_, width_, height_); break;
    }
    if (fill_) g.endFill();
    return shape;
}

}  // namespace engine
