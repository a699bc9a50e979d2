/*
 * Keeps the list of promoted games and their icons, and puts the panel that shows them on the
 * stage. The constructor fills the list from the disk cache; a list from the service is later
 * merged into it and written back. Records are found by key, while a separate list of keys gives
 * the row order. Icons come from disk or from a download queue, and the panel's frame event drives
 * decoding, panel preparation and retries. Queue, running requests and records share the same
 * record objects, so replacing a record means taking the old one out of the first two.
 */
#include "game/orvalo/MoreGamesApp.h"

#include <algorithm>
#include <set>

#include "engine/display/Bitmap.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/localization/LocORVALO.h"
#include "game/orvalo/MoreGamesAppView.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/utils/BoundedPicture.h"
#include "game/orvalo/utils/Ids.h"

namespace game::orvalo {

namespace {

// A lone sign does not count: "<b>" is markup, "3 < 5" is not.
bool hasMarkup(const std::string& title) {
    auto open = title.find('<');
    return open != std::string::npos && title.find('>', open) != std::string::npos;
}

// Empty pieces are dropped, so "a,,b," gives a and b.
std::vector<std::string> splitKeys(const std::string& joined) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < joined.size()) {
        size_t comma = joined.find(',', start);
        if (comma == std::string::npos) comma = joined.size();
        if (comma > start) keys.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

}  // namespace

// The view is created before the cache is read, and without a library there is no view at all, so
// the other methods test view_ before using it.
MoreGamesApp::MoreGamesApp(std::string gameKey, ClickOperation click)
    : gameKey_(std::move(gameKey)), click_(std::move(click)), place_(FOLDER), panel_(std::make_shared<engine::Container>()) {
    panel_->setName("orvaloMoreGames");
    panel_->setVisible(false);
    if (const engine::Library* library = OrValo::library()) {
        view_ = std::make_unique<MoreGamesAppView>(*library, *this, *panel_);
        loc::LocORVALO::INS();  // the panel's texts' localisation starts with the client, as it always did
    }
    readCache();
    enterFrame_ = panel_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        prepareView();
        iconTick();
    });
}

MoreGamesApp::~MoreGamesApp() {
    // The view holds a reference to the panel, so it goes first. The listener and the download
    // callbacks use this object, so they are detached and closed before its members are destroyed.
    view_.reset();
    panel_->removeEventListener(engine::Event::ENTER_FRAME, enterFrame_);
    for (auto& [record, request] : inFlight_) request->close();
    if (auto* parent = panel_->parent()) parent->removeChild(*panel_);
}

// The start of the client is a busy frame: the panel is made a piece a frame after it.
void MoreGamesApp::prepareView() {
    // Runs ahead of the early return, so decoding goes on after the panel is ready and during the
    // countdown below.
    decodeIcons(false);
    if (!view_ || view_->ready()) return;
    if (ticksToPrepare_ > 0) {
        --ticksToPrepare_;
        return;
    }
    makeView(false);
}

void MoreGamesApp::makeView(bool whole) {
    if (!view_ || view_->ready()) return;
    // Taken before preparing, so the icons are refitted just once, in the call that creates the
    // rows.
    bool hadRows = view_->hasRows();
    if (whole)
        view_->prepareAll();
    else
        view_->prepare();
    // The icons read before the rows existed are brought to the rows' size now.
    if (!hadRows && view_->hasRows())
        for (auto& [key, record] : records_)
            if (record->icon_bmp) record->icon_bmp = forRows(record->icon_bmp);
}

void MoreGamesApp::readCache() {
    auto list = place_.loadText(listFile());
    if (!list) return;  // unreadable: ignored, rewritten with the next list
    for (const auto& key : splitKeys(*list)) {
        auto infoPath = GameInfo::infoPathOfKey(key);
        if (!infoPath || records_.contains(key)) continue;
        auto text = place_.loadText(*infoPath);
        if (!text || text->empty()) continue;
        // With exceptions turned off, broken text gives a discarded value instead of a throw.
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        auto info = GameInfo::fromJson(parsed);
        // The ids inside the file must give the key it was looked up by, otherwise the record
        // would be stored under the wrong game.
        if (!info || info->key() != key) continue;
        auto record = std::make_shared<GameInfo>(std::move(*info));
        // The saved flag decides the source: an icon loaded in an earlier run is read from disk,
        // another one is queued for download.
        if (record->icon_loaded)
            readIconLater(record);
        else
            enqueue(record);
        records_[key] = record;
        viewList_.push_back(key);
    }
    OrValo::log("more-games list read from the cache: " + std::to_string(viewList_.size()) + " games");
}

// At the start only the file is read; it is decoded a piece a tick (or all at once when the
// panel opens), a missing file going to the download queue at once as before.
void MoreGamesApp::readIconLater(const Record& record) {
    auto bytes = place_.loadBytes(record->cachePath("ico.ibm"));
    if (!bytes) {
        iconUnreadable(record);
        return;
    }
    toDecode_.emplace_back(record, std::move(*bytes));
}

void MoreGamesApp::decodeIcons(bool all) {
    while (!toDecode_.empty()) {
        auto [record, bytes] = std::move(toDecode_.front());
        toDecode_.erase(toDecode_.begin());
        // A record replaced by a newer list, or whose icon came meanwhile, needs none.
        auto current = records_.find(record->key());
        if (current == records_.end() || current->second != record || record->icon_bmp) continue;
        showIcon(record, BoundedPicture::decode(bytes));
        // A failed decode also ends the call, while stale entries skipped above do not count. One
        // frame therefore decodes at most one picture.
        if (!all) return;
    }
}

void MoreGamesApp::readIcon(const Record& record) { showIcon(record, place_.loadPicture(record->cachePath("ico.ibm"))); }

void MoreGamesApp::iconUnreadable(const Record& record) {
    if (record->icon_loaded) reportOnce(*record, "its cached icon could not be read, it is downloaded again");
    // The flag must be cleared first, because enqueue ignores a record whose icon is marked as
    // loaded.
    record->icon_loaded = false;
    enqueue(record);
}

void MoreGamesApp::showIcon(const Record& record, std::shared_ptr<engine::Raster> picture) {
    if (!picture) {
        iconUnreadable(record);
        return;
    }
    record->icon_loaded = true;
    record->icon_bmp = forRows(std::move(picture));
    changed();
}

// Icons come at any size (the service's are 256 or 512 pixels): drawn at the rows' icon size from
// the first, so that scrolling only copies them, and 300 of them stay a few megabytes.
std::shared_ptr<engine::Raster> MoreGamesApp::forRows(std::shared_ptr<engine::Raster> picture) const {
    // Before the rows exist their icon size is unknown; the picture passes through unchanged and
    // makeView fits it later.
    if (!view_ || !view_->hasRows() || !picture) return picture;
    auto [width, height] = view_->iconSize();
    if ((picture->width() == width && picture->height() == height) || width <= 0 || height <= 0) return picture;
    auto fitted = std::make_shared<engine::Raster>(width, height, true, 0);
    engine::Bitmap source(picture, true);
    fitted->draw(source, engine::Matrix::scaling(double(width) / picture->width(), double(height) / picture->height()));
    return fitted;
}

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
    const auto& games = Ids::field(list, "games");
    if (!games.is_array()) return;
    long long total = Ids::wholeNumber(Ids::field(list, "total")).value_or(0);
    // The smaller of the announced total and the real length counts: a total of 50 with 30 games
    // reads 30. A missing or negative total reads none.
    size_t count = std::min<size_t>(size_t(std::max(0LL, total)), games.size());
    bool listChanged = false;
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (size_t i = 0; i < count; ++i) {
        auto info = GameInfo::fromJson(games[i]);
        if (!info) {
            OrValo::log("more-games record skipped, its ids are not whole numbers: " + games[i].dump());
            continue;
        }
        std::string key = info->key();
        if (!seen.insert(key).second) {
            OrValo::log("more-games record skipped, its id is listed twice: " + key);
            continue;
        }
        // Collected for unchanged games too, so the list file follows the service's order.
        keys.push_back(key);
        auto record = std::make_shared<GameInfo>(std::move(*info));
        if (hasMarkup(record->title)) reportOnce(*record, "its title holds markup, shown as plain text");
        auto existing = records_.find(key);
        if (existing == records_.end()) {
            listChanged = true;
            records_[key] = record;
            // Tries the disk first; when there is no readable picture the record goes to the
            // download queue.
            readIcon(record);
            // An icon already on disk whose info file was lost or cut short gets it back.
            if (record->icon_loaded) place_.saveText(record->cachePath("info.jsn"), record->toJson().dump());
        } else if (GameInfo::isNewVersion(record->icon_last_update, existing->second->icon_last_update) ||
                   record->featured != existing->second->featured) {
            listChanged = true;
            OrValo::log("more-games game " + key + " changed, its icon is loaded again");
            // The old record leaves the queue and its request is closed before the replacement,
            // since both are tied to that object and not to the key.
            forget(existing->second);
            existing->second = record;
            enqueue(record);
        }
    }
    // A game no longer listed forces a rewrite of the file, which then leaves it out. Its record
    // and row stay for this run.
    for (const auto& [key, record] : records_)
        if (!seen.contains(key)) listChanged = true;
    if (listChanged) writeListFile(keys);
    // New keys go to the end, so the row indexes already in use keep their games.
    for (const auto& key : keys)
        if (std::find(viewList_.begin(), viewList_.end(), key) == viewList_.end()) viewList_.push_back(key);
    OrValo::log("more-games list from the service: " + std::to_string(keys.size()) + " games");
    changed();
}

void MoreGamesApp::writeListFile(const std::vector<std::string>& keys) const {
    std::string joined;
    for (const auto& key : keys) joined += (joined.empty() ? "" : ",") + key;
    place_.saveText(listFile(), joined);
}

// The pointer belongs to the stored record. A newer list can replace that record, so fetch it
// again instead of keeping it.
const GameInfo* MoreGamesApp::getGameInfo(size_t index) const {
    if (index >= viewList_.size()) return nullptr;
    auto it = records_.find(viewList_[index]);
    return it == records_.end() ? nullptr : it->second.get();
}

void MoreGamesApp::choose(size_t index) {
    if (const GameInfo* record = getGameInfo(index); record && click_) click_(*record);
}

void MoreGamesApp::show(engine::DisplayObject& clip) {
    engine::Stage* stage = clip.stage();
    if (!stage) return;
    // The panel is about to be seen, so the work otherwise spread over frames is finished here.
    // Icons decoded before the rows exist are fitted by makeView, which is why it comes second.
    decodeIcons(true);
    makeView(true);
    panel_->setVisible(true);
    panel_->setX(0);
    stage->addChild(panel_);
    if (view_) view_->opened(*stage);
}

bool MoreGamesApp::isOpen() const { return panel_->stage() != nullptr; }

bool MoreGamesApp::hide() {
    bool wasOpen = isOpen();
    if (wasOpen) {
        // Sent while the panel is still on the stage, so a listener that asks isOpen gets true.
        // Nothing is sent if the panel was not open.
        engine::Event dismissed(OrValo::MOREAPPS_DISMISSED);
        OrValo::DISPACHER.dispatchEvent(dismissed);
    }
    panel_->setVisible(false);
    panel_->setX(5000);
    if (auto* parent = panel_->parent()) parent->removeChild(*panel_);
    if (view_) view_->closed();
    return wasOpen;
}

void MoreGamesApp::forget(const Record& record) {
    queue_.erase(std::remove(queue_.begin(), queue_.end(), record), queue_.end());
    if (auto it = inFlight_.find(record.get()); it != inFlight_.end()) {
        it->second->close();
        inFlight_.erase(it);
    }
}

void MoreGamesApp::enqueue(const Record& record) {
    // A record is queued once at most, so a repeated call does not restart its timer.
    if (record->icon_loaded || std::find(queue_.begin(), queue_.end(), record) != queue_.end()) return;
    if (record->icon_url.empty()) {  // nothing to download: the row keeps its placeholder
        reportOnce(*record, "it has no icon, its row keeps the placeholder");
        return;
    }
    queue_.push_back(record);
    // Later entries wait longer, which spreads the first downloads: the size is taken after the
    // push, so the first in the queue waits 2 * ICON_START_TICKS and the second 3 times that
    // constant.
    record->icon_load_timer = int(1 + queue_.size()) * ICON_START_TICKS;
}

void MoreGamesApp::iconTick() {
    // Going from the back lets an entry be erased without shifting those still to be visited. The
    // test below covers a queue that shrank by more than one during a step.
    for (size_t i = queue_.size(); i-- > 0;) {
        if (i >= queue_.size()) continue;
        Record record = queue_[i];
        if (record->icon_loaded) {
            queue_.erase(queue_.begin() + long(i));
            continue;
        }
        if (--record->icon_load_timer > 0) continue;
        ++record->icon_load_try;
        // The wait grows with each try: one ICON_RETRY_TICKS after the first, two after the
        // second. The record stays queued until its icon is loaded.
        record->icon_load_timer = record->icon_load_try * ICON_RETRY_TICKS;
        download(record);
    }
}

void MoreGamesApp::download(const Record& record) {
    if (!Platform::installed() || record->icon_url.empty()) return;
    // A retry that comes due while the previous request is still running replaces it.
    if (auto it = inFlight_.find(record.get()); it != inFlight_.end()) it->second->close();
    // The callback holds the record weakly, so a request does not keep a replaced record alive,
    // and its answer is dropped once the record is gone.
    std::weak_ptr<GameInfo> weak = record;
    inFlight_[record.get()] = Platform::services().http().get(record->icon_url, [this, weak](const engine::HttpResponse& r) {
        if (auto record = weak.lock()) iconArrived(record, r);
    });
}

void MoreGamesApp::iconArrived(const Record& record, const engine::HttpResponse& response) {
    inFlight_.erase(record.get());
    if (record->icon_loaded) return;
    std::shared_ptr<engine::Raster> picture = response.ok ? BoundedPicture::decode(response.body) : nullptr;
    if (!picture) {  // the queue tries again later, at growing intervals
        reportOnce(*record, response.ok ? "its icon is not a picture it can show, tried again later"
                                        : "its icon did not download, tried again later");
        return;
    }
    queue_.erase(std::remove(queue_.begin(), queue_.end(), record), queue_.end());
    // Set before the info is saved, because the next start uses this flag to choose between disk
    // and download.
    record->icon_loaded = true;
    place_.saveText(record->cachePath("info.jsn"), record->toJson().dump());
    record->icon_bmp = forRows(picture);
    changed();
    // The file keeps the picture at its downloaded size, not the copy fitted to the rows, so a
    // later run can fit it to another row size.
    place_.saveBytes(record->cachePath("ico.ibm"), engine::PictureCodec::encodePng(*picture));
}

// One line per game, trouble and run: a broken icon is retried without end, and each try would
// log again.
void MoreGamesApp::reportOnce(const GameInfo& record, const std::string& what) {
    if (reported_.insert(record.key() + " " + what).second) OrValo::log("more-games game " + record.key() + ": " + what);
}

// The view and the optional callback are both told, since either may be absent.
void MoreGamesApp::changed() const {
    if (view_) view_->redraw();
    if (redraw_) redraw_();
}

}  // namespace game::orvalo
