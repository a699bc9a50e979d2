#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "game/orvalo/utils/CachePlace.h"

namespace engine {
class Bitmap;
class HttpRequest;
class Library;
class Raster;
class Shape;
struct HttpResponse;
}  // namespace engine

namespace game::orvalo {

// The interstitial's pictures, by built-in name or URL: the five built-in pictures (drawn from
// the library's symbols when first asked for), then memory, then the disk cache in
// "orvalo/interstitialAds/images", then the network, retried on a growing wait. A picture is put
// into a slot (a bitmap) now or when it becomes available, at the size the slot asked for.
class PicLoader {
public:
    static constexpr const char* FOLDER = "orvalo/interstitialAds/images";
    static constexpr int LOADER_DELAY = 2 * 30;  // ticks; the wait after attempt n is n times this
    static constexpr int LOADER_MAX_TRY = 5;
    static constexpr const char* NETWORK_ERROR = "!!!ERROR [PicLoader] NO_INTERNET_CONNECTION\tOR\tWRONG_URL";

    // Told when a picture was put into the slot that asked for it.
    using Placed = std::function<void()>;

    // `externalWrite`: the interstitial cache's answer of where its folder lives. Without a
    // library the built-in pictures stay empty (tests of the data).
    PicLoader(bool externalWrite, const engine::Library* library);
    ~PicLoader();
    PicLoader(const PicLoader&) = delete;
    PicLoader& operator=(const PicLoader&) = delete;

    // Puts the picture `name` into `slot` at width x height (-1 on an axis: the picture's own
    // size there), at once when it is known, else when it arrives. A slot waits for the picture
    // it was given last. An empty name does nothing.
    void replaceBmd(const std::shared_ptr<engine::Bitmap>& slot, double width, double height, const std::string& name,
                    Placed placed = {});
    // The picture in memory (a built-in one is drawn on first need), or null.
    std::shared_ptr<engine::Raster> picture(const std::string& name);
    bool inMemory(const std::string& name) const { return memory_.contains(name); }
    static bool isBuiltIn(const std::string& name);

    // One frame tick of the download queue.
    void tick();
    size_t queued() const { return queue_.size(); }
    const CachePlace& place() const { return place_; }
    // The cache file of a URL: ":" "/" "." become "@" "#" "$".
    static std::string cacheName(const std::string& url);

private:
    struct Waiting {
        std::weak_ptr<engine::Bitmap> slot;
        double width, height;
        Placed placed;
    };
    struct Entry {
        std::string url;
        bool loaded = false;
        int timer = 0;
        int attempts = 0;
    };

    static void put(engine::Bitmap& slot, const std::shared_ptr<engine::Raster>& picture, double width, double height);
    void forgetSlot(const engine::Bitmap* slot);
    bool readDisk(const std::string& url);
    bool queued(const std::string& url) const;
    void download(const std::string& url);
    void downloaded(const std::string& url, const engine::HttpResponse& response);
    void arrived(const std::string& url, std::shared_ptr<engine::Raster> picture);

    const engine::Library* library_;
    CachePlace place_;
    std::map<std::string, std::shared_ptr<engine::Raster>> memory_;
    std::map<std::string, std::vector<Waiting>> waiting_;
    std::vector<Entry> queue_;
    std::map<std::string, std::shared_ptr<engine::HttpRequest>> inFlight_;
    std::shared_ptr<engine::Shape> ticker_;  // its enterFrame runs the queue
    engine::ListenerId tickListener_ = 0;
};

}  // namespace game::orvalo
