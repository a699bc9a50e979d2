#pragma once

#include <optional>

#include "game/privacy/OrvEf.h"

namespace game::privacy {

// What the picture elements share: a holder for one built-in picture, a size asked for (kept and
// applied to every later picture), a tint and a scale.
class OrvPicHolder : public OrvEf {
public:
    explicit OrvPicHolder(CtrlEU& ctrl);

    // Shows the built-in picture of that name, or nothing for a name the table lacks.
    void setDefPic(const std::string& name);
    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The picture shown now, or null.
    engine::DisplayObject* picture() const;

    bool setProperty(const std::string& name, const Value& value) override;
    std::optional<Value> property(const std::string& name) const override;
    void dispose() override;

protected:
    // A new picture for the name, or null.
    virtual engine::DisplayObjectPtr make(const std::string& name) const = 0;
    engine::Container& holder() const { return *holder_; }

private:
    void applySize();

    std::shared_ptr<engine::Container> holder_;
    std::optional<double> width_, height_;
};

}  // namespace game::privacy
