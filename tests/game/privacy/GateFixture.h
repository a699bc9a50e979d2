#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/ext/SimulatedAdvertisingId.h"
#include "TestHost.h"
#include "engine/services/HttpResponse.h"
#include "engine/util/Log.h"
#include "game/app/BootUp.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/privacy/ConsentServer.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"

// The consent server as a test drives it: every GET is kept, and the test answers it (or lets
// it fail) on the tick it chooses.
class FakeConsentServer {
public:
    static constexpr const char* BASE = "https://consent.test/api/";

    struct Call {
        std::string url;
        engine::HttpRequest::Callback callback;
        bool answered = false;
    };

    void install() {
        auto& server = game::privacy::ConsentServer::INS();
        server.setBaseUrl(BASE);
        server.setTransport([this](const std::string& url, engine::HttpRequest::Callback callback) {
            calls.push_back({url, std::move(callback)});
        });
    }

    // The URLs asked for so far whose path (after the base) starts with `path`.
    std::vector<std::string> urls(const std::string& path = "") const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.url.rfind(BASE + path, 0) == 0) out.push_back(c.url);
        return out;
    }
    // Answers every open call whose path starts with `path`; how many it answered.
    int answer(const std::string& path, const std::string& body, bool ok = true) {
        int n = 0;
        for (size_t i = 0, open = calls.size(); i < open; ++i) {  // not the calls these answers make
            if (calls[i].answered || calls[i].url.rfind(BASE + path, 0) != 0) continue;
            calls[i].answered = true;
            engine::HttpResponse response;
            response.ok = ok;
            response.status = ok ? 200 : 0;
            response.body = body;
            if (!ok) response.error = "Couldn't connect to server";
            auto callback = calls[i].callback;  // the call list may grow inside
            if (callback) callback(response);
            ++n;
        }
        return n;
    }
    int fail(const std::string& path) { return answer(path, "", false); }

    std::vector<Call> calls;
};

// One start of the game's consent gate: a fresh game context (the gate, the loader, the
// controller) over the test's platform, the fake consent server, and a root clip on the stage
// with a preloader panel, as the root scene has.
class GateSession {
public:
    GateSession(engine::TestHost& host, FakeConsentServer& server, bool childSafe = false) : host_(host) {
        // The device's services carry over into this start's context.
        if (services_) game::Platform::install(services_);
        game::privacy::PrivacySettings::INS().childSafe = childSafe;
        server.install();
        root = std::make_shared<engine::Clip>();
        auto bar = std::make_shared<engine::Clip>();
        bar->setName("bar_content");
        root->addChild(bar);
        host.stage().addChild(root);
    }
    ~GateSession() {
        root->removeFromParent();
        root->removeChildren();
    }

    // BootUp.init() as the root scene's first frame calls it.
    game::BootUp& start() {
        root->addChild(game::BootUp::init());
        return game::BootUp::instance();
    }
    game::privacy::PrivacyPolicy& loader() { return game::privacy::PrivacyPolicy::INS(); }
    game::privacy::Value value(const std::string& name) { return loader().getGlobalValue(name); }

    std::shared_ptr<engine::Clip> root;

private:
    engine::TestHost& host_;
    engine::Services* services_ = game::Platform::installed() ? &game::Platform::services() : nullptr;
    game::GameContext context_;
};

class GateTest : public ::testing::Test {
protected:
    // The simulated advertising-id extension, as the device profile's adId entry says.
    void provideAdId(nlohmann::json adId) {
        platform.services().extensions().provide<engine::AdvertisingIdExtension>(
            std::make_shared<engine::SimulatedAdvertisingId>(adId, host.runtime().timers()));
    }
    // Steps until a log line containing `part` appears; the ticks it took, or -1.
    int stepUntilLogged(const std::string& part, int maxTicks = 400) {
        for (int t = 0; t <= maxTicks; ++t) {
            if (log.contains(part)) return t;
            host.step();
        }
        return -1;
    }
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    engine::TestHost host;
    TestPlatform platform;
    FakeConsentServer server;
    engine::LogCapture log;
};
