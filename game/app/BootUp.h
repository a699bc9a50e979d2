#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Container.h"

namespace game {

// The start-up consent gate, a child of the root scene: it waits for the advertising identifier,
// starts the consent loader, and when the popups end publishes the consent values with
// "CONSENT_ACQUIRE" and `isInit`. The views below read the stored consent values at every call.
class BootUp : public engine::Container {
    struct Token;

public:
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    static constexpr int STAGE_WIDTH = 1280;
    static constexpr int STAGE_HEIGHT = 768;

    // The single gate of the game context, made on the first call.
    static std::shared_ptr<BootUp> init();
    // The gate; throws std::logic_error "Call init method first" before init.
    static BootUp& instance();
    // Whether init has made the gate (in this game context).
    static bool exists();

    // Only init can make a gate: any other construction throws "Instantiate with init() first".
    explicit BootUp(const Token* token = nullptr);
    ~BootUp() override;

    bool isInit() const { return isInit_; }
    // Interest-based advertising allowed: true until the popups first close, then "int_iba" == 1.
    bool isIBA() const;
    bool isCoppa() const;
    bool isCoppaEU() const;
    // The advertising identifier; none where the device has none, and for a child when the
    // settings ask for child safety.
    std::optional<std::string> advertiserId() const;
    // "str_content_rating", or "" when it is unset.
    std::string getContentRating() const;

    // Puts a settings control (BtnConfigMc) into the host clip.
    void addConfigBtn(engine::Container& host);

    // Called by the consent loader when the consent server's script has arrived.
    void hndSeverStringLoaded();
    // Called when a script ends the popups ("goto=game"), and at start when consent is stored.
    void hndFormsClosed();

private:
    void onIdfaReceived(engine::Event&);
    void onTick(engine::Event&);
    void initRoot();
    void writeLogBlock() const;
    bool childSafeUnknownAge() const;

    bool isInit_ = false;
    bool IBA_ = true;
    std::optional<std::string> advertiserId_;
    bool trackingEnabled_ = false;  // AdId's flag: true means tracking is *limited*
    bool bootUpStarted_ = true;
    bool idReceived_ = false;
    int waitTicks_ = 0;
};

}  // namespace game
