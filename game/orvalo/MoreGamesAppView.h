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
// the close button, and each row's icon, title, "new" badge and install label.
class MoreGamesAppView {
public:
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 960;
    static constexpr int LOADING_CYCLE = 20;

    MoreGamesAppView(const engine::Library& library, MoreGamesApp& holder, engine::Container& panel);
    ~MoreGamesAppView();

    // The panel was put on `stage` or taken off it.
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
    void drawRow(int slot);
    void layoutRows();
    void localise();
    void listenTo(engine::Stage* stage);
    double designY(double stageY) const;
    bool inRows(const engine::EventDispatcher* target) const;

    MoreGamesApp& holder_;
    engine::Container& panel_;
    MoreGamesScroll scroll_;
    MoreGamesAppTitle titles_;
    std::shared_ptr<engine::Clip> skin_;
    std::shared_ptr<engine::Container> rowsHolder_;
    std::shared_ptr<engine::Container> rowsContainer_;
    std::vector<std::shared_ptr<engine::Clip>> rows_;  // by slot
    int hitSlot_ = -1;
    int loadingFrame_ = 1;
    double pointerY_ = 0;
    engine::Stage* stage_ = nullptr;
    std::vector<std::pair<const char*, engine::ListenerId>> stageListeners_;
    engine::ListenerId enterFrame_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game::orvalo
