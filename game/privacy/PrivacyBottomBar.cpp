/*
 * Lays out a bar along the stage's lower edge: a notice that ends in a coloured link, and a button
 * to agree. The children come either from the library symbol or from plain shapes with the same
 * names, so the layout code treats both alike. Showing the bar stores the texts first and then
 * sets its height, and that step fits the text, finds where the link begins and places the press
 * area there. Presses end in PrivacyPolicy, which opens the window, stores the agreement and takes
 * the bar away.
 */
#include "game/privacy/PrivacyBottomBar.h"

#include <cmath>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/services/Services.h"
#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/localization/fit/FastTextFit.h"
#include "game/privacy/ConsentServer.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"

namespace game::privacy {

using engine::Log;

std::shared_ptr<PrivacyBottomBar> PrivacyBottomBar::create() {
    const auto* library = PrivacySettings::INS().library;
    if (library && library->has("McPrivacyBottomBar"))
        if (auto bar = library->create<PrivacyBottomBar>("McPrivacyBottomBar")) return bar;
    // Reached without a library, without the symbol, or when creating it gives null. This path
    // calls initialize itself.
    auto bar = std::make_shared<PrivacyBottomBar>();
    bar->initialize();
    return bar;
}

void PrivacyBottomBar::initialize() {
    stop();
    setName("privacyBottomBar");
    bg_ = getChildByName("bg");
    txt_ = getChild<engine::TextField>("txt");
    link_ = getChildByName("link");
    btnOk_ = getChild<engine::Container>("btnOk");
    // One missing child replaces the whole set, so the code below and the layout can use all four
    // pointers without null checks.
    if (!bg_ || !txt_ || !link_ || !btnOk_) buildPlain();
    link_->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &PrivacyBottomBar::onLinkDown);
    btnOk_->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &PrivacyBottomBar::onOkDown);
    txt_->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &PrivacyBottomBar::onLinkDown);
}

void PrivacyBottomBar::buildPlain() {
    removeChildren();
    auto shape = [](double w, double h, std::uint32_t color, double alpha) {
        auto s = std::make_shared<engine::Clip>();
        s->graphics().beginFill(color, alpha);
        s->graphics().drawRect(-w / 2, -h / 2, w, h);
        return s;
    };
    bg_ = shape(1280, 200, 0xFDE2EF, 1);
    bg_->setName("bg");
    addChild(bg_);
    txt_ = std::make_shared<engine::TextField>();
    txt_->setName("txt");
    txt_->setPosition(-600, 0);
    txt_->setWidth(900);
    txt_->setWordWrap(true);
    txt_->setMultiline(true);
    addChild(txt_);
    link_ = shape(200, 60, 0xFFFFFF, 0.01);
    link_->setName("link");
    addChild(link_);
    btnOk_ = shape(200, 90, 0xC9F2E0, 1);
    btnOk_->setName("btnOk");
    btnOk_->setX(480);
    // The nested names give the path txt.txt, by which show finds the button's label.
    auto holder = std::make_shared<engine::Clip>();
    holder->setName("txt");
    auto label = std::make_shared<engine::TextField>();
    label->setName("txt");
    label->setPosition(-90, -30);
    label->setWidth(180);
    label->setHeight(60);
    holder->addChild(label);
    btnOk_->addChild(holder);
    addChild(btnOk_);
}

void PrivacyBottomBar::show(engine::Container& anchor, int height, const std::string& notice,
                            const std::string& linkText, const std::string& linkAddress,
                            const std::string& buttonLabel) {
    engine::Stage* stage = anchor.stage();
    if (!stage) return;
    linkAddress_ = linkAddress;
    stageHeight_ = stage->stageHeight();
    stage->addChild(shared_from_this());
    setX(stage->stageWidth() / 2.0);
    setScale(stage->stageHeight() / 768.0);
    // Still uses the previous bar height; setBarHeight below sets y again for the new one. The
    // texts must be stored before that call, because it lays them out.
    setY(stage->stageHeight() - barHeight_ * scaleY());
    if (!notice.empty()) notice_ = notice;
    if (!linkText.empty()) linkText_ = linkText;
    setBarHeight(height);
    // The plain bar's button is a bare shape, without the authored label.
    if (auto label = std::dynamic_pointer_cast<engine::TextField>(btnOk_->getChildByPath("txt.txt")))
        writeInArea(*label, buttonLabel, 1, 28);
}

void PrivacyBottomBar::setBarHeight(int h) {
    barHeight_ = h;
    bg_->setHeight(h);
    btnOk_->setY(h / 2.0);
    btnOk_->setScale(1.5);
    // At scale 1.5 the plain button is 135 high and fits a bar of 150. In a bar of 100 it is set
    // to 110, and copying the vertical scale to the horizontal one keeps its proportions.
    if (btnOk_->height() > h) {
        btnOk_->setHeight(h + 10);
        btnOk_->setScaleX(btnOk_->scaleY());
    }
    txt_->setHeight(h);
    double size = writeInArea(*txt_, notice_ + " " + linkText_, 3, 48);
    std::string fitted = txt_->text();
    // Lengths count characters, not bytes. For the notice "Hi" and the link "Learn More" the field
    // holds 13 characters, so the cut is 13 - 10 - 1 = 2, the head is "Hi" and the link format
    // starts at index 3.
    int cut = engine::Utf8::length(fitted) - engine::Utf8::length(linkText_) - 1;
    std::string head = engine::Utf8::substr(fitted, 0, std::max(cut, 0));
    txt_->setHtmlText("");
    txt_->setText(head + " " + linkText_);
    engine::TextFormat whole;
    whole.size = size;
    txt_->setTextFormat(whole);
    engine::TextFormat link;
    link.size = size;
    link.color = LINK_COLOR;
    link.bold = true;
    link.url = LINK_EVENT;
    int begin = engine::Utf8::length(head) + 1;
    txt_->setTextFormat(link, begin, txt_->length());
    if (auto box = txt_->getCharBoundaries(begin)) {
        link_->setX(txt_->x() + box->x + link_->width() / 2);
        link_->setY(txt_->y() + box->y + 5 + link_->height() / 2);
    }
    if (stageHeight_ == 0) return;
    setY(stageHeight_ - h * scaleY());
    // Negative when the button hangs below the stage. With stage height 768, scale 1 and h = 100,
    // the bar is at 668 and the 110 high button ends at 668 + 50 + 55 = 773, so it moves up by 5.
    double room = stageHeight_ - (y() + scaleY() * (btnOk_->y() + btnOk_->height() / 2));
    if (room < 0) btnOk_->setY(btnOk_->y() + room);
}

double PrivacyBottomBar::writeInArea(engine::TextField& field, const std::string& text, int lines, double startSize) {
    engine::TextFormat format = field.getTextFormat();
    format.bold = true;
    double w = std::trunc(field.width()), h = std::trunc(field.height());
    engine::Matrix m = field.concatenatedMatrix();
    // Compares horizontal with vertical scale in whole percent; a zero vertical scale counts as
    // 100 to avoid the division.
    double percent = m.d == 0 ? 100 : std::round(m.a / m.d * 100);
    double dSclX = percent == 75 || percent == 80 ? 1.1 : 1;
    double working = startSize + 1;
    if (working < 0) working = 30;
    loc::FastTextFit fit;
    double size = fit.shrink(field, text, format, working, lines, w, h, dSclX);
    format.size = size;
    fit.finishFormat(field, format);
    field.setY(h / 2 - 2 - field.textHeight() / 2);
    return size;
}

void PrivacyBottomBar::onLinkDown(engine::Event& e) {
    // The text field and the press area share this handler. On the text, only a press on the
    // link's own characters counts.
    if (e.currentTarget() == txt_.get()) {
        auto& pointer = static_cast<engine::PointerEvent&>(e);
        if (txt_->linkAtPoint(pointer.localX(), pointer.localY()) != LINK_EVENT) return;
    }
    learnMore();
}

void PrivacyBottomBar::learnMore() {
    if (parent()) PrivacyPolicy::INS().show(*this);
    if (linkAddress_.empty()) return;
    // The callback holds a copy of the address and not the bar, which may be gone when the answer
    // arrives.
    std::string address = linkAddress_;
    ConsentServer::INS().get(address, [address](const engine::HttpResponse& response) {
        if (response.ok) Log::write("[LEAR_MORE_CLICK]:" + address);
        else Log::write("[errorLEAR_MORE_CLICK]:" + address + " (" + response.error + ")");
    });
}

void PrivacyBottomBar::onOkDown(engine::Event&) {
    PrivacyPolicy::INS().saveAgree();
    PrivacyPolicy::INS().hideBar();
}

}  // namespace game::privacy
