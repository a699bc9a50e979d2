#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Container.h"

namespace engine {

// The full-screen test advert that the simulated advertising extension draws over the stage: a
// plainly marked test advert, tapped anywhere to visit the advertiser, with a close button that
// the extension shows once the advert has been up long enough.
class TestAdvertView : public Container {
public:
    static constexpr const char* NAME = "simulatedTestAdvert";

    TestAdvertView(double width, double height, const std::string& format, const std::string& adUnitId,
                   std::function<void()> onClose, std::function<void()> onClick);

    void showCloseButton();
    bool closeButtonUp() const;

private:
    void build(double width, double height, const std::string& format, const std::string& adUnitId);
    std::shared_ptr<Container> makeCloseButton(double width);

    std::function<void()> onClose_;
    std::function<void()> onClick_;
    std::shared_ptr<Container> close_;
};

}  // namespace engine
