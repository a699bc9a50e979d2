#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The run's settings: a JSON tree whose shape is fixed by the defaults (assets/settings.json).
// Overrides may only name keys the defaults have and give values of the same kind; a default of
// null is an optional setting that takes any value. Keys are dotted paths ("device.language").
class Settings {
public:
    // A setting that cannot be used, naming its key.
    class Error : public std::runtime_error {
    public:
        Error(std::string key, const std::string& message)
            : std::runtime_error(message), key_(std::move(key)) {}
        const std::string& key() const { return key_; }

    private:
        std::string key_;
    };

    // The numbers a setting may take, both ends included; for an array, each item's.
    struct Range {
        double min;
        double max;
        bool whole = false;  // whole numbers only
    };

    // Limits to the files the settings are read from; settings are a few hundred bytes.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    explicit Settings(nlohmann::json defaults);
    // The defaults from a JSON file.
    static Settings fromFile(const std::filesystem::path& defaults);

    // Merges a JSON object over the settings, key by key (a --config file).
    void merge(const nlohmann::json& overrides);
    void mergeFile(const std::filesystem::path& file);
    // "KEY=VALUE" (a --set option): VALUE is read as JSON when it parses, else as a string.
    void assign(std::string_view assignment);
    void set(std::string_view key, const nlohmann::json& value);

    // From now on every merge refuses a number of `key` outside `range`; the current value is
    // checked at once. Null (an optional setting left out) is always allowed.
    void limit(const std::string& key, Range range);

    bool has(std::string_view key) const;
    const nlohmann::json& at(std::string_view key) const;
    template <class T>
    T get(std::string_view key) const {
        const nlohmann::json& value = at(key);
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception&) {
            throw Error(std::string(key), "setting '" + std::string(key) + "' has the wrong type: " +
                                            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    const nlohmann::json& tree() const { return tree_; }

private:
    static nlohmann::json readJsonFile(const std::filesystem::path& file);
    // Merges `value` into `target` (whose default is `shape`), checking keys and kinds.
    void mergeInto(nlohmann::json& target, const nlohmann::json& shape, const nlohmann::json& value,
                   const std::string& key);
    const nlohmann::json* find(const nlohmann::json& root, std::string_view key) const;
    void checkLimit(const nlohmann::json& tree, const std::string& key, const Range& range) const;

    nlohmann::json defaults_;
    nlohmann::json tree_;
    std::map<std::string, Range> limits_;
};

}  // namespace engine
