/*
 * Turns a loosely typed JSON template into numbers, words and picture lists, and works out from
 * them where the advert's parts go. Reading starts from an object full of defaults and overwrites
 * a field when its key holds something usable, collecting remarks in the problems list on the way.
 * The position and size methods then compute from those fields alone, on each call. The picture
 * and creative choosers take the screen ratio as a whole number, such as 177, and look for the
 * smallest distance to it.
 */
#include "game/orvalo/InterstitialTemplate.h"

#include <cmath>
#include <cstdlib>

#include "game/orvalo/utils/Ids.h"

namespace game::orvalo {

using nlohmann::json;

namespace {

constexpr int NEVER_NEAR = 1000;

// std::to_string writes six decimals, so 80 comes as "80.000000"; cutting the zeros leaves "80."
// and then "80", while 2.5 stays "2.5".
std::string shortest(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Reads one numeric key; a missing or unusable value keeps the default and is noted.
void readNumber(const json& t, const char* key, double& into, std::vector<std::string>& problems) {
    const json& value = Ids::field(t, key);
    if (value.is_null()) {
        problems.push_back(std::string("missing ") + key);
        return;
    }
    auto n = InterstitialTemplate::number(value);
    if (!n) {
        problems.push_back(std::string(key) + " is not a number");
        return;
    }
    into = *n;
}

// An alignment that is not a string leaves the field empty, which creativePosition treats as left
// or top.
void readText(const json& t, const char* key, std::string& into, std::vector<std::string>& problems) {
    const json& value = Ids::field(t, key);
    if (value.is_string())
        into = value.get<std::string>();
    else
        problems.push_back(std::string(value.is_null() ? "missing " : "unusable ") + key);
}

// A frame size must be a positive share of the design space.
void checkFill(double& fill, const char* key, std::vector<std::string>& problems) {
    // Zero and negative sizes are replaced; there is no upper limit, so a fill of 120 stays.
    if (fill > 0) return;
    problems.push_back(std::string(key) + " " + shortest(fill) + " is not a size, " + shortest(InterstitialTemplate::DEFAULT_FILL) + " used");
    fill = InterstitialTemplate::DEFAULT_FILL;
}

}  // namespace

std::optional<double> InterstitialTemplate::number(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12.5" is accepted, "12px" is not, and neither are "inf"
    // and "nan", which strtod would take.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

InterstitialTemplate InterstitialTemplate::read(const json& t) {
    InterstitialTemplate r;
    if (!t.is_object()) {
        r.problems.push_back("no frame_template, defaults used");
        return r;
    }
    readNumber(t, "fill_width", r.fillWidth, r.problems);
    readNumber(t, "fill_height", r.fillHeight, r.problems);
    checkFill(r.fillWidth, "fill_width", r.problems);
    checkFill(r.fillHeight, "fill_height", r.problems);
    readNumber(t, "x_offset", r.xOffset, r.problems);
    readNumber(t, "y_offset", r.yOffset, r.problems);
    readText(t, "x_align", r.xAlign, r.problems);
    readText(t, "y_align", r.yAlign, r.problems);
    double color = 0;
    readNumber(t, "bg_color", color, r.problems);
    // The range is checked before the cast, because converting a double that does not fit to
    // uint32_t is undefined. A colour outside 0 to 0xFFFFFF becomes black without a remark.
    r.bgColor = color >= 0 && color <= 0xFFFFFF ? uint32_t(color) : 0;
    readNumber(t, "bg_alpha", r.bgAlpha, r.problems);
    readNumber(t, "btn_close_x", r.btnCloseX, r.problems);
    readNumber(t, "btn_close_y", r.btnCloseY, r.problems);
    // This key is optional: when it is missing or unusable the 0 stays and no problem is noted.
    if (auto scale = number(Ids::field(t, "btn_close_scale"))) r.btnCloseScale = *scale;
    if (r.btnCloseScale < 0) {
        r.problems.push_back("btn_close_scale " + shortest(r.btnCloseScale) + " is not a size, the picture's own used");
        r.btnCloseScale = 0;
    }
    // A non-empty list replaces the built-in picture. The word "default" asks for the built-in and
    // is no problem; an empty list or another value is noted.
    for (auto [key, into] : {std::pair{"pic_frame", &r.picFrame}, std::pair{"pic_btn_close", &r.picBtnClose}}) {
        const json& value = Ids::field(t, key);
        if (value.is_array() && !value.empty())
            *into = value;
        else if (!(value.is_string() && value.get<std::string>() == "default"))
            r.problems.push_back(std::string(value.is_null() ? "missing " : "unusable ") + key + ", the built-in used");
    }
    if (const json& extra = Ids::field(t, "additional_elements"); extra.is_array()) r.additionalElements = extra;
    return r;
}

int InterstitialTemplate::frameWidth() const { return int(DESIGN_WIDTH * fillWidth / 100); }
int InterstitialTemplate::frameHeight() const { return int(DESIGN_HEIGHT * fillHeight / 100); }

// With a centred fill of 80 by 80 and no offsets, x is 2 + 1280 * 0.2 * 0.5 = 130 and y is 2 + 960
// * 0.2 * 0.5 = 98. Aligned right, x would be 258. An alignment word not tested here adds nothing.
engine::Point InterstitialTemplate::creativePosition() const {
    double fw = fillWidth / 100, fh = fillHeight / 100;
    double x = xOffset + BORDER, y = yOffset + BORDER;
    if (xAlign == "center") x += DESIGN_WIDTH * (1 - fw) * 0.5;
    if (xAlign == "right") x += DESIGN_WIDTH * (1 - fw);
    if (yAlign == "center") y += DESIGN_HEIGHT * (1 - fh) * 0.5;
    if (yAlign == "bottom") y += DESIGN_HEIGHT * (1 - fh);
    return {x, y};
}

engine::Point InterstitialTemplate::framePosition() const {
    engine::Point c = creativePosition();
    return {c.x - BORDER, c.y - BORDER};
}

std::string InterstitialTemplate::framePicture(int screenRatio) const {
    if (picFrame.is_array()) return nearestUrl(picFrame, screenRatio);
    return "frame_default_" + std::to_string(nearestBuiltIn(screenRatio));
}

std::string InterstitialTemplate::closePicture(int screenRatio) const {
    if (picBtnClose.is_array()) return nearestUrl(picBtnClose, screenRatio);
    return "close_default_" + std::to_string(nearestBuiltIn(screenRatio));
}

// The result points into creativeSet, so it is valid no longer than the caller's set is.
const json* InterstitialTemplate::nearestCreative(const json& creativeSet, int screenRatio) {
    if (!creativeSet.is_array() || creativeSet.empty()) return nullptr;
    const json* best = nullptr;
    double bestDistance = NEVER_NEAR;
    for (size_t i = creativeSet.size(); i-- > 0;) {
        const json& entry = creativeSet[i];
        // An entry without a usable ratio counts as 0 and still competes; "177.8" is cut to 177.
        double ratio = std::trunc(number(Ids::field(entry, "ratio")).value_or(0));
        double distance = std::abs(ratio - screenRatio);
        // Walking backwards with a strict comparison lets the later entry win a tie: for a screen
        // of 155, ratios 133 and 177 are both 22 away and the one listed last is taken.
        if (distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return best ? best : &creativeSet[0];
}

int InterstitialTemplate::ratioOfUrl(const std::string& url) {
    // A shorter URL would make size() - 7 wrap around, and substr would throw.
    if (url.size() < 7) return 0;
    std::string digits = url.substr(url.size() - 7, 3);
    // Checked before std::stoi, which throws on text that does not start as a number.
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    return std::stoi(digits);
}

std::string InterstitialTemplate::nearestUrl(const json& urls, int screenRatio) {
    if (!urls.is_array() || urls.empty()) return "";
    auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
    // This is the answer when no URL comes within the distance limit; it is empty if the first
    // entry is not a string.
    std::string best = text(urls[0]);
    int bestDistance = NEVER_NEAR;
    for (size_t i = urls.size(); i-- > 0;) {
        if (!urls[i].is_string()) continue;
        std::string url = text(urls[i]);
        int distance = std::abs(ratioOfUrl(url) - screenRatio);
        if (distance < bestDistance) {
            best = url;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace game::orvalo
