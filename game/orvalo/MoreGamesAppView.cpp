/*
 * Builds the panel's clips in steps, then turns pointer input and frame ticks into scrolling, row
 * drawing and choices. Each frame, update() advances the scroll and places the rows by its answer;
 * drawRow() fills a row from the holder's record for the game its slot shows. A slot is a fixed
 * index into rows_, while the game it shows changes with scrolling, so code here goes through the
 * scroll's parallel slots() and rows() lists to get from one to the other. Pointer heights are
 * converted to the panel's design units before the scroll sees them.
 */
#include "game/orvalo/MoreGamesAppView.h"

#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "game/localization/LocORVALO.h"
#include "game/orvalo/MoreGamesApp.h"

namespace game::orvalo {

namespace {

using engine::PointerEvent;

constexpr double ROWS_HOLDER_Y = -2 * MoreGamesScroll::BTN_H - 12;

// Gives an empty clip when the library has no such symbol, so the callers can use the result
// without a null check and their child lookups simply find nothing.
std::shared_ptr<engine::Clip> makeClip(const engine::Library& library, const char* symbol) {
    auto clip = library.create<engine::Clip>(symbol);
    return clip ? clip : std::make_shared<engine::Clip>();
}

void fit(const std::shared_ptr<engine::TextField>& field, const char* key) {
    if (field) loc::LocORVALO::INS().locText(field, key, 1, true, "caseUp");
}

}  // namespace

MoreGamesAppView::MoreGamesAppView(const engine::Library& library, MoreGamesApp& holder, engine::Container& panel)
    : library_(library), holder_(holder), panel_(panel) {}

// One piece a call: the skin, then each row, then the head, the arrows and the first drawing.
bool MoreGamesAppView::prepare() {
    if (ready()) return true;
    // What already exists tells which piece is next, so no step counter is kept. A whole panel
    // takes ROWS + 2 calls: the skin, each row, and the finish.
    if (!skin_)
        makeSkin();
    else if (int(rows_.size()) < MoreGamesScroll::ROWS)
        makeRow(int(rows_.size()));
    else
        finishSkin();
    return ready();
}

void MoreGamesAppView::prepareAll() {
    while (!prepare()) {}
}

void MoreGamesAppView::makeSkin() {
    skin_ = makeClip(library_, "McMoreGamesAppSkin");
    rowsHolder_ = std::make_shared<engine::Container>();
    rowsHolder_->setY(ROWS_HOLDER_Y);
    // Index 1 puts the rows above the skin's first child and below its others; an empty skin takes
    // them at 0.
    skin_->addChildAt(rowsHolder_, std::min(1, skin_->numChildren()));
    rowsContainer_ = std::make_shared<engine::Container>();
    rowsHolder_->addChild(rowsContainer_);
}

void MoreGamesAppView::makeRow(int slot) {
    auto row = makeClip(library_, "McMoreGamesAppBtn");
    if (auto install = row->requireChild<engine::Container>("btnInstall")) {
        install->setMouseChildren(false);
        fit(install->getChild<engine::TextField>("txt"), loc::LocORVALO::IDS_TR_INSTALL);
    }
    if (auto badge = row->requireChild<engine::Container>("featured")) fit(badge->getChild<engine::TextField>("txt"), loc::LocORVALO::IDS_TR_NEW);
    if (auto title = row->requireChild<engine::TextField>("txtTitle")) title->setMouseEnabled(false);
    row->setVisible(false);  // drawn once every row is made
    // The slot is remembered, not the game. A choice needs the press and the release on the same
    // row, with the scroll at rest.
    row->addEventListener(PointerEvent::MOUSE_DOWN, [this, slot](engine::Event&) { hitSlot_ = slot; });
    row->addEventListener(PointerEvent::MOUSE_UP, [this, slot](engine::Event& e) {
        if (hitSlot_ != slot || scroll_.scrolling()) return;
        // Finds which game the slot shows at the time of release. If slots()[2] is 7 and
        // rows()[2].index is 12, a release on slot 7 chooses game 12.
        for (size_t i = 0; i < scroll_.slots().size(); ++i) {
            if (scroll_.slots()[i] != slot) continue;
            int game = scroll_.rows()[i].index;
            if (!holder_.getGameInfo(size_t(game))) return;
            // The event is stopped next, so the stage listener that would call scroll_.release()
            // does not get it; the scroll is therefore stopped here.
            scroll_.stop();
            e.stopPropagation();
            holder_.choose(size_t(game));
            return;
        }
    });
    rowsContainer_->addChild(row);
    rows_.push_back(row);
}

void MoreGamesAppView::finishSkin() {
    if (auto head = skin_->requireChild<engine::Container>("mcHead")) {
        fit(head->getChild<engine::TextField>("txt"), loc::LocORVALO::IDS_TR_MORE_GAMES);
        if (auto close = head->requireChild("btnClose")) {
            close->setButtonMode(true);
            close->addEventListener(PointerEvent::MOUSE_UP, [this](engine::Event&) { holder_.hide(); });
        }
    }
    for (auto [name, direction] : {std::pair{"btnUp", -1}, std::pair{"btnDown", 1}}) {
        if (auto arrow = skin_->requireChild(name)) {
            arrow->setButtonMode(true);
            arrow->addEventListener(PointerEvent::MOUSE_DOWN, [this, direction](engine::Event& e) {
                scroll_.arrow(direction);
                // Keeps the press from the stage listener, which would otherwise pass it to
                // scroll_.press() as well.
                e.stopPropagation();
            });
        }
    }
    // Set only now because drawRow() indexes rows_, which has to hold every slot by then.
    scroll_.setRedraw([this](int slot) { drawRow(slot); });
    enterFrame_ = skin_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        if (panel_.stage()) update();
    });
    panel_.addChild(skin_);
    // Has to come before redraw(), which returns at once while the view is not ready.
    ready_ = true;
    layoutRows();
    redraw();
}

MoreGamesAppView::~MoreGamesAppView() {
    listenTo(nullptr);
    alive_.reset();
    // Before the last piece, the skin has neither its frame listener nor a place in the panel, so
    // there is nothing to take off.
    if (!ready_) return;
    skin_->removeEventListener(engine::Event::ENTER_FRAME, enterFrame_);
    panel_.removeChild(*skin_);
}

// The stage may be gone before the view (at the process's exit): its listeners are taken off
// only while the panel is on it, and otherwise check the view's token.
void MoreGamesAppView::listenTo(engine::Stage* stage) {
    // closed() leaves the listeners on, so opening again on the same stage ends here and does not
    // add them twice.
    if (stage_ == stage) return;
    if (stage_ && panel_.stage() == stage_)
        for (auto& [type, id] : stageListeners_) stage_->removeEventListener(type, id);
    stageListeners_.clear();
    stage_ = stage;
    if (!stage_) return;
    std::weak_ptr<char> token = alive_;
    auto add = [this, token](const char* type, engine::EventDispatcher::Handler h) {
        stageListeners_.emplace_back(type, stage_->addEventListener(type, [token, h](engine::Event& e) {
            // A handler left on the stage holds only a weak token, so after the destructor has
            // reset alive_ it does nothing instead of using a dead view.
            if (!token.expired()) h(e);
        }));
    };
    add(PointerEvent::MOUSE_DOWN, [this](engine::Event& e) {
        if (!inRows(e.target())) hitSlot_ = -1;  // a press elsewhere: a later release on a row is no choice
        pointerY_ = designY(static_cast<PointerEvent&>(e).stageY);
        scroll_.press(pointerY_);
    });
    add(PointerEvent::MOUSE_MOVE, [this](engine::Event& e) { pointerY_ = designY(static_cast<PointerEvent&>(e).stageY); });
    add(PointerEvent::MOUSE_UP, [this](engine::Event& e) {
        pointerY_ = designY(static_cast<PointerEvent&>(e).stageY);
        scroll_.release();
    });
}

bool MoreGamesAppView::inRows(const engine::EventDispatcher* target) const {
    // Climbs from the object hit, which may be a label or icon deep inside a row, up to the rows'
    // container. A target that is no display object gives false.
    for (auto* object = dynamic_cast<const engine::DisplayObject*>(target); object; object = object->parent())
        if (object == rowsContainer_.get()) return true;
    return false;
}

double MoreGamesAppView::designY(double stageY) const {
    // On a stage 720 high the scale is 720 / 960 = 0.75, so a pointer at 360 is at 480 in the
    // design. A scale of zero is not divided by.
    double scale = panel_.scaleY();
    return scale > 0 ? stageY / scale : stageY;
}

void MoreGamesAppView::opened(engine::Stage& stage) {
    // The remaining pieces are made first, so that the text redraw below also covers fields that
    // did not exist until now.
    prepareAll();
    listenTo(&stage);
    loc::LocORVALO::INS().loadCookiesOrUseOSlangOrSetDefault();
    loc::LocORVALO::INS().redrawFieldsText();
    panel_.setScaleX(stage.stageWidth() / DESIGN_WIDTH);
    panel_.setScaleY(stage.stageHeight() / DESIGN_HEIGHT);
    scroll_.reset();
}

void MoreGamesAppView::closed() { scroll_.reset(); }

void MoreGamesAppView::layoutRows() {
    rowsContainer_->setY(scroll_.offset());
    // A row's y is its place within the container, and the container's own y carries the scroll
    // offset.
    for (size_t i = 0; i < scroll_.rows().size(); ++i) rows_[size_t(scroll_.slots()[i])]->setY(scroll_.rows()[i].y);
}

std::pair<int, int> MoreGamesAppView::iconSize() const {
    auto ico = rows_.empty() ? nullptr : rows_.front()->getChild<engine::Container>("ico");
    auto skeleton = ico ? ico->getChild<engine::DisplayObject>("skeleton") : nullptr;
    // Used until a row exists, or when the symbol has no placeholder to measure.
    if (!skeleton) return {100, 100};
    return {int(std::lround(skeleton->width())), int(std::lround(skeleton->height()))};
}

std::shared_ptr<engine::Clip> MoreGamesAppView::rowOf(int index) const {
    if (!ready_) return nullptr;
    for (size_t i = 0; i < scroll_.rows().size(); ++i)
        if (scroll_.rows()[i].index == index && holder_.getGameInfo(size_t(index))) return rows_[size_t(scroll_.slots()[i])];
    return nullptr;
}

void MoreGamesAppView::redraw() {
    if (!ready_) return;  // the last piece of the preparation draws every row
    for (int slot = 0; slot < MoreGamesScroll::ROWS; ++slot) drawRow(slot);
}

void MoreGamesAppView::drawRow(int slot) {
    auto& row = rows_[size_t(slot)];
    int index = 0;
    for (size_t i = 0; i < scroll_.slots().size(); ++i)
        if (scroll_.slots()[i] == slot) index = scroll_.rows()[i].index;
    const GameInfo* game = holder_.getGameInfo(size_t(index));
    row->setVisible(game != nullptr);
    auto title = row->getChild<engine::TextField>("txtTitle");
    if (title) titles_.show(*title, game ? game->title : "");
    if (!game) return;
    if (auto badge = row->requireChild("featured")) badge->setVisible(game->featured != 0);
    auto circle = row->getChild<engine::DisplayObject>("loadingCircle");
    auto ico = row->getChild<engine::Container>("ico");
    if (!ico) return;
    auto skeleton = ico->getChild<engine::DisplayObject>("skeleton");
    if (circle) circle->setVisible(!game->icon_url.empty());  // a game without an icon loads nothing
    if (skeleton) skeleton->setVisible(true);
    // The icon of the game shown before, if one was loaded.
    if (auto shown = ico->getChild<engine::DisplayObject>("icon")) ico->removeChild(*shown);
    // Checked only after the old icon is removed, so a recycled row whose game has no picture yet
    // shows the placeholder and not the previous game's icon.
    if (!game->icon_loaded || !game->icon_bmp) return;
    auto picture = std::make_shared<engine::Bitmap>(game->icon_bmp, true);
    // The name is how the next drawRow() finds this picture to remove it.
    picture->setName("icon");
    auto [width, height] = iconSize();  // the holder keeps icons at this size: usually no scaling
    // A picture 200 wide in a place 100 wide gets 0.5. Each axis is scaled by itself, and an empty
    // picture is not divided by.
    if (game->icon_bmp->width() > 0) picture->setScaleX(double(width) / game->icon_bmp->width());
    if (game->icon_bmp->height() > 0) picture->setScaleY(double(height) / game->icon_bmp->height());
    ico->addChild(picture);
    if (circle) circle->setVisible(false);
    if (skeleton) skeleton->setVisible(false);
}

void MoreGamesAppView::update() {
    int count = int(holder_.viewList().size());
    // Runs before layoutRows(), which reads the offset and row places this call leaves behind.
    scroll_.update(count, pointerY_);
    layoutRows();
    if (auto up = skin_->requireChild("btnUp")) up->setVisible(scroll_.upVisible(count));
    if (auto down = skin_->requireChild("btnDown")) down->setVisible(scroll_.downVisible(count));
    // One counter serves every row, so the circles turn in step. It runs up to 19 and then returns
    // to 1, because 19 + 1 reaches LOADING_CYCLE.
    loadingFrame_ = loadingFrame_ + 1 >= LOADING_CYCLE ? 1 : loadingFrame_ + 1;
    for (auto& row : rows_)
        if (auto circle = row->requireChild<engine::Clip>("loadingCircle"); circle && circle->visible()) circle->gotoAndStop(loadingFrame_);
}

}  // namespace game::orvalo
