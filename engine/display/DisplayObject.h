#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "engine/display/BlendMode.h"
#include "engine/display/DrawnState.h"
#include "engine/display/Filter.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/ColorTransform.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Clip;
class Container;
class Stage;

// A node of the display tree. Parents hold their children (shared_ptr); a child knows its parent
// only by a plain pointer that the parent clears when it lets the child go.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Unique for the life of the process: tells objects apart where an address could be reused.
    uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The library symbol (or linked class) this object was made from; "" for objects made in code.
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string n) { symbolName_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPosition(double x, double y) { x_ = x; y_ = y; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setScale(double v) { scaleX_ = scaleY_ = v; }
    // Degrees, kept in -180..180 as set.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Size of the bounds in the parent's space; setting one changes the scale to match (a text
    // field changes its box instead).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // The transform into the parent's space; setting it takes position, scale and rotation from it.
    Matrix matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
    void setMatrix(const Matrix& m);

    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f) { filters_ = std::move(f); }
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& c) { colorTransform_ = c; }

    // Only the painted parts of the mask show the object; the mask itself is not drawn.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskOf_ != nullptr; }

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Shows the hand cursor while the pointer is over the object (window host).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    Container* parent() const { return parent_; }
    // The stage this object is shown on, or null.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    const DisplayObject* root() const;
    // Removes the object from its parent, if any.
    void removeFromParent();

    // The transform from this object's space to its root's space (the stage when on stage).
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The pointer position in this object's space.
    double mouseX() const;
    double mouseY() const;

    // Bounds of the painted area with outlines (getBounds) and without (getRect), in the space of
    // `targetSpace` (null: the root's space).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const;
    // Bounds in the space reached through `toTarget` from this object's space.
    virtual Rectangle boundsThrough(const Matrix& toTarget, bool withStroke) const;

    // A point in root (stage) coordinates; with shapeFlag false the bounds decide.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // Capture from the root down, target, then bubble back up when the event bubbles.
    bool dispatchEvent(Event& event) override;

    // --- For subclasses and the renderer.
    // Bounds of the object's own content (not its children) in its own space.
    virtual Rectangle contentBounds(bool /*withStroke*/) const { return {}; }
    // True when the object's own content paints the point (own space).
    virtual bool hitContent(Point /*local*/) const { return false; }
    // Draws the own content; `cr` already carries the object's full transform.
    virtual void drawContent(cairo_t* /*cr*/, const RenderContext& /*ctx*/) const {}
    // What drawContent would paint with this device matrix, apart from the matrix itself (a screen
    // redraw compares it with the last frame's to find what changed).
    virtual DrawnState drawnState(const RenderContext& /*ctx*/, const Matrix& /*device*/) const { return {}; }
    // Whether the object itself can be a pointer target (containers and text fields can; shapes,
    // bitmaps and art pass the pointer to their parent).
    virtual bool isInteractive() const { return false; }
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    // The same for a clip and a stage: each tick asks every object, and a cast costs more.
    virtual Clip* asClip() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

protected:
    void listenersChanged(const std::string& type, bool present) override;

private:
    friend class Container;
    uint64_t serial_;
    std::string name_;
    std::string symbolName_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    FilterList filters_;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOf_ = nullptr;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    Container* parent_ = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
