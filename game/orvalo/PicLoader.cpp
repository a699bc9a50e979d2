/*
 * Fills bitmaps with pictures from the nearest source that has them. replaceBmd() places a picture
 * in memory at once; otherwise the bitmap waits under its URL while the disk is tried and, failing
 * that, a queue entry is made. tick() starts and repeats the downloads, and downloaded() decodes
 * and saves what comes back. Disk and network both end in arrived(), which keeps the picture and
 * fills the bitmaps waiting for it. When the attempts run out only the queue entry goes: the
 * bitmaps keep waiting, and a later request for the same URL queues it anew.
 */
#include "game/orvalo/PicLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/Raster.h"
#include "engine/display/Shape.h"
#include "engine/library/Library.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/utils/BoundedPicture.h"

namespace game::orvalo {

namespace {

// The built-in pictures and the library symbols they are drawn from.
const std::map<std::string, std::string>& builtIns() {
    static const std::map<std::string, std::string> symbols{
        {"frame_default_150", "DsIntrsFrame150"},     {"frame_default_177", "DsIntrsFrame177"},
        {"close_default_150", "DsIntrsBtnClose150"}, {"close_default_177", "DsIntrsBtnClose177"},
        {"ads_default", "DsIntrsADS"}};
    return symbols;
}

bool isWebAddress(const std::string& name) { return name.starts_with("http://") || name.starts_with("https://"); }

// A raster may be marked transparent and still have only opaque pixels, so the top byte (alpha) of
// each is tested until one is below 0xFF.
bool hasTransparency(const engine::Raster& picture) {
    if (!picture.transparent()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.getPixel32(x, y) >> 24) != 0xFF) return true;
    return false;
}

}  // namespace

PicLoader::PicLoader(bool externalWrite, const engine::Library* library)
    : library_(library), place_(FOLDER, externalWrite), ticker_(std::make_shared<engine::Shape>()) {
    tickListener_ = ticker_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { tick(); });
}

// The tick listener and the answers of running requests both hold `this`, so both are cut off
// before the members go.
PicLoader::~PicLoader() {
    ticker_->removeEventListener(engine::Event::ENTER_FRAME, tickListener_);
    for (auto& [url, request] : inFlight_) request->close();
}

bool PicLoader::isBuiltIn(const std::string& name) { return builtIns().contains(name); }

// With the slashes replaced, the name holds no folders and the file lies directly in the cache
// folder: "pics/a.png" becomes "pics#a$png".
std::string PicLoader::cacheName(const std::string& url) {
    std::string name = url;
    for (char& c : name) {
        if (c == ':') c = '@';
        else if (c == '/') c = '#';
        else if (c == '.') c = '$';
    }
    return name;
}

std::shared_ptr<engine::Raster> PicLoader::picture(const std::string& name) {
    if (auto it = memory_.find(name); it != memory_.end()) return it->second;
    auto symbol = builtIns().find(name);
    if (symbol == builtIns().end() || !library_) return nullptr;
    auto art = library_->create(symbol->second);
    engine::Rectangle bounds = art->getBounds(art.get());
    if (bounds.width <= 0 || bounds.height <= 0) return nullptr;
    // Rounded up so that a fractional edge is not cut off: a width of 149.2 gives 150 pixels.
    auto raster = std::make_shared<engine::Raster>(int(std::ceil(bounds.width)), int(std::ceil(bounds.height)), true, 0x00000000);
    // Symbols may be drawn around their own origin: with bounds.x at -75 the art is moved 75 to
    // the right, so its left edge falls on pixel 0.
    raster->draw(*art, engine::Matrix::translation(-bounds.x, -bounds.y));
    memory_[name] = raster;
    return raster;
}

// The size is reached by scaling, the pixels stay as they are: a picture 177 wide asked for at 150
// gets a scale of about 0.85, and a negative size gives 1.
void PicLoader::put(engine::Bitmap& slot, const std::shared_ptr<engine::Raster>& picture, double width, double height) {
    slot.setRaster(picture);
    slot.setScaleX(width < 0 || picture->width() <= 0 ? 1 : width / picture->width());
    slot.setScaleY(height < 0 || picture->height() <= 0 ? 1 : height / picture->height());
}

// Takes the slot off the waiting lists and clears out bitmaps that no longer exist. The download
// itself goes on, and its picture still reaches memory.
void PicLoader::forgetSlot(const engine::Bitmap* slot) {
    for (auto& [url, slots] : waiting_)
        std::erase_if(slots, [slot](const Waiting& w) { return w.slot.expired() || w.slot.lock().get() == slot; });
}

void PicLoader::replaceBmd(const std::shared_ptr<engine::Bitmap>& slot, double width, double height, const std::string& name,
                           Placed placed) {
    if (name.empty() || !slot) return;
    // Done before the memory lookup: otherwise an earlier, slower picture could arrive later and
    // replace the one placed now.
    forgetSlot(slot.get());
    if (auto known = picture(name)) {
        put(*slot, known, width, height);
        if (placed) placed();
        return;
    }
    if (!isWebAddress(name)) {
        OrValo::log("[PicLoader] not a built-in picture nor a web address, left empty: " + name);
        return;
    }
    waiting_[name].push_back({slot, width, height, std::move(placed)});
    // The slot must be on the list before the disk is read, since readDisk() fills the waiting
    // slots through arrived() right away. The queued() test keeps a single entry for each URL,
    // however many slots wait for it.
    if (!queued(name) && !readDisk(name)) queue_.push_back({name});
}

bool PicLoader::queued(const std::string& url) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.url == url; });
}

bool PicLoader::readDisk(const std::string& url) {
    std::shared_ptr<engine::Raster> cached = place_.loadPicture(cacheName(url));
    if (!cached) return false;
    arrived(url, std::move(cached));
    return true;
}

void PicLoader::tick() {
    // Walked from the back, so that erasing an entry does not make the loop skip another.
    for (size_t i = queue_.size(); i-- > 0;) {
        if (i >= queue_.size()) continue;
        Entry& entry = queue_[i];
        if (entry.loaded) {
            queue_.erase(queue_.begin() + long(i));
            continue;
        }
        // A new entry has timer 0, so the first tick sends it. Repeats follow after 60, 120, 180
        // and 240 ticks; 300 ticks after the fifth attempt the entry is given up, 900 ticks after
        // the first.
        if (--entry.timer > 0) continue;
        if (++entry.attempts > LOADER_MAX_TRY) {
            if (auto it = inFlight_.find(entry.url); it != inFlight_.end()) {
                it->second->close();
                inFlight_.erase(it);
            }
            queue_.erase(queue_.begin() + long(i));
            continue;
        }
        entry.timer = entry.attempts * LOADER_DELAY;
        download(entry.url);
    }
}

void PicLoader::download(const std::string& url) {
    if (!Platform::installed()) return;
    // A repeat closes the request still running for this URL, so at most one is open for it.
    // Without a platform nothing is sent, though the attempt still counts.
    if (auto it = inFlight_.find(url); it != inFlight_.end()) it->second->close();
    inFlight_[url] = Platform::services().http().get(url, [this, url](const engine::HttpResponse& r) { downloaded(url, r); });
}

void PicLoader::downloaded(const std::string& url, const engine::HttpResponse& response) {
    inFlight_.erase(url);
    // A failed request and a body that does not decode are treated alike: nothing is saved and the
    // queue entry stays.
    std::shared_ptr<engine::Raster> decoded = response.ok ? BoundedPicture::decode(response.body) : nullptr;
    if (!decoded) {
        OrValo::debug(std::string(NETWORK_ERROR) + "\t" + url);
        return;  // the queue tries again
    }
    // JPEG at the highest quality, as the cache is read by the publisher's other games too; a
    // picture with clear parts (a frame's window) keeps them as PNG.
    place_.saveBytes(cacheName(url), hasTransparency(*decoded) ? engine::PictureCodec::encodePng(*decoded)
                                                               : engine::PictureCodec::encodeJpeg(*decoded, 100));
    arrived(url, std::move(decoded));
    for (auto& entry : queue_)
        if (entry.url == url) entry.loaded = true;
}

void PicLoader::arrived(const std::string& url, std::shared_ptr<engine::Raster> picture) {
    memory_[url] = picture;
    auto it = waiting_.find(url);
    if (it == waiting_.end()) return;
    // The list is moved out and the picture put in memory before any callback runs, because
    // `placed` may call replaceBmd() and change waiting_. Such a call for the same URL is then
    // served from memory.
    std::vector<Waiting> slots = std::move(it->second);
    waiting_.erase(it);
    for (auto& w : slots) {
        auto slot = w.slot.lock();
        // Slots are held weakly; a bitmap that is gone is passed over together with its callback.
        if (!slot) continue;
        put(*slot, picture, w.width, w.height);
        if (w.placed) w.placed();
    }
}

}  // namespace game::orvalo
