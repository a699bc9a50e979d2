#include "game/shell/GameFixture.h"

#include "engine/display/Clip.h"
#include "game/app/GameEntry.h"

namespace {

void findTopmost(const std::shared_ptr<engine::DisplayObject>& o, std::vector<std::string>& names,
                 const std::vector<std::string>& wanted, std::shared_ptr<engine::DisplayObject>& found) {
    if (!o->visible()) return;
    bool named = !o->name().empty();
    if (named) names.push_back(o->name());
    if (named && names.size() >= wanted.size() && std::equal(wanted.rbegin(), wanted.rend(), names.rbegin()))
        found = o;
    if (auto* c = o->asContainer())
        for (auto& k : c->children()) findTopmost(k, names, wanted, found);
    if (named) names.pop_back();
}

}  // namespace

void GameFixture::SetUp() {
    game::registerClasses();
    library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
    engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); });
}

void GameFixture::TearDown() {
    host.stage().removeChildren();
    engine::Trace::setSink(nullptr);
    engine::Trace::setClock(nullptr);
}

std::string GameFixture::rootLabel() const {
    auto& kids = const_cast<engine::TestHost&>(host).stage().children();
    for (auto& k : kids)
        if (k->name() == "root")
            if (auto* clip = dynamic_cast<engine::Clip*>(k.get())) return clip->currentLabel();
    return "";
}

long long GameFixture::stepUntilLabel(const std::string& label, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (rootLabel() == label) return host.runtime().frame();
        host.step();
    }
    return rootLabel() == label ? host.runtime().frame() : -1;
}

std::shared_ptr<engine::DisplayObject> GameFixture::find(const std::string& path) const {
    std::vector<std::string> wanted, names;
    for (size_t start = 0;;) {
        size_t dot = path.find('.', start);
        wanted.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::shared_ptr<engine::DisplayObject> found;
    for (auto& k : const_cast<engine::TestHost&>(host).stage().children()) findTopmost(k, names, wanted, found);
    return found;
}

void GameFixture::tap(const std::string& path) {
    auto o = find(path);
    ASSERT_NE(o, nullptr) << "no visible " << path;
    auto c = o->getBounds(&host.stage()).center();
    host.tap(c.x, c.y);
}

std::vector<nlohmann::json> GameFixture::traced(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    for (auto& l : lines)
        if (l["kind"] == kind) found.push_back(l);
    return found;
}

std::vector<std::string> GameFixture::soundLog() const {
    std::vector<std::string> log;
    for (auto& l : traced("sound")) {
        std::string action = l["action"];
        std::string id = l["id"];
        log.push_back(action + " " + (id.empty() ? "-" : id) + " on " + std::string(l["channel"]));
    }
    return log;
}
