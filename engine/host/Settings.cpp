/*
 * Holds a JSON tree of settings that starts as a copy of the defaults and changes only through
 * merge(). Single values, KEY=VALUE texts and files are each turned into an overrides object,
 * which is laid over a copy of the tree, checked for keys and kinds against the defaults and for
 * numbers against the registered limits, and only then put in place of the old tree. Reads walk a
 * dotted key through the current tree.
 */
#include "engine/host/Settings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// What a value is, in words for messages; all numbers are one kind.
std::string kindOf(const json& v) {
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// The library gives integers and fractions different types, so numbers are compared by
// is_number(): a default of 30 accepts 29.97.
bool sameKind(const json& shape, const json& value) {
    if (shape.is_null()) return true;
    if (shape.is_number()) return value.is_number();
    return shape.type() == value.type();
}

// A value for a message: text that is not UTF-8 (a --set from any bytes) is shown, never thrown.
std::string shown(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

bool inRange(const json& v, const Settings::Range& r) {
    if (!v.is_number()) return true;  // the kind was checked by the merge
    double d = v.get<double>();
    // Both ends pass. With whole set, 1.5 is refused because floor gives 1, while 2.0 passes.
    return d >= r.min && d <= r.max && (!r.whole || std::floor(d) == d);
}

std::string joinKey(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "." + name;
}

}  // namespace

Settings::Settings(json defaults) : defaults_(std::move(defaults)) {
    if (!defaults_.is_object()) throw Error("", "the default settings are not a JSON object");
    // defaults_ stays as it is from here on, as the shape that overrides are checked against; only
    // tree_ takes them.
    tree_ = defaults_;
}

json Settings::readJsonFile(const std::filesystem::path& file) {
    std::error_code ec;
    // On some systems a folder opens as a stream and fails only on reading. The error_code
    // overload keeps a failed query from throwing, so that a missing file reaches the message
    // below.
    if (std::filesystem::is_directory(file, ec)) throw Error("", "the settings file " + file.string() + " is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("", "cannot read the settings file " + file.string());
    // Read before parsing, so that a read error is told as one (a device, an unreadable file).
    std::string text;
    char piece[65536];
    // The last read usually comes up short and fails, yet gcount() still tells how many bytes
    // arrived. A file of 70000 bytes comes as 65536 and then 4464.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, size_t(in.gcount()));
        // Checked after each piece, so that an endless source stops soon after the limit instead
        // of filling memory.
        if (text.size() > kMaxFileBytes) throw Error("", "the settings file " + file.string() + " is too large");
    }
    if (in.bad()) throw Error("", "cannot read the settings file " + file.string());
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // a parse error, or a number too large for a double
        throw Error("", "the settings file " + file.string() + " is not valid JSON: " + e.what());
    }
}

Settings Settings::fromFile(const std::filesystem::path& defaults) { return Settings(readJsonFile(defaults)); }

void Settings::mergeFile(const std::filesystem::path& file) {
    json overrides = readJsonFile(file);
    if (!overrides.is_object()) throw Error("", "the settings file " + file.string() + " is not a JSON object");
    merge(overrides);
}

void Settings::merge(const json& overrides) {
    if (!overrides.is_object()) throw Error("", "settings overrides must be a JSON object");
    json merged = tree_;  // all or nothing
    mergeInto(merged, defaults_, overrides, "");
    // The limits run over the merged copy, so a throw here or in mergeInto() leaves tree_
    // untouched.
    for (const auto& [key, range] : limits_) checkLimit(merged, key, range);
    tree_ = std::move(merged);
}

void Settings::limit(const std::string& key, Range range) {
    if (!find(defaults_, key)) throw Error(key, "unknown setting '" + key + "'");
    checkLimit(tree_, key, range);
    // Stored only once the current value has passed; a second limit on the same key replaces the
    // first.
    limits_[key] = range;
}

void Settings::checkLimit(const json& tree, const std::string& key, const Range& range) const {
    const json* value = find(tree, key);
    if (!value) return;
    // An empty array passes, as there is no item to refuse.
    bool ok = value->is_array() ? std::all_of(value->begin(), value->end(), [&](const json& v) { return inRange(v, range); })
                                : inRange(*value, range);
    if (ok) return;
    throw Error(key, "setting '" + key + "' must be " + (value->is_array() ? "a list of " : "") +
                         (range.whole ? "whole numbers" : "numbers") + " from " + numberText(range.min) + " to " +
                         numberText(range.max) + ", not " + shown(*value));
}

// Walks target, shape and value down together. Only objects are merged name by name: an array
// replaces the old one whole, and a null default takes any value as it is, objects included. Array
// items are compared with the default's first item, so an empty default array sets no kind for
// them.
void Settings::mergeInto(json& target, const json& shape, const json& value, const std::string& key) {
    if (!sameKind(shape, value))
        throw Error(key, "setting '" + key + "' must be " + kindOf(shape) + ", not " + kindOf(value) + " (" +
                             shown(value) + ")");
    if (shape.is_array() && !shape.empty()) {
        for (const json& item : value)
            if (!sameKind(shape.front(), item))
                throw Error(key, "setting '" + key + "' must hold only items like " + shown(shape.front()) +
                                     ", not " + shown(item));
    }
    if (!shape.is_object()) {
        target = value;
        return;
    }
    for (auto& [name, item] : value.items()) {
        std::string itemKey = joinKey(key, name);
        // Must come before shape[name], since operator[] on a const object needs the key to exist.
        if (!shape.contains(name)) throw Error(itemKey, "unknown setting '" + itemKey + "'");
        mergeInto(target[name], shape[name], item, itemKey);
    }
}

const json* Settings::find(const json& root, std::string_view key) const {
    const json* node = &root;
    std::string_view rest = key;
    while (true) {
        size_t dot = rest.find('.');
        std::string name(rest.substr(0, dot));
        // An empty name ends the search, so "", "a..b" and "a." are all not found.
        if (name.empty() || !node->is_object() || !node->contains(name)) return nullptr;
        node = &(*node)[name];
        if (dot == std::string_view::npos) return node;
        rest.remove_prefix(dot + 1);
    }
}

void Settings::set(std::string_view key, const json& value) {
    std::string path(key);
    // Looked up in the defaults, not the tree: a key inside an optional setting whose default is
    // null is refused, and such a setting is given as a whole.
    if (!find(defaults_, key)) throw Error(path, "unknown setting '" + path + "'");
    // Wrap the value in objects along the path so that one merge checks it as a config file is checked.
    json wrapped = value;
    // Works from the last name outwards. For "device.language" the first turn takes positions 7 to
    // 15 and makes {"language": value}, the second takes 0 to 6 and puts that under "device"; then
    // no dot is left and end becomes npos.
    for (size_t end = path.size(); end != std::string::npos;) {
        size_t dot = end == 0 ? std::string::npos : path.rfind('.', end - 1);
        size_t begin = dot == std::string::npos ? 0 : dot + 1;
        json level = json::object();
        level[path.substr(begin, end - begin)] = std::move(wrapped);
        wrapped = std::move(level);
        end = dot;
    }
    merge(wrapped);
}

void Settings::assign(std::string_view assignment) {
    // Only the first '=' divides, so the value may hold more of them.
    size_t eq = assignment.find('=');
    if (eq == std::string_view::npos)
        throw Error(std::string(assignment), "--set needs KEY=VALUE, got '" + std::string(assignment) + "'");
    std::string_view text = assignment.substr(eq + 1);
    // With exceptions off, a failed parse gives a discarded value. So 30 becomes a number, "30" in
    // quotes a string, and a bare en, or nothing at all, falls back to the text itself.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) value = std::string(text);
    set(assignment.substr(0, eq), value);
}

bool Settings::has(std::string_view key) const { return find(tree_, key) != nullptr; }

// The reference points into tree_, which a successful merge replaces, so it must not be kept
// across merge(), set() or assign().
const json& Settings::at(std::string_view key) const {
    const json* found = find(tree_, key);
    if (!found) throw Error(std::string(key), "unknown setting '" + std::string(key) + "'");
    return *found;
}

}  // namespace engine
