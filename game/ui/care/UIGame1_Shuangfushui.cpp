/*
 * Puts a fade between the end of the coverage work and the label: report tweens con to alpha 0,
 * and the label goes out on completion, or at once without con.
 */
#include "game/ui/care/UIGame1_Shuangfushui.h"

#include "engine/motion/Tween.h"
#include "game/app/Platform.h"

namespace game {

CoverageStep::Step UIGame1_Shuangfushui::stepFor(const std::string&) const { return {"con", 8, "", "shuangfushui"}; }

void UIGame1_Shuangfushui::start() {
    setVisible(false);
    if (auto toner = con()) toner->setVisible(false);
}

// The clip is hidden once the toner has faded (report).
void UIGame1_Shuangfushui::hideAtEnd() {}

void UIGame1_Shuangfushui::report() {
    auto toner = con();
    if (!toner) return dispatchLabel();
    // The tween's callback holds the toner but not this clip. If the clip is gone, the alpha is
    // still restored and no label is sent.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    engine::Tween::to(Platform::motion(), toner, FADE_SECONDS, {.alpha = 0, .onComplete = [self, toner] {
        auto clip = std::static_pointer_cast<UIGame1_Shuangfushui>(self.lock());
        toner->setAlpha(1);
        if (!clip) return;
        clip->setVisible(false);
        clip->dispatchLabel();
    }});
}

}  // namespace game
