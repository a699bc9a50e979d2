/*
 * Fetches a picture over HTTP, decodes it, scales it to its slot and hangs it in a holder. One
 * object follows one download at a time: a new load closes the request before it and takes over
 * the target fields that the answer will use.
 */
#include "game/orvalo/LoadThumb.h"

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/services/Services.h"
#include "game/app/Platform.h"
#include "game/orvalo/Frame1.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/utils/BoundedPicture.h"

namespace game::orvalo {

LoadThumb::~LoadThumb() {
    if (request_) request_->close();
}

void LoadThumb::load(const std::string& url, engine::Container& holder, bool background, bool horizontal, double size,
                     Frame1* frame) {
    url_ = url;
    // Held weakly, so a load does not keep the holder alive. The holder must already be owned by a
    // shared_ptr, or shared_from_this throws.
    holder_ = std::static_pointer_cast<engine::Container>(holder.shared_from_this());
    background_ = background;
    horizontal_ = horizontal;
    size_ = size;
    frame_ = frame;
    if (request_) request_->close();
    if (!Platform::installed()) return;
    // The token expires with this object, so a late answer does not touch freed memory.
    std::weak_ptr<char> token = alive_;
    request_ = Platform::services().http().get(url, [this, token](const engine::HttpResponse& response) {
        if (!token.expired()) arrived(response.ok, response.body, response.error);
    });
}

void LoadThumb::arrived(bool ok, const std::string& body, const std::string& error) {
    if (!ok) {
        OrValo::log("Error: " + (error.empty() ? std::string("the picture did not load") : error) + ": " + url_);
        return;
    }
    std::shared_ptr<engine::Raster> raster = BoundedPicture::decode(body);
    if (!raster || raster->width() <= 0 || raster->height() <= 0) {
        OrValo::log("Error: the picture is not a PNG or JPEG that can be shown: " + url_);
        return;
    }
    picture_ = std::make_shared<engine::Bitmap>(raster, true);
    double width = size_, height = size_;
    if (background_) {
        width = horizontal_ ? BACKGROUND_LONG : BACKGROUND_SHORT;
        height = horizontal_ ? BACKGROUND_SHORT : BACKGROUND_LONG;
    }
    // The axes scale separately, so proportions may change: a 256 x 384 icon at 192 gets 0.75 and
    // 0.5.
    picture_->setScaleX(width / raster->width());
    picture_->setScaleY(height / raster->height());
    if (auto holder = holder_.lock()) holder->addChild(picture_);
    if (frame_) frame_->pictureArrived(picture_);
}

}  // namespace game::orvalo
