/*
 * Draws a full-screen test advert from shapes and labels, and reports taps through two callbacks.
 * The backdrop takes the taps for a visit, while the card, badge and labels above it ignore the
 * pointer; the close button, added last, takes its own. The view neither times nor removes itself:
 * its owner decides when the close button appears and what a close does.
 */
#include "engine/ext/TestAdvertView.h"

#include <algorithm>

#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/ext/SystemLabel.h"

namespace engine {

namespace {

constexpr uint32_t kBackdrop = 0x23262F;
constexpr uint32_t kCard = 0xFFFFFF;
constexpr uint32_t kInk = 0x202124;
constexpr uint32_t kMuted = 0x5F6368;
constexpr uint32_t kBadge = 0xF9D649;
constexpr uint32_t kAccent = 0x1A73E8;

// Wrapping is off, so the text has to fit the given width on one line.
std::shared_ptr<TextField> label(const std::string& text, double x, double y, double w, double h, double size,
                                 uint32_t color, bool bold = true) {
    auto field = systemLabel(text, w, h, size, color, bold, false);
    field->setPosition(x, y);
    return field;
}

}  // namespace

// Either callback may be empty, since the handlers test it at each click.
TestAdvertView::TestAdvertView(double width, double height, const std::string& format, const std::string& adUnitId,
                               std::function<void()> onClose, std::function<void()> onClick)
    : onClose_(std::move(onClose)), onClick_(std::move(onClick)) {
    setName(NAME);
    build(width, height, format, adUnitId);
}

void TestAdvertView::build(double width, double height, const std::string& format, const std::string& adUnitId) {
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginFill(kBackdrop);
    backdrop->graphics().drawRect(0, 0, width, height);
    backdrop->graphics().endFill();
    backdrop->addEventListener(PointerEvent::CLICK, [this](Event&) {
        if (onClick_) onClick_();
    });
    addChild(backdrop);

    // On a 1280 by 720 stage the card is 760 by 420 at (260, 170), the 20 moving it below centre.
    // An 800-wide stage narrows it to 640. The stage must exceed 160 by 200 for the card to have a
    // positive size.
    const double cardW = std::min(760.0, width - 160), cardH = std::min(420.0, height - 200);
    const double cardX = (width - cardW) / 2, cardY = (height - cardH) / 2 + 20;
    auto card = std::make_shared<Shape>();
    auto& g = card->graphics();
    g.beginFill(kCard);
    g.drawRoundRect(cardX, cardY, cardW, cardH, 36);
    g.endFill();
    // This button is only drawn; a tap on it counts like one anywhere else on the advert.
    g.beginFill(kAccent);
    g.drawRoundRect(cardX + cardW / 2 - 150, cardY + cardH - 110, 300, 76, 38);
    g.endFill();
    card->setMouseEnabled(false);
    addChild(card);

    // The mark every test advert carries, so nobody takes it for a real one.
    auto badge = std::make_shared<Shape>();
    badge->graphics().beginFill(kBadge);
    badge->graphics().drawRoundRect(32, 32, 200, 56, 16);
    badge->graphics().endFill();
    badge->setMouseEnabled(false);
    addChild(badge);
    addChild(label("Test Ad", 32, 40, 200, 44, 28, kInk));

    addChild(label("This is a test " + format + " advert.", cardX + 20, cardY + 50, cardW - 40, 64, 40, kInk));
    addChild(label("No real advert is shown in test mode.", cardX + 20, cardY + 130, cardW - 40, 44, 26, kMuted,
                   false));
    addChild(label(adUnitId, cardX + 20, cardY + 190, cardW - 40, 36, 20, kMuted, false));
    // The label's box is 48 high and starts 14 below the top of the 76-high button, which leaves
    // 14 under it as well.
    addChild(label("Visit advertiser", cardX + cardW / 2 - 150, cardY + cardH - 96, 300, 48, 28, kCard));

    close_ = makeCloseButton(width);
    // Built hidden rather than added later, so showing it is a mere switch and its place above the
    // other children is already settled.
    close_->setVisible(false);
    addChild(close_);
}

std::shared_ptr<Container> TestAdvertView::makeCloseButton(double width) {
    constexpr double r = 48;  // a 96-unit button, big enough for any finger
    auto button = std::make_shared<Container>();
    button->setName("closeButton");
    auto disc = std::make_shared<Shape>();
    auto& g = disc->graphics();
    g.beginFill(kCard);
    g.lineStyle(4, kInk);
    g.drawCircle(0, 0, r);
    g.endFill();
    // The fill has ended, so the cross is made of strokes alone, thicker than the rim.
    g.lineStyle(9, kInk);
    g.moveTo(-18, -18);
    g.lineTo(18, 18);
    g.moveTo(18, -18);
    g.lineTo(-18, 18);
    button->addChild(disc);
    // The disc is drawn around the button's origin, so the position is its centre: on a width of
    // 1280 that is (1200, 80), 32 clear of the top and right edges.
    button->setPosition(width - r - 32, r + 32);
    button->setButtonMode(true);
    button->setMouseChildren(false);
    button->addEventListener(PointerEvent::CLICK, [this](Event&) {
        if (onClose_) onClose_();
    });
    return button;
}

void TestAdvertView::showCloseButton() { close_->setVisible(true); }

bool TestAdvertView::closeButtonUp() const { return close_->visible(); }

}  // namespace engine
