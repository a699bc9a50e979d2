#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Container.h"
#include "game/orvalo/LoadThumb.h"

namespace engine {
class Bitmap;
class Library;
}  // namespace engine

namespace game::orvalo {

// One icon of the banner strip: the game it leads to (fixed at creation) and a picture holder
// showing the hand cursor, with a placeholder tile beneath until the icon has loaded. A
// pointer-up on it runs the click operation with its game.
class Frame1 : public engine::Container {
public:
    using Click = std::function<void(Frame1&)>;

    // `game` is one entry of the banner data's games; the icon is loaded from `iconUrl` at `size`.
    Frame1(const nlohmann::json& game, std::optional<std::string> deviceId, int masterId, double size,
           const engine::Library* library);

    // Starts the icon's download (once the frame is owned by a shared pointer).
    void loadIcon(const std::string& iconUrl);
    void setClick(Click click) { click_ = std::move(click); }
    // Tells the frame its picture arrived; the client's icon update follows.
    void pictureArrived(const std::shared_ptr<engine::Bitmap>& picture);

    const std::string& game_id() const { return gameId_; }
    const std::string& campaign_id() const { return campaignId_; }
    const std::optional<std::string>& device_id() const { return deviceId_; }
    const std::string& market() const { return market_; }
    int master_id() const { return masterId_; }
    double size() const { return size_; }
    // Shows the frame (placeholder and picture) at size x size.
    void setSize(double size);
    // The game entry the frame was made from.
    const nlohmann::json& game() const { return game_; }
    bool loaded() const { return thumb_.picture() != nullptr; }
    const std::shared_ptr<engine::Container>& holder() const { return holder_; }

private:
    void fit(engine::DisplayObject& part) const;

    nlohmann::json game_;
    std::string gameId_;
    std::string campaignId_;
    std::optional<std::string> deviceId_;
    std::string market_;
    int masterId_ = 0;
    double size_ = 0;
    std::shared_ptr<engine::Container> holder_;
    std::shared_ptr<engine::DisplayObject> placeholder_;
    LoadThumb thumb_;
    Click click_;
};

}  // namespace game::orvalo
