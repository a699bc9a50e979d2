#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace engine {

// A display object with children (drawn in order, the last on top) and an optional drawing of its
// own beneath them.
class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    int numChildren() const { return int(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Adding a child that has a parent moves it. Indexes out of range are clamped.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Returns the removed child (null when it is not a child of this container).
    DisplayObjectPtr removeChild(DisplayObject& child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // A named descendant by a dotted path of instance names ("a.b.c").
    DisplayObjectPtr getChildByPath(std::string_view path) const;
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(DisplayObject& child, int index);
    void swapChildren(DisplayObject& a, DisplayObject& b);
    // True for the container itself and any descendant.
    bool contains(const DisplayObject& o) const;

    template <class T>
    std::shared_ptr<T> getChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }

    // An authored child by its dotted path: when it is missing or not a T, the container's class
    // and the path are logged (once per container and path) and null comes back for the caller to
    // skip what needs it.
    template <class T = DisplayObject>
    std::shared_ptr<T> requireChild(std::string_view path) const {
        auto child = std::dynamic_pointer_cast<T>(getChildByPath(path));
        if (!child) reportMissing(path);
        return child;
    }

    // With mouseChildren false the container is the pointer target in place of its children.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // The container's own drawing, created on first use.
    Graphics& graphics();
    const Graphics* graphicsIfAny() const { return graphics_.get(); }

    Rectangle boundsThrough(const Matrix& toTarget, bool withStroke) const override;
    Rectangle contentBounds(bool withStroke) const override;
    bool hitContent(Point local) const override;
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    DrawnState drawnState(const RenderContext&, const Matrix&) const override {
        return {graphics_ ? graphics_->version() : 0};
    }
    bool isInteractive() const override { return true; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

protected:
    // Told after a child arrives or before it leaves (timelines track their placed children).
    virtual void childRemoved(DisplayObject& /*child*/) {}

private:
    void attach(DisplayObjectPtr child, int index);
    void notifyStage(DisplayObject& o, const char* type);
    void reportMissing(std::string_view path) const;

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
    std::unique_ptr<Graphics> graphics_;
    mutable std::unique_ptr<std::set<std::string, std::less<>>> missingReported_;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace engine
