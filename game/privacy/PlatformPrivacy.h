#pragma once

#include <string>

namespace game::privacy {

// The platform facts that the consent server is told: the system code (the first three letters
// of the platform's version) and the application identifier.
class PlatformPrivacy {
public:
    PlatformPrivacy();

    bool mobile() const { return mobile_; }
    const std::string& platformOS() const { return platformOS_; }
    const std::string& applicationID() const { return applicationID_; }

private:
    std::string platformOS_;
    std::string applicationID_ = "none";
    bool mobile_ = true;
    bool runtimeFound_ = false;
};

}  // namespace game::privacy
