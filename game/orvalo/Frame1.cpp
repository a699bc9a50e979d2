/*
 * Builds one clickable game icon and keeps it at a square size while its picture loads. The
 * constructor copies the game's fields and puts up the placeholder, loadIcon() attaches the holder
 * and starts the loader, and pictureArrived() fits the picture and passes the news on to the
 * client.
 */
#include "game/orvalo/Frame1.h"

#include "engine/display/Bitmap.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/utils/Ids.h"

namespace game::orvalo {

namespace {

std::string text(const nlohmann::json& game, const char* key) {
    return Ids::asReceived(Ids::field(game, key)).value_or("");
}

}  // namespace

Frame1::Frame1(const nlohmann::json& game, std::optional<std::string> deviceId, int masterId, double size,
               const engine::Library* library)
    : game_(game),
      gameId_(text(game, "game_id")),
      campaignId_(text(game, "campaign_id")),
      deviceId_(std::move(deviceId)),
      market_(Ids::field(game, "market_url").is_string() ? Ids::field(game, "market_url").get<std::string>() : ""),
      masterId_(masterId),
      size_(size),
      holder_(std::make_shared<engine::Container>()) {
    setName("frame_" + campaignId_ + "_" + gameId_);
    holder_->setButtonMode(true);
    holder_->setMouseChildren(false);
    if (library && library->has("OrvaloThumbSkeleton")) placeholder_ = library->create("OrvaloThumbSkeleton");
    if (placeholder_) {
        placeholder_->setName("skeleton");
        holder_->addChild(placeholder_);
    }
    // click_ is looked up at each press, so setClick() may come after construction, and a frame
    // without one ignores the pointer.
    addEventListener(engine::PointerEvent::MOUSE_UP, [this](engine::Event&) {
        if (click_) click_(*this);
    });
}

void Frame1::loadIcon(const std::string& iconUrl) {
    addChild(holder_);
    setSize(size_);
    thumb_.load(iconUrl, *holder_, false, false, size_ > 0 ? size_ : 140, this);
}

void Frame1::fit(engine::DisplayObject& part) const {
    if (size_ <= 0) return;
    // Back to scale 1 first, so that width and height are the unscaled ones: a picture 70 wide at
    // size 140 then gets scale 2, however often this runs.
    part.setScale(1);
    double w = part.width(), h = part.height();
    if (w > 0) part.setScaleX(size_ / w);
    if (h > 0) part.setScaleY(size_ / h);
}

void Frame1::setSize(double size) {
    size_ = size;
    if (placeholder_) fit(*placeholder_);
    if (auto picture = thumb_.picture()) fit(*picture);
}

void Frame1::pictureArrived(const std::shared_ptr<engine::Bitmap>& picture) {
    fit(*picture);
    if (placeholder_) placeholder_->setVisible(false);
    OrValo::iconLoadedUpdBanner(*this);
}

}  // namespace game::orvalo
