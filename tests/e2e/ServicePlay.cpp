/*
 * Sets up play-throughs against the development server: consent stored ahead of the start,
 * settings that point at a base address, and an address where nothing listens.
 */
#include "ServicePlay.h"

#include "DevServer.h"
#include "engine/services/Storage.h"

void giveConsent(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir / "app");
    engine::Storage storage(dataDir / "app" / engine::Storage::DATABASE_NAME);
    storage.store("orvEU").set("level", {{"int_agree", 1}, {"int_iba", 1}});
    storage.flushAll();
}

std::vector<std::string> serviceArgs(const std::string& base, const std::vector<std::string>& more) {
    std::vector<std::string> all{"--set", "services.promoBaseUrl=" + base + "/promo/",
                                 "--set", "services.consentBaseUrl=" + base + "/consent/",
                                 "--set", "device.rater.supported=false"};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

std::string deadBaseUrl() {
    // Started just to obtain a real address; once it stops, connections to that port find no
    // server.
    DevServer gone;
    std::string base = gone.baseUrl();
    gone.stop();
    return base;
}
