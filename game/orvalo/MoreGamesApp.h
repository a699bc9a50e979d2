#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Container.h"
#include "game/orvalo/GameInfo.h"
#include "game/orvalo/utils/CachePlace.h"

namespace engine {
class HttpRequest;
class Raster;
struct HttpResponse;
}  // namespace engine

namespace game::orvalo {

class MoreGamesAppView;

// The more-games panel's data: the records by key, the display order, the icon downloads and
// the disk cache in "orvalomoreApps" (the list file per game key, an info file and an icon per
// campaign and game), so that the panel also works offline with the last list. The panel's
// container is on the stage while the panel is open; the icon queue runs every frame tick.
class MoreGamesApp {
public:
    static constexpr const char* FOLDER = "orvalomoreApps";
    static constexpr int ICON_START_TICKS = 15;  // queued icons start this many ticks apart
    static constexpr int ICON_RETRY_TICKS = 30;  // the wait grows by this after every attempt
    static constexpr int PREPARE_AFTER_TICKS = 3;  // the panel is made a piece a tick from then on

    using ClickOperation = std::function<void(const GameInfo&)>;

    MoreGamesApp(std::string gameKey, ClickOperation click);
    ~MoreGamesApp();
    MoreGamesApp(const MoreGamesApp&) = delete;
    MoreGamesApp& operator=(const MoreGamesApp&) = delete;

    // Merges a list answer ({total, games}) into the records and the display order.
    void newGamesListFromServer(const nlohmann::json& list);
    // The record at that place of the display order, or nothing.
    const GameInfo* getGameInfo(size_t index) const;
    // The player chose the game at that place: the click operation runs with its record.
    void choose(size_t index);

    // Opens the panel on the stage of `clip`.
    void show(engine::DisplayObject& clip);
    // Closes it; MOREAPPS_DISMISSED goes first when it was open. True when it was open.
    bool hide();
    bool isOpen() const;

    bool hasGames() const { return !viewList_.empty(); }
    const std::vector<std::string>& viewList() const { return viewList_; }
    size_t queued() const { return queue_.size(); }
    const CachePlace& place() const { return place_; }
    std::string listFile() const { return std::string("list_") + gameKey_ + ".jsn"; }
    // Told whenever the list or an icon changed, for the panel to draw itself again.
    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    const std::shared_ptr<engine::Container>& panel() const { return panel_; }
    // The panel on screen; none where the game's symbols are not loaded (tests of the data). It is
    // made a piece a tick from a few ticks after the start, and whole on the first `show`.
    MoreGamesAppView* view() const { return view_.get(); }

    // One frame tick of the icon queue.
    void iconTick();

private:
    using Record = std::shared_ptr<GameInfo>;

    void prepareView();
    void makeView(bool whole);
    void readCache();
    void readIconLater(const Record& record);
    void decodeIcons(bool all);
    void readIcon(const Record& record);
    void iconUnreadable(const Record& record);
    void showIcon(const Record& record, std::shared_ptr<engine::Raster> picture);
    std::shared_ptr<engine::Raster> forRows(std::shared_ptr<engine::Raster> picture) const;
    void enqueue(const Record& record);
    // Drops a replaced record from the queue and its download.
    void forget(const Record& record);
    void download(const Record& record);
    void iconArrived(const Record& record, const engine::HttpResponse& response);
    void writeListFile(const std::vector<std::string>& keys) const;
    void reportOnce(const GameInfo& record, const std::string& what);
    void changed() const;

    std::string gameKey_;
    ClickOperation click_;
    CachePlace place_;
    std::map<std::string, Record> records_;
    std::vector<std::string> viewList_;
    std::vector<Record> queue_;
    std::vector<std::pair<Record, std::string>> toDecode_;  // cached icons read at the start
    std::set<std::string> reported_;  // the troubles logged, by game key and trouble
    std::map<GameInfo*, std::shared_ptr<engine::HttpRequest>> inFlight_;
    std::shared_ptr<engine::Container> panel_;
    std::function<void()> redraw_;
    engine::ListenerId enterFrame_ = 0;
    int ticksToPrepare_ = PREPARE_AFTER_TICKS;
    std::unique_ptr<MoreGamesAppView> view_;
};

}  // namespace game::orvalo
