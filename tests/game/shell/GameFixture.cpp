/*
 * Puts the real symbols and classes on a test host and lets tests wait for a root label, find or
 * tap objects by path and read the trace. Trace lines gather in one vector from SetUp on, and the
 * trace helpers filter that record.
 */
#include "game/shell/GameFixture.h"

#include "TraceCapture.h"
#include "engine/display/Clip.h"
#include "engine/display/TopmostByPath.h"
#include "game/app/GameEntry.h"

// Registers the standard classes first, so a derived fixture that replaces one has to do it after
// calling this.
void GameFixture::SetUp() {
    game::registerClasses();
    library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    host.runtime().setLibrary(library.get());
    game::Platform::installRuntime(&host.runtime());
    engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
    engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); });
}

// The trace's clock and sink both capture this fixture, so they must be cleared before it is
// destroyed.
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

// The label is checked before each step and once after the last, so a label already showing costs
// no tick.
long long GameFixture::stepUntilLabel(const std::string& label, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (rootLabel() == label) return host.runtime().frame();
        host.step();
    }
    return rootLabel() == label ? host.runtime().frame() : -1;
}

std::shared_ptr<engine::DisplayObject> GameFixture::find(const std::string& path) const {
    return engine::topmostByPath(const_cast<engine::TestHost&>(host).stage(), path);
}

void GameFixture::tap(const std::string& path) {
    auto o = find(path);
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(o, nullptr) << "no visible " << path;
    auto c = o->getBounds(&host.stage()).center();
    host.tap(c.x, c.y);
}

std::vector<nlohmann::json> GameFixture::traced(const std::string& kind) const { return traceLinesOf(lines, kind); }

std::vector<std::string> GameFixture::soundLog() const {
    std::vector<std::string> log;
    for (auto& l : traced("sound")) {
        std::string action = l["action"];
        std::string id = l["id"];
        // An empty id is written as a dash, so a stop without one on bg reads "stop - on bg".
        log.push_back(action + " " + (id.empty() ? "-" : id) + " on " + std::string(l["channel"]));
    }
    return log;
}
