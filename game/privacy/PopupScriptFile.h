#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Container;
class Library;
class Services;
}  // namespace engine

namespace game::privacy {

class CtrlEU;

// For test runs before the consent loader exists: with the setting "privacy.popupScriptFile" set,
// start-up shows the popups of that script file instead of passing the consent gate at once. It
// places the controller as the loader does (over the root scene, at the stage centre) and ends
// the gate when a script says "goto=game", or at once when the stored values show an answer.
class PopupScriptFile {
public:
    struct Config {
        std::string path;                        // "" leaves the gate as it is
        const engine::Library* library = nullptr;
        engine::Services* services = nullptr;
        std::string consentBaseUrl;
        bool alwaysAskAge = false;               // start without the stored values
    };

    void configure(Config config) { config_ = std::move(config); }
    bool wanted() const { return !config_.path.empty(); }
    // Shows the popups over `root`; `closed` runs each time the popups end.
    void start(engine::Container& root, std::function<void()> closed);
    const std::shared_ptr<CtrlEU>& controller() const { return controller_; }

    static constexpr double POPUP_SIZE = 1.19;

private:
    Config config_;
    std::shared_ptr<CtrlEU> controller_;
};

}  // namespace game::privacy
