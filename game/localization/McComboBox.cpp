#include "game/localization/McComboBox.h"

#include <algorithm>

#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"

namespace game::loc {

namespace {

constexpr int CLOSED = 1, OPEN = 2;
constexpr int NORMAL = 1, HIGHLIGHTED = 2;

engine::ClipPtr fromLibrary(const std::string& symbol) {
    engine::Library* library = Platform::library();
    return library ? library->create<engine::Clip>(symbol) : nullptr;
}

bool hasLabel(const engine::Clip& clip, const std::string& label) {
    const auto& labels = clip.labels();
    return std::any_of(labels.begin(), labels.end(), [&](const engine::FrameLabel& l) { return l.name == label; });
}

void goTo(engine::Clip& clip, int frame) {
    if (clip.currentFrame() != frame) clip.gotoAndStop(frame);
}

}  // namespace

McComboBox::McComboBox(Localization& engine, ChangeLang changeLang, int columns, std::string alignment)
    : engine_(engine),
      changeLang_(std::move(changeLang)),
      columns_(std::max(columns, 1)),
      centred_(alignment != Localization::MENU_ALIGNMENT_LEFT),
      popUp_(std::make_shared<engine::Container>()) {
    borrowArt();
    popUp_->setName("popUp");
    popUp_->setAlpha(0);
    popUp_->setVisible(false);
    addChild(popUp_);
    addEventListener(engine::PointerEvent::MOUSE_OVER, this, &McComboBox::onOver);
    addEventListener(engine::PointerEvent::MOUSE_OUT, this, &McComboBox::onOut);
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &McComboBox::onAddedToStage);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &McComboBox::onRemovedFromStage);
}

McComboBox::~McComboBox() = default;

// The picker is made by the engine, not by the library, so it takes the timeline of a library
// instance of its symbol; without a library it stays an empty clip and only keeps its buttons.
void McComboBox::borrowArt() {
    if (engine::ClipPtr art = fromLibrary(SYMBOL)) setTimeline(art->timeline());
    setSymbolName(SYMBOL);
    gotoAndStop(CLOSED);
    // Made without a library the picker is an empty clip, with no flag.
    if (auto flag = getChild<engine::Clip>("flag")) flag->stop();
}

engine::ClipPtr McComboBox::makeButton() {
    engine::ClipPtr button = fromLibrary(BUTTON_SYMBOL);
    if (!button) button = std::make_shared<engine::Clip>();
    button->gotoAndStop(NORMAL);
    return button;
}

void McComboBox::addLang(const LocLanguage& lang) {
    engine::ClipPtr button = makeButton();
    buttons_.push_back({button, &lang});
    // The name is fitted when the grid first opens: fitting all the names costs a frame's worth.
    // Buttons made without a library are empty clips, with nothing to press.
    if (auto txt = button->getChild<engine::TextField>("txt")) txt->setText(lang.long_);
    if (auto msk = button->getChildByName("msk")) {
        msk->addEventListener(engine::PointerEvent::CLICK, [this, &lang](engine::Event&) { pick(lang); });
        wireHover(*button, *msk);
    }
    showFlag(button->getChild<engine::Clip>("flag"), lang.iconLabel, true);
    engine::Point at = placeOf(buttons_.size() - 1, button->width());
    button->setPosition(at.x, at.y);
    popUp_->addChildAt(button, 0);
}

void McComboBox::wireHover(engine::Clip& button, engine::DisplayObject& msk) {
    // The button owns its msk, so the msk's listeners never outlive the button.
    engine::Clip* b = &button;
    msk.addEventListener(engine::PointerEvent::MOUSE_OVER, [b](engine::Event&) { goTo(*b, HIGHLIGHTED); });
    msk.addEventListener(engine::PointerEvent::MOUSE_OUT, [b](engine::Event&) { goTo(*b, NORMAL); });
}

engine::Point McComboBox::placeOf(std::size_t index, double w) const {
    const int row = int(index) / columns_;
    const int column = int(index) - row * columns_;
    const double left = centred_ ? (CENTRED_WIDTH - columns_ * w) / 2 : 0;
    return {left + column * w, FIRST_ROW_Y - row * ROW_STEP};
}

void McComboBox::showFlag(const std::shared_ptr<engine::Clip>& flag, const std::string& label, bool fallBack) {
    if (!flag) return;
    if (hasLabel(*flag, label)) {
        flag->gotoAndStop(label);
    } else if (fallBack) {
        flag->gotoAndStop(FALLBACK_FLAG);
        engine::Log::write("!!!ERROR!!! no flag picture for the language label \"" + label + "\"");
    }
}

void McComboBox::redrawChosenLang(const LocLanguage& lang) {
    showFlag(getChild<engine::Clip>("flag"), lang.iconLabel, false);
    auto txt = getChild<engine::TextField>("txt");
    if (!txt) return;
    txt->setY(0);
    engine_.writeInArea(txt, engine::Utf8::upper(lang.long_), 1, 20);
}

void McComboBox::onOver(engine::Event&) {
    open_ = true;
    fitNames();
}

// Fitted once, under the language of the moment; from then on the engine refits them with every
// other field (when the picker is shown again and when the language changes).
void McComboBox::fitNames() {
    if (namesFitted_) return;
    namesFitted_ = true;
    for (const Button& b : buttons_) engine_.writeInArea(b.clip->getChild<engine::TextField>("txt"), b.lang->long_, 1, 12);
}

void McComboBox::onOut(engine::Event&) { open_ = false; }

// Opening and closing each take two ticks: the pop-up's alpha moves by a half per tick.
void McComboBox::onEnterFrame(engine::Event&) {
    if (!visible() || !stage()) return;
    if (open_) {
        popUp_->setVisible(true);
        if (popUp_->alpha() < 1) popUp_->setAlpha(popUp_->alpha() + FADE_STEP);
    } else if (popUp_->alpha() > 0) {
        popUp_->setAlpha(popUp_->alpha() - FADE_STEP);
    } else if (popUp_->visible()) {
        popUp_->setVisible(false);
    }
    goTo(*this, popUp_->visible() ? OPEN : CLOSED);
}

// Showing the picker re-fits the names fitted so far, as the language may have changed meanwhile.
void McComboBox::onAddedToStage(engine::Event&) {
    addEventListener(engine::Event::ENTER_FRAME, this, &McComboBox::onEnterFrame);
    engine_.redrawAreas();
}

void McComboBox::onRemovedFromStage(engine::Event&) {
    removeEventListener(engine::Event::ENTER_FRAME, this, &McComboBox::onEnterFrame);
}

void McComboBox::pick(const LocLanguage& lang) {
    if (changeLang_) changeLang_(lang);
    close();
}

void McComboBox::close() {
    popUp_->setAlpha(0);
    popUp_->setVisible(false);
    open_ = false;
}

}  // namespace game::loc
