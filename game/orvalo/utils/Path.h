#pragma once

#include <optional>
#include <string>

namespace game::orvalo {

// The promotion service's addresses under its base URL (ending in "/"): the API prefix
// base + "index.php?r=" + route, and pictures under base + "images/uploads/". Values put into
// an address are percent-encoded, so that an id or a text from the service cannot add or change
// parameters; the service decodes them as usual.
class Path {
public:
    explicit Path(std::string baseUrl = {}) : base_(std::move(baseUrl)) {}

    const std::string& base() const { return base_; }
    std::string api(const std::string& route) const { return base_ + "index.php?r=" + route; }
    std::string upload(const std::string& id) const { return base_ + "images/uploads/" + encode(id); }

    // "&" + name + "=" + the encoded value, or "null" when there is none.
    static std::string param(const std::string& name, const std::optional<std::string>& value);
    // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string encode(const std::string& value);

private:
    std::string base_;
};

}  // namespace game::orvalo
