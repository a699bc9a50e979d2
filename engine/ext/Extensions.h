#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The native extensions of this platform, one per interface (advertising id, adverts, rater,
// the publisher's plugin...). The executable provides them; on this machine they are the
// simulated twins driven by the settings' `device` profile. A missing one is simply absent, as
// on a device without that extension: `find` answers nullptr.
class Extensions {
public:
    template <class Interface>
    void provide(std::shared_ptr<Interface> extension) {
        byInterface_[std::type_index(typeid(Interface))] = std::move(extension);
    }

    template <class Interface>
    Interface* find() const {
        auto it = byInterface_.find(std::type_index(typeid(Interface)));
        return it == byInterface_.end() ? nullptr : static_cast<Interface*>(it->second.get());
    }

    void clear() { byInterface_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> byInterface_;
};

}  // namespace engine
