/*
 * Shows a short message about a saved or printed picture or a failed save, then fades it out.
 * saved, printed and saveFailed each call present, which clears the last message and sets up the
 * new one, and then fadeLater, which hides the clip after a delay. saved also flies a copy of the
 * picture into the album icon, held in flyer_ until it lands or another message comes.
 */
#include "game/ui/widgets/ShowPageConfirmation.h"

#include "engine/display/Bitmap.h"
#include "engine/display/Raster.h"
#include "engine/display/TextField.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "game/app/RootScene.h"
#include "game/app/Platform.h"

namespace game {

namespace {

// The children that a look may show. present hides them all first, so a part missing here would
// linger into the next message.
constexpr const char* kParts[] = {"album", "albumSaved", "printed", "failed", "card", "cardFailed",
                                  "savedTxt", "printedTxt", "noSpaceTxt", "failedTxt"};

}  // namespace

void ShowPageConfirmation::initialize() {
    // Over the page's corner, yet every press reaches the buttons.
    setMouseEnabled(false);
    setMouseChildren(false);
    stop();
    // Hidden until there is something to confirm; the placement on the timeline has shown it.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        // Once present has set a look, being added to the stage no longer hides the clip.
        if (e.target() == this && look_ == Look::None) setVisible(false);
    });
}

// Common start of every message: one icon, one card and one text field are shown, the rest hidden.
// `field` names the child that takes the text of `key`.
void ShowPageConfirmation::present(Look look, const char* icon, const char* card, const char* field, const char* key) {
    // A fade left from the last message would otherwise go on and hide the new one.
    engine::Tween::killTweensOf(Platform::motion(), this);
    dropFlyer();
    look_ = look;
    words_ = key;
    for (const char* part : kParts)
        if (auto child = getChildByName(part)) child->setVisible(false);
    for (const char* part : {icon, card, field})
        if (auto child = getChildByName(part)) child->setVisible(true);
    auto text = getChild<engine::TextField>(field);
    RootScene* root = RootScene::current();
    // The text is fitted to two lines; without a root scene the message still appears, with the
    // field as it was.
    if (text && root && root->locTx) root->locTx(text, key, 2, true, "caseNo");
    // The last fade ended at alpha 0 and hidden, so both are restored.
    setAlpha(1);
    setVisible(true);
    if (auto shown = getChildByName(icon)) {
        shown->setScale(0.4);
        engine::Tween::to(Platform::motion(), shown, 0.3, {.scale = 1, .ease = engine::Ease::backOut});
    }
}

void ShowPageConfirmation::saved(std::shared_ptr<engine::Raster> picture, const engine::Rectangle& from) {
    present(Look::Saved, "album", "card", "savedTxt", "IDS_TR_SAVED_SUCCESSFULLY");
    auto album = getChildByName("album");
    // With nothing to fly, nowhere to land or no parent to measure in, the ticked album is shown
    // straight away.
    if (!picture || !album || !parent()) {
        if (auto ticked = getChildByName("albumSaved")) ticked->setVisible(true);
        return fadeLater(SHOW_SECONDS);
    }
    // The picture starts where it was taken, in this clip's own units.
    engine::Point topLeft = globalToLocal(parent()->localToGlobal({from.x, from.y}));
    // `from` is in the parent's coordinates, so both corners go through global ones into this
    // clip's.
    engine::Point bottomRight = globalToLocal(parent()->localToGlobal({from.right(), from.bottom()}));
    // A picture 800 pixels wide taken from 400 units gets scale 0.5. Only the width counts, so the
    // picture needs the proportions of `from` and a width above zero. It is read before the
    // picture is moved into the bitmap.
    double scale = (bottomRight.x - topLeft.x) / double(picture->width());
    auto flyer = std::make_shared<engine::Bitmap>(std::move(picture));
    flyer->setName("flyer");
    flyer->setPosition(topLeft.x, topLeft.y);
    flyer->setScale(scale);
    addChild(flyer);
    flyer_ = flyer;
    engine::Rectangle target = album->getBounds(this);
    double landed = scale * LANDED_SCALE;
    // Dividing by the present scale gives the unscaled size, and `landed` then gives the size at
    // the end, which the tween uses to centre the picture on the album.
    double w = flyer->width() / scale * landed, h = flyer->height() / scale * landed;
    // The flight may outlast the clip; a weak pointer neither keeps it alive nor touches it once
    // gone.
    std::weak_ptr<ShowPageConfirmation> weak = std::static_pointer_cast<ShowPageConfirmation>(shared_from_this());
    engine::Tween::to(Platform::motion(), flyer, FLY_SECONDS,
                      {.x = target.x + target.width / 2 - w / 2, .y = target.y + target.height / 2 - h / 2,
                       .scale = landed, .rotation = -12, .delay = HOLD_SECONDS, .ease = engine::Ease::quadInOut,
                       .onComplete = [weak] {
                           auto self = weak.lock();
                           if (!self) return;
                           // On landing the picture goes and the ticked album takes the plain
                           // one's place, shrinking from 1.25 to its normal size.
                           self->dropFlyer();
                           if (auto a = self->getChildByName("album")) a->setVisible(false);
                           if (auto ticked = self->getChildByName("albumSaved")) {
                               ticked->setVisible(true);
                               ticked->setScale(1.25);
                               engine::Tween::to(Platform::motion(), ticked, 0.25, {.scale = 1});
                           }
                       }});
    // The delay counts from now, so it includes the hold and the flight; the ticked album is then
    // seen for about SHOW_SECONDS.
    fadeLater(HOLD_SECONDS + FLY_SECONDS + SHOW_SECONDS);
}

void ShowPageConfirmation::printed() {
    present(Look::Printed, "printed", "card", "printedTxt", "IDS_TR_DONE");
    fadeLater(SHOW_SECONDS);
}

// noSpace chooses both the field and its text, and the two have to match, as present shows only
// the field it is given.
void ShowPageConfirmation::saveFailed(bool noSpace) {
    present(Look::SaveFailed, "failed", "cardFailed", noSpace ? "noSpaceTxt" : "failedTxt",
            noSpace ? "IDS_TR_NOT_ENOUGH_FREE_SPACE_ON_DISK" : "IDS_TR_TRY_AGAIN");
    // A failure stays a little longer: it asks for something.
    fadeLater(SHOW_SECONDS + 1);
}

// Waits `delay` seconds, fades over FADE_SECONDS and then hides the clip. It runs on the clip
// itself, which is how present can cancel it.
void ShowPageConfirmation::fadeLater(double delay) {
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    engine::Tween::to(Platform::motion(), shared_from_this(), FADE_SECONDS, {.alpha = 0, .delay = delay, .onComplete = [weak] {
                                                             if (auto self = weak.lock()) self->setVisible(false);
                                                         }});
}

// Does nothing without a flyer, so present can call it whatever the last message was.
void ShowPageConfirmation::dropFlyer() {
    if (!flyer_) return;
    flyer_->removeFromParent();
    flyer_.reset();
}

}  // namespace game
