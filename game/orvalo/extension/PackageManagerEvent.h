#pragma once

#include <optional>
#include <string>

#include "engine/events/Event.h"

namespace game::orvalo::extension {

// Another application package was removed from the device, as the publisher's plugin reports it.
class PackageManagerEvent : public engine::Event {
public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";
    static constexpr const char* TAG = "PackageManagerEvent";

    explicit PackageManagerEvent(std::string type, std::optional<std::string> packageName = std::nullopt)
        : Event(std::move(type)), packageName(std::move(packageName)) {}

    // A fresh event with the same type and package name.
    PackageManagerEvent clone() const { return PackageManagerEvent(type(), packageName); }
    std::string toString() const { return std::string("[") + TAG + " type=\"" + type() + "\" packageName=\"" + packageName.value_or("") + "\"]"; }

    std::optional<std::string> packageName;
};

}  // namespace game::orvalo::extension
