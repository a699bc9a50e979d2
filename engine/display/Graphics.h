#pragma once

#include <cairo.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace engine {

// Vector drawing in the style of a drawing API: a fill collects the path from beginFill to
// endFill (even-odd rule, closed automatically); each segment drawn while a line style is set is
// also stroked with it. Figures are drawn in the order they were started.
class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    // A NaN thickness ends the line style; 0 is a hairline.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t rgb = 0,
                   double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    // Corner ellipse width and height; a NaN height takes the width.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());

    // Changes with every drawing call, so that a redraw can tell the drawing changed.
    uint64_t version() const { return version_; }
    bool empty() const { return figures_.empty(); }
    size_t figureCount() const { return figures_.size(); }
    Rectangle bounds(bool withStroke) const;
    bool hit(Point p) const;
    void draw(cairo_t* cr) const;

private:
    enum class OpKind { Move, Line, Cubic };
    struct Op {
        OpKind kind;
        double v[6];
    };
    struct Figure {
        bool fill;
        uint32_t rgb;
        double alpha;
        double thickness;
        std::vector<Op> ops;
    };

    void add(Op op);
    void startStroke();
    void drawShapeOps(const std::vector<Op>& ops);
    static void trace(cairo_t* cr, const Figure& f);
    // A number no other drawing state had, so that copied drawings stay told apart.
    void touch();
    void invalidate() { boundsCache_[0].reset(); boundsCache_[1].reset(); }

    std::vector<Figure> figures_;
    std::optional<size_t> fill_;    // index of the open fill figure
    std::optional<size_t> stroke_;  // index of the open stroke figure
    bool lineOn_ = false;
    uint32_t lineRgb_ = 0;
    double lineAlpha_ = 1, lineThickness_ = 1;
    Point pen_;
    Point fillStart_;
    uint64_t version_ = 0;
    mutable std::optional<Rectangle> boundsCache_[2];
};

}  // namespace engine
