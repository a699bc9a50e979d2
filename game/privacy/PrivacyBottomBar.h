#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"

namespace game::privacy {

// The cookie bar along the bottom of the screen (the symbol McPrivacyBottomBar: background `bg`,
// notice `txt`, press area `link` over the "Learn More" link, button `btnOk` with its label
// `btnOk.txt.txt`). "Learn More" opens the privacy window; OK stores the agreement and hides it.
class PrivacyBottomBar : public engine::Clip {
public:
    static constexpr int WIDTH_MARGIN = 0;
    static constexpr std::uint32_t LINK_COLOR = 0xFF9715;
    static constexpr const char* LINK_EVENT = "event:hndShowPrivacy";

    // The bar from the library's symbol, or a plain one without the library.
    static std::shared_ptr<PrivacyBottomBar> create();

    void initialize() override;

    void show(engine::Container& anchor, int height = 150, const std::string& notice = "",
              const std::string& linkText = "", const std::string& linkAddress = "",
              const std::string& buttonLabel = "Okay");
    int barHeight() const { return barHeight_; }
    void setBarHeight(int h);
    // Fits a text into a field on at most `lines` lines, shrinking from `startSize`; the size used.
    static double writeInArea(engine::TextField& field, const std::string& text, int lines, double startSize);

    const std::string& notice() const { return notice_; }
    const std::string& linkText() const { return linkText_; }
    const std::string& linkAddress() const { return linkAddress_; }

private:
    void buildPlain();
    void onLinkDown(engine::Event&);
    void onOkDown(engine::Event&);
    void learnMore();

    int barHeight_ = 200;
    int stageHeight_ = 0;
    std::string notice_ = "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
    std::string linkText_ = "Learn More";
    std::string linkAddress_;
    std::shared_ptr<engine::DisplayObject> bg_;
    std::shared_ptr<engine::TextField> txt_;
    std::shared_ptr<engine::DisplayObject> link_;
    std::shared_ptr<engine::Container> btnOk_;
};

}  // namespace game::privacy
