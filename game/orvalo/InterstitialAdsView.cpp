/*
 * Draws the promotional advert, puts it over the stage after a delay and gives the stage back
 * afterwards. draw() lays the advert out from the holder's data and asks the loader for its
 * pictures, so it has to run before show() can find a creative. show() starts a timer, takeOver()
 * swaps the stage's children for a still picture with the advert on top, and tick() moves and
 * fades it frame by frame. Both the creative and the close button end in hide(), which announces
 * the dismissal, restores the children and draws data that came meanwhile.
 */
#include "game/orvalo/InterstitialAdsView.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "game/app/BootUp.h"
#include "game/localization/LocORVALO.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/PicLoader.h"
#include "game/orvalo/utils/Ids.h"
#include "game/app/Platform.h"

namespace game::orvalo {

using nlohmann::json;

namespace {

constexpr double W = InterstitialTemplate::DESIGN_WIDTH;
constexpr double H = InterstitialTemplate::DESIGN_HEIGHT;
constexpr int B = InterstitialTemplate::BORDER;

double numberOr(const json& object, const char* key, double fallback) {
    return InterstitialTemplate::number(Ids::field(object, key)).value_or(fallback);
}

bool flagOr(const json& object, const char* key, bool fallback) {
    const json& v = Ids::field(object, key);
    if (v.is_boolean()) return v.get<bool>();
    if (auto n = InterstitialTemplate::number(v)) return *n != 0;
    return fallback;
}

uint32_t colorOr(const json& object, const char* key, uint32_t fallback) {
    double v = numberOr(object, key, fallback);
    return v >= 0 && v <= 0xFFFFFF ? uint32_t(v) : fallback;
}

// A key that is absent leaves the engine's own default in the filter, because each read passes the
// filter's present value as the fallback. Entries of another type are skipped, and the rest keep
// the order of the list.
engine::FilterList filtersOf(const json& descriptions) {
    engine::FilterList filters;
    if (!descriptions.is_array()) return filters;
    for (const auto& f : descriptions) {
        std::string type = Ids::field(f, "type").is_string() ? Ids::field(f, "type").get<std::string>() : "";
        // The fields a glow and a shadow share.
        auto common = [&f](auto& filter) {
            filter.color = colorOr(f, "color", filter.color);
            filter.alpha = numberOr(f, "alpha", filter.alpha);
            filter.blurX = numberOr(f, "blurX", filter.blurX);
            filter.blurY = numberOr(f, "blurY", filter.blurY);
            filter.strength = numberOr(f, "strength", filter.strength);
            filter.quality = int(numberOr(f, "quality", filter.quality));
            filter.inner = flagOr(f, "inner", filter.inner);
        };
        if (type == "glow") {
            engine::GlowFilter g;
            common(g);
            g.knockout = flagOr(f, "knockout", g.knockout);
            filters.push_back(g);
        } else if (type == "shadow") {
            engine::DropShadowFilter s;
            s.distance = numberOr(f, "distance", s.distance);
            s.angle = numberOr(f, "angle", s.angle);
            common(s);
            filters.push_back(s);
        }
    }
    return filters;
}

// Sets a field only when the description has a usable key for it; the others stay unset, so that
// makeElement() can lay the result over the defaults. Colour differs: a key that is present but
// unusable turns the text black.
engine::TextFormat formatOf(const json& d) {
    engine::TextFormat format;
    if (const json& font = Ids::field(d, "font"); font.is_string()) format.font = font.get<std::string>();
    if (auto size = InterstitialTemplate::number(Ids::field(d, "size")); size && *size > 0) format.size = *size;
    if (!Ids::field(d, "color").is_null()) format.color = colorOr(d, "color", 0x000000);
    for (auto [key, into] : {std::pair{"bold", &format.bold}, std::pair{"italic", &format.italic},
                             std::pair{"underline", &format.underline}})
        if (!Ids::field(d, key).is_null()) *into = flagOr(d, key, false);
    if (const json& align = Ids::field(d, "align"); align.is_string()) {
        const std::string& a = align.get_ref<const std::string&>();
        format.align = a == "center" ? engine::TextAlign::Center
                       : a == "right" ? engine::TextAlign::Right
                       : a == "justify" ? engine::TextAlign::Justify
                                        : engine::TextAlign::Left;
    }
    return format;
}

// Copies the description's keys that name a property of the element; values of the wrong
// kind are skipped.
void copyProperties(engine::DisplayObject& element, const json& d) {
    // Null for a bitmap, which shuts off the text keys below. A bitmap's width and height are
    // therefore not applied here; makeElement() hands them to the loader instead.
    auto* text = dynamic_cast<engine::TextField*>(&element);
    for (const auto& [key, value] : d.items()) {
        auto n = InterstitialTemplate::number(value);
        if (key == "x" && n) element.setX(*n);
        else if (key == "y" && n) element.setY(*n);
        else if (key == "alpha" && n) element.setAlpha(*n);
        else if (key == "rotation" && n) element.setRotation(*n);
        else if (key == "scaleX" && n) element.setScaleX(*n);
        else if (key == "scaleY" && n) element.setScaleY(*n);
        else if (key == "visible" && value.is_boolean()) element.setVisible(value.get<bool>());
        else if (key == "name" && value.is_string()) element.setName(value.get<std::string>());
        else if (text && key == "text" && value.is_string()) text->setText(value.get<std::string>());
        else if (text && key == "width" && n && *n > 0) text->setWidth(*n);
        else if (text && key == "height" && n && *n > 0) text->setHeight(*n);
        else if (text && key == "wordWrap" && value.is_boolean()) text->setWordWrap(value.get<bool>());
        else if (text && key == "multiline" && value.is_boolean()) text->setMultiline(value.get<bool>());
    }
}

}  // namespace

// Builds the layers once, parked and invisible; later calls to draw() and show() reuse them.
// Within the advert a later child lies on top, so the order of the addChild calls puts the frame
// over the creative and the close button over both.
InterstitialAdsView::InterstitialAdsView(InterstitialAds& holder, PicLoader& loader) : holder_(holder), loader_(loader) {
    advert_->setName("orvaloInterstitial");
    backdrop_->setName("orvaloInterstitialBackdrop");
    backdrop_->addChild(backdropShape_);
    creativeHolder_->setName("creative");
    creativeHolder_->addChild(creative_);
    frame_->setName("frame");
    closeHolder_->setName("btnClose");
    closeHolder_->setButtonMode(true);
    creativeHolder_->setButtonMode(true);
    closeHolder_->addChild(close_);
    advert_->addChild(creativeHolder_);
    advert_->addChild(frame_);
    advert_->addChild(closeHolder_);
    // The extra elements are decoration: the pointer goes through them, so that none can keep
    // the close button or the creative from being pressed.
    elementsLayer_->setMouseEnabled(false);
    advert_->addChild(elementsLayer_);
    for (auto& layer : {advert_, backdrop_}) {
        layer->setVisible(false);
        layer->setX(PARK_X);
    }
    creativeHolder_->addEventListener(engine::PointerEvent::MOUSE_DOWN, [this](engine::Event&) { creativeClicked(); });
    closeHolder_->addEventListener(engine::PointerEvent::MOUSE_DOWN, [this](engine::Event&) { closeClicked(); });
    tickListener_ = advert_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { tick(); });
}

InterstitialAdsView::~InterstitialAdsView() {
    advert_->removeEventListener(engine::Event::ENTER_FRAME, tickListener_);
    if (engine::Stage* stage = advert_->stage()) giveBack(*stage);
    advert_->removeFromParent();
    backdrop_->removeFromParent();
}

// Can run again when new data arrives, so each picture is cleared before its new one is asked for
// and the old elements are replaced. With no game it returns early and drawn_ stays as it was.
void InterstitialAdsView::draw() {
    const json* game = holder_.currentGame();
    if (!game) return;
    template_ = InterstitialTemplate::read(Ids::field(*holder_.DATA(), "frame_template"));
    if (!template_.problems.empty()) {
        std::string joined;
        for (const auto& p : template_.problems) joined += (joined.empty() ? "" : "; ") + p;
        OrValo::log("[InterstitialAds] frame template: " + joined);
    }
    color_ = template_.bgColor;
    targetAlpha_ = template_.bgAlpha / 100;
    int ratio = holder_.screenRatio();
    double fw = template_.frameWidth(), fh = template_.frameHeight();

    const json* chosen = InterstitialTemplate::nearestCreative(Ids::field(*game, "creative_set"), ratio);
    // Emptied first so that a game without a usable creative does not keep the former address;
    // creativeReady() then fails and show() refuses.
    creativeUrl_.clear();
    if (chosen && Ids::field(*chosen, "creative_url").is_string()) creativeUrl_ = (*chosen)["creative_url"].get<std::string>();
    if (creativeUrl_.empty()) OrValo::log("[InterstitialAds] the promoted game has no creative: no interstitial");
    creative_->setRaster(nullptr);
    loader_.replaceBmd(creative_, fw - 2 * B, fh - 2 * B, creativeUrl_);
    engine::Point at = template_.creativePosition();
    creativeHolder_->setPosition(at.x, at.y);

    // The built-in frame and close button first, so that a picture of the template that never
    // loads still leaves a framed advert that can be closed.
    engine::Point frameAt = template_.framePosition();
    std::string builtIn = std::to_string(InterstitialTemplate::nearestBuiltIn(ratio));
    // Stretches whatever raster the frame holds to the template's frame size: one 600 wide for a
    // frame of 900 gets a scale of 1.5. The sizes are captured by value because this can run after
    // draw() has returned.
    auto fitFrame = [this, fw, fh] {
        if (auto r = frame_->raster()) {
            frame_->setScaleX(r->width() > 0 ? fw / r->width() : 1);
            frame_->setScaleY(r->height() > 0 ? fh / r->height() : 1);
        }
    };
    frame_->setRaster(nullptr);
    loader_.replaceBmd(frame_, fw - 2 * B, fh - 2 * B, "frame_default_" + builtIn, fitFrame);
    // One that arrives later is fitted too, so that it does not leave the creative's edge bare.
    if (std::string pic = template_.framePicture(ratio); !PicLoader::isBuiltIn(pic))
        loader_.replaceBmd(frame_, fw - 2 * B, fh - 2 * B, pic, fitFrame);
    frame_->setPosition(frameAt.x, frameAt.y);

    close_->setSmoothing(true);
    close_->setRaster(nullptr);
    loader_.replaceBmd(close_, -1, -1, "close_default_" + builtIn);
    // A picture of another size shifts the button's centre and may fall below the smallest size,
    // so placeClose() runs again when it arrives.
    if (std::string pic = template_.closePicture(ratio); !PicLoader::isBuiltIn(pic))
        loader_.replaceBmd(close_, -1, -1, pic, [this] { placeClose(); });
    placeClose();

    addElements(template_.additionalElements);
    drawn_ = true;
}

// The close button's centre where the template puts it, moved on screen if it is not, and at
// least as big as any control of the game, so that the advert can always be closed.
void InterstitialAdsView::placeClose() {
    // The scale is a percentage, 50 giving 0.5, and 0 counts as full size. Setting it here also
    // undoes the enlargement of an earlier call, which would otherwise build up.
    closeHolder_->setScale(template_.btnCloseScale != 0 ? template_.btnCloseScale / 100 : 1);
    double w = closeHolder_->width(), h = closeHolder_->height();
    // One factor for both directions keeps the button's shape: if the width needs 1.2 and the
    // height 1.5, it grows 1.5 times. A button without a picture yet measures 0 and counts as 1,
    // which avoids a division by zero.
    double least = std::max(w > 0 ? MIN_CLOSE_WIDTH / w : 1, h > 0 ? MIN_CLOSE_HEIGHT / h : 1);
    if (least > 1) {
        OrValo::log("[InterstitialAds] the close button was too small to press, enlarged " + std::to_string(least).substr(0, 4) + " times");
        closeHolder_->setScale(closeHolder_->scaleX() * least);
        w = closeHolder_->width();
        h = closeHolder_->height();
    }
    engine::Point frameAt = template_.framePosition();
    // The percentage runs along the frame, and w / 2 turns the centre into a left edge: a frame at
    // 100, 800 wide, with btnCloseX 100 and a button 60 wide gives 100 - 30 + 800 = 870.
    double x = frameAt.x - w / 2 + template_.frameWidth() * template_.btnCloseX / 100;
    double y = frameAt.y - h / 2 + template_.frameHeight() * template_.btnCloseY / 100;
    // The inner max keeps the upper bound from dropping below 0 for a button larger than the
    // design area, since std::clamp needs its bounds in order; such a button lands at 0.
    double cx = std::clamp(x, 0.0, std::max(0.0, W - w)), cy = std::clamp(y, 0.0, std::max(0.0, H - h));
    if (cx != x || cy != y)
        OrValo::log("[InterstitialAds] the close button was off screen at (" + std::to_string(int(x)) + ", " +
                    std::to_string(int(y)) + "), moved to (" + std::to_string(int(cx)) + ", " + std::to_string(int(cy)) + ")");
    closeHolder_->setPosition(cx, cy);
}

void InterstitialAdsView::addElements(const json& descriptions) {
    for (auto& element : elements_) element->removeFromParent();
    elements_.clear();
    engine::Point frameAt = template_.framePosition();
    for (const auto& d : descriptions) {
        auto element = makeElement(d);
        if (!element) continue;
        elementsLayer_->addChild(element);
        // The description's own x is an offset added to a percentage of the frame: x 10 and xi 50
        // on a frame at 100, 800 wide, give 10 + 100 + 400 = 510.
        element->setX(element->x() + frameAt.x + template_.frameWidth() * numberOr(d, "xi", 0) / 100);
        element->setY(element->y() + frameAt.y + template_.frameHeight() * numberOr(d, "yi", 0) / 100);
        element->setFilters(filtersOf(Ids::field(d, "filtersArr")));
        elements_.push_back(element);
    }
}

std::shared_ptr<engine::DisplayObject> InterstitialAdsView::makeElement(const json& d) {
    const json& type = Ids::field(d, "type");
    if (type == "bmp") {
        auto picture = std::make_shared<engine::Bitmap>();
        copyProperties(*picture, d);
        if (const json& bmd = Ids::field(d, "bmd"); bmd.is_string())
            loader_.replaceBmd(picture, numberOr(d, "width", -1), numberOr(d, "height", -1), bmd.get<std::string>());
        return picture;
    }
    if (type == "txt") {
        auto text = std::make_shared<engine::TextField>();
        text->setSelectable(false);
        text->setMouseEnabled(false);
        if (Ids::field(d, "width").is_null()) text->setAutoSize(engine::AutoSize::Left);
        text->setDefaultTextFormat(engine::TextFormat::defaults().overlaid(formatOf(d)));
        copyProperties(*text, d);
        return text;
    }
    return nullptr;
}

bool InterstitialAdsView::creativeReady() const { return !creativeUrl_.empty() && loader_.inMemory(creativeUrl_); }

// Worked out on each call from the stage, the timer and closing_, so there is no stored phase to
// fall out of step. Being on stage outranks the timer.
InterstitialAdsView::Phase InterstitialAdsView::phase() const {
    if (advert_->stage()) return closing_ ? Phase::Closing : Phase::Shown;
    return delay_ && delay_->running() ? Phase::Pending : Phase::Hidden;
}

bool InterstitialAdsView::show(engine::DisplayObject& clip, int delayMs) {
    if (!holder_.DATA() || !clip.stage() || phase() != Phase::Hidden) return false;
    if (!creativeReady()) {
        OrValo::log("[InterstitialAds] the creative is not loaded, no interstitial: " + creativeUrl_);
        return false;
    }
    stageGiven_ = true;
    // Held weakly because the clip may be destroyed during the delay; takeOver() then finds no
    // stage and announces the dismissal.
    target_ = clip.weak_from_this();
    delay_ = std::make_unique<engine::Timer>(Platform::motion(), std::max(0, delayMs), 1);
    delay_->addEventListener(engine::TimerEvent::TIMER, [this](engine::Event&) {
        // Stopped before the takeover so that phase() no longer reads Pending if takeOver() gives
        // up.
        delay_->stop();
        takeOver();
    });
    delay_->start();
    closing_ = false;
    return true;
}

void InterstitialAdsView::takeOver() {
    auto clip = target_.lock();
    engine::Stage* stage = clip ? clip->stage() : nullptr;
    // The advert was announced as displayed: one that cannot come after all is dismissed.
    if (!stage || !creativeReady()) {
        OrValo::log(stage ? "[InterstitialAds] the creative is not loaded, no interstitial: " + creativeUrl_
                          : std::string("[InterstitialAds] the screen left before the interstitial came"));
        engine::Event dismissed(OrValo::INTERSTITIAL_DISMISSED);
        OrValo::DISPACHER.dispatchEvent(dismissed);
        return;
    }
    if (!frozen_)
        frozen_ = std::make_shared<engine::Bitmap>(std::make_shared<engine::Raster>(BootUp::STAGE_WIDTH, BootUp::STAGE_HEIGHT, false, 0xFF000000));
    // The raster is reused, so the last show's picture is painted over. The stage has to be drawn
    // before its children are hidden below, or the still picture would come out black.
    frozen_->raster()->fillRect(frozen_->raster()->rect(), 0xFF000000);
    frozen_->raster()->draw(*stage);
    wereInvisible_.clear();
    for (const auto& child : stage->children()) {
        // Children that are already invisible are noted, so that giveBack() can leave them so: of
        // three children with one hidden, two come back.
        if (!child->visible()) wereInvisible_.push_back(child);
        child->setVisible(false);
    }
    stage->addChild(frozen_);
    stage->addChild(backdrop_);
    stage->addChild(advert_);
    advert_->setY(START_Y);
    alpha_ = 0;
    drawBackdrop();
    loc::LocORVALO::INS().loadCookiesOrUseOSlangOrSetDefault();
    // The advert is laid out in design units and stretched to the stage, each axis by itself; the
    // backdrop needs no scale, since drawBackdrop() takes the stage's size.
    advert_->setScaleX(stage->stageWidth() / W);
    advert_->setScaleY(stage->stageHeight() / H);
    for (auto& layer : {advert_, backdrop_}) {
        layer->setVisible(true);
        layer->setX(0);
    }
}

void InterstitialAdsView::drawBackdrop() {
    auto& g = backdropShape_->graphics();
    g.clear();
    engine::Stage* stage = backdrop_->stage();
    // tick() can step past the end of the range, so the alpha is limited here: 0.01 fading out
    // becomes 0.01 - 0.02 - 0.001 = -0.011, drawn as 0.
    g.beginFill(color_, std::clamp(alpha_, 0.0, 1.0));
    g.drawRect(0, 0, stage ? stage->stageWidth() : BootUp::STAGE_WIDTH, stage ? stage->stageHeight() : BootUp::STAGE_HEIGHT);
    g.endFill();
}

// Does one step per frame, and the early returns put the stages in sequence: opening fades the
// backdrop in and then slides the advert to its place, closing slides it out, fades the backdrop
// and then calls hide().
void InterstitialAdsView::tick() {
    if (!advert_->visible() || !advert_->stage()) return;
    double y = advert_->y();
    if (!closing_) {
        if (targetAlpha_ - alpha_ > FADE_NEAR) {
            // A tenth of the gap plus a fixed step, which lets the fade finish instead of
            // creeping: towards 0.7 it goes 0, 0.09, 0.171.
            alpha_ += 0.02 + (targetAlpha_ - alpha_) / 10;
            drawBackdrop();
            return;
        }
        if (std::abs(y) >= REST_DISTANCE) advert_->setY(y + (0 - y) / 1.5);
        return;
    }
    if (std::abs(y - CLOSED_Y) > CLOSED_DISTANCE) {
        // Covers a quarter of the way left on each frame, so a distance of 400 becomes 300, then
        // 225; the opening slide above covers two thirds.
        advert_->setY(y + (CLOSED_Y - y) / 4);
        return;
    }
    if (alpha_ > 0) {
        alpha_ += -0.02 + (0 - alpha_) / 10;
        drawBackdrop();
        return;
    }
    hide();
}

void InterstitialAdsView::creativeClicked() {
    if (phase() != Phase::Shown) return;
    holder_.click();
    hide();
}

void InterstitialAdsView::closeClicked() {
    if (phase() == Phase::Shown) closing_ = true;
}

void InterstitialAdsView::hide() {
    if (!stageGiven_ || hiding_) return;
    hiding_ = true;  // a listener of the dismissal may ask again
    // A pending advert was announced as displayed too.
    bool announced = phase() != Phase::Hidden;
    if (delay_) delay_->stop();
    for (auto& layer : {advert_, backdrop_}) {
        layer->setVisible(false);
        layer->setX(PARK_X);
    }
    if (announced) {
        // An advert on stage is still there during this call, so show() from a listener is
        // refused, and new data from one waits for the draw() at the end.
        engine::Event dismissed(OrValo::INTERSTITIAL_DISMISSED);
        OrValo::DISPACHER.dispatchEvent(dismissed);
    }
    if (engine::Stage* stage = advert_->stage()) giveBack(*stage);
    advert_->removeFromParent();
    backdrop_->removeFromParent();
    closing_ = false;
    hiding_ = false;
    if (!drawn_) draw();
}

void InterstitialAdsView::giveBack(engine::Stage& stage) {
    // Children added to the stage while the advert was up are not in the list, so they are made
    // visible as well. An entry whose child has died locks to null and matches nothing.
    for (const auto& child : stage.children()) {
        if (child == advert_ || child == backdrop_ || child == frozen_) continue;
        bool wasInvisible = std::any_of(wereInvisible_.begin(), wereInvisible_.end(),
                                        [&](const auto& w) { return w.lock() == child; });
        if (!wasInvisible) child->setVisible(true);
    }
    wereInvisible_.clear();
    if (frozen_) frozen_->removeFromParent();
}

}  // namespace game::orvalo
