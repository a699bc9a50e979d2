#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "game/orvalo/MoreGamesAppTitle.h"
#include "game/orvalo/MoreGamesScroll.h"

namespace engine {
class Library;
class Stage;
class PointerEvent;
}  // namespace engine

namespace game::orvalo {

class MoreGamesApp;

// The more-games panel on screen: the skin (McMoreGamesAppSkin, designed for 1280 × 960 and
// stretched to the stage) with eleven recycled rows (McMoreGamesAppBtn) that scroll, the arrows,
// the close button, and each row's icon, title, "new" badge and install label. Making the clips
// and fitting their texts costs several frames' worth of work, so it is made a piece a frame
// (`prepare`) while the panel is closed, and whatever is left at once when it opens.
class MoreGamesAppView {
public:
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 960;
    static constexpr int LOADING_CYCLE = 20;

    MoreGamesAppView(const engine::Library& library, MoreGamesApp& holder, engine::Container& panel);
    ~MoreGamesAppView();

    // Makes the next piece of the panel; true once it is whole.
    bool prepare();
    void prepareAll();
    bool ready() const { return ready_; }
    // The first row is made: iconSize is the rows' own.
    bool hasRows() const { return !rows_.empty(); }

    // The panel was put on `stage` or taken off it (it is made whole first).
    void opened(engine::Stage& stage);
    void closed();
    // Draws every row again from the holder's list.
    void redraw();
    // One frame of the open panel.
    void update();

    const MoreGamesScroll& scroll() const { return scroll_; }
    const std::shared_ptr<engine::Clip>& skin() const { return skin_; }
    // The size a row shows an icon at (its placeholder's), in whole pixels.
    std::pair<int, int> iconSize() const;
    // The row clip that shows the game at `index`, if one does.
    std::shared_ptr<engine::Clip> rowOf(int index) const;

private:
    void makeSkin();
    void makeRow(int slot);
    void finishSkin();
    void drawRow(int slot);
    void layoutRows();
    void localise();
    void listenTo(engine::Stage* stage);
    double designY(double stageY) const;
    bool inRows(const engine::EventDispatcher* target) const;

    const engine::Library& library_;
    MoreGamesApp& holder_;
    engine::Container& panel_;
    MoreGamesScroll scroll_;
    MoreGamesAppTitle titles_;
    std::shared_ptr<engine::Clip> skin_;
    std::shared_ptr<engine::Container> rowsHolder_;
    std::shared_ptr<engine::Container> rowsContainer_;
    std::vector<std::shared_ptr<engine::Clip>> rows_;  // by slot
    bool ready_ = false;
    int hitSlot_ = -1;
    int loadingFrame_ = 1;
    double pointerY_ = 0;
    engine::Stage* stage_ = nullptr;
    std::vector<std::pair<const char*, engine::ListenerId>> stageListeners_;
    engine::ListenerId enterFrame_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game::orvalo
