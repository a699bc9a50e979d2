#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"
#include "engine/ext/SimulatedPromoPlugin.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/services/LoopbackServer.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/StorageInstalledGames.h"

// The promotion client against a loopback service: a simulated clock, the platform services over
// one data folder that survives restarts (a second run of the game on the same device), a fresh
// game context per run, and service answers chosen per route. Every request the client sent is
// kept in the server's list.
// The simulated device of one run.
struct PromoDevice {
    bool documentsWritable = true;
    bool plugin = true;
    std::string uniqueId = "vendor-id-1";
};

class PromoFixture : public ::testing::Test {
public:
    static constexpr const char* KEY = "5f0c3a9e2b7d4e18a6c1f09d3b8e7a42";

protected:
    using Answer = std::function<std::string(const LoopbackServer::Request&)>;
    using Device = PromoDevice;

    PromoFixture() {
        engine::Raster icon(8, 8, true, 0xFFFF88AA);
        iconBytes = engine::PictureCodec::encodePng(icon);
        server.route("/promo/index.php", [this](const LoopbackServer::Request& r) { return reply(r); });
        server.route("/promo/images/uploads/icon.png", [this](const LoopbackServer::Request&) {
            return LoopbackServer::Reply{200, iconBytes, "image/png"};
        });
    }
    ~PromoFixture() override { stopRun(); }

    // A new run of the game on the same device.
    void startRun(const Device& device = {}) {
        stopRun();
        engine::Services::Options o;
        o.dataDir = data.path();
        o.device = {{"randomSeed", 1}, {"documentsWritable", device.documentsWritable}, {"screen", {1280, 720}}};
        services.emplace(o);
        if (device.plugin) {
            plugin = std::make_shared<engine::SimulatedPromoPlugin>(nlohmann::json{{"supported", true}, {"uniqueId", device.uniqueId}});
            services->extensions().provide<engine::PromoPlugin>(plugin);
        }
        context = std::make_unique<game::GameContext>();  // the run's services are installed in it
        game::Platform::install(&*services);
        game::Platform::installRuntime(&host.runtime());
        root = std::make_shared<engine::Container>();
        host.stage().addChild(root);
        game::orvalo::OrValo::configure(base(), library.get());
    }
    void stopRun() {
        context.reset();  // first: the client takes its listeners off the stage it still reaches
        if (root) host.stage().removeChild(*root);
        root.reset();
        game::Platform::install(nullptr);
        plugin.reset();
        services.reset();
    }

    // init and the first initByEvent, as the root scene makes them.
    void startClient(game::orvalo::ConsentFacts facts) {
        game::orvalo::OrValo::setConsentSource([facts] { return facts; });
        game::orvalo::OrValo::init(*root, KEY);
        game::orvalo::OrValo::initByEvent();
    }
    static game::orvalo::ConsentFacts allowed(std::string adId = "ad-id-1", std::string age = "7") {
        return {true, true, std::move(adId), std::move(age)};
    }
    static game::orvalo::ConsentFacts refused() { return {true, false, "ad-id-1", "7"}; }

    std::string base() const { return server.url("/promo/"); }
    std::string api() const { return "/promo/index.php?r="; }

    // Lets every request in flight finish and be handled, then runs one tick.
    void settle() {
        for (int i = 0; i < 500 && services->http().pending() > 0; ++i) {
            services->http().wait(20);
            services->http().poll();
        }
        host.step();
    }
    // Ticks for `ms` of the simulated clock, handling answers as they come.
    void advance(double ms) {
        int ticks = int(ms * 30 / 1000 + 0.5);
        for (int i = 0; i < ticks; ++i) {
            services->http().poll();
            host.step();
        }
        settle();
    }

    void answer(const std::string& route, Answer a) {
        std::lock_guard lock(mutex);
        answers[route] = std::move(a);
    }
    void answer(const std::string& route, const nlohmann::json& body) {
        std::string text = body.dump();
        answer(route, [text](const LoopbackServer::Request&) { return text; });
    }

    // The targets of the API requests of one route ("" for all), in the order they came.
    std::vector<std::string> sent(const std::string& route = "") const {
        std::vector<std::string> targets;
        for (const auto& r : server.received())
            if (r.target.rfind(api(), 0) == 0 && (route.empty() || routeOf(r.target) == route)) targets.push_back(r.target);
        return targets;
    }
    static std::string routeOf(const std::string& target) {
        auto at = target.find("?r=");
        if (at == std::string::npos) return "";
        auto end = target.find('&', at);
        return target.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
    }

    // A small list answer with `count` games, ids 10_1, 10_2 ...
    nlohmann::json gamesList(int count, int total = -1) const {
        nlohmann::json games = nlohmann::json::array();
        for (int i = 1; i <= count; ++i)
            games.push_back({{"campaign_id", 10}, {"id_game", i}, {"title", "Game " + std::to_string(i)},
                             {"icon_url", server.url("/promo/images/uploads/icon.png")}, {"icon_last_update", "5"},
                             {"market_url", "market://details?id=game" + std::to_string(i)}, {"priority", i}, {"featured", 0}});
        return {{"total", total < 0 ? count : total}, {"games", games}};
    }
    nlohmann::json auth(const nlohmann::json& moreapps, nlohmann::json extra = nlohmann::json::object()) const {
        nlohmann::json a = {{"success", true}, {"master_id", 77}, {"moreapps", moreapps}};
        for (auto& [k, v] : extra.items()) a[k] = v;
        return a;
    }

private:
    // Read by the server's thread: declared before the server, so that they outlive it.
    std::mutex mutex;
    std::map<std::string, Answer> answers;

protected:
    std::string iconBytes;
    engine::TestHost host;
    // The game's symbols, for the tests of the screens; without them the data works alone.
    std::unique_ptr<engine::Library> library;
    TempFolder data;
    LoopbackServer server;
    std::optional<engine::Services> services;
    std::shared_ptr<engine::SimulatedPromoPlugin> plugin;
    std::unique_ptr<game::GameContext> context;
    std::shared_ptr<engine::Container> root;
    engine::LogCapture log;

private:
    LoopbackServer::Reply reply(const LoopbackServer::Request& request) {
        Answer a;
        {
            std::lock_guard lock(mutex);
            auto it = answers.find(routeOf(request.target));
            if (it != answers.end()) a = it->second;
        }
        return {200, a ? a(request) : std::string(R"({"result":"ok"})"), "application/json"};
    }
};
