/*
 * Builds all services from one set of options and checks that each setting of the device reaches
 * the service that depends on it, and that storage and sound work on the given folders.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/services/Services.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(Services, AreWiredFromTheDeviceProfile) {
    TempFolder temp;
    TraceCapture trace;
    Services services({.dataDir = temp.path(),
                       .soundsDir = temp.path() / "sounds",
                       .device = {{"documentsWritable", false}, {"printer", "none"}, {"language", "ko"}}});
    EXPECT_EQ(services.device().language(), "ko");
    EXPECT_FALSE(services.folders().write(Folder::Documents, "orvalomoreApps/support.tss", ""));
    // The same file is refused in Documents, which the profile makes read-only, and accepted in
    // the App folder.
    EXPECT_TRUE(services.folders().write(Folder::App, "orvalomoreApps/support.tss", ""));
    EXPECT_FALSE(services.newPrintJob()->start());

    services.storage().store("localization").set("loc", "ko");
    EXPECT_TRUE(services.storage().flushAll());
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "app" / "stores.sqlite"));

    services.sound().play("games", "ClickSound");
    // The sounds folder was never created, yet the play is still traced.
    EXPECT_EQ(trace.fieldsOf("sound").size(), 1u);
}

}  // namespace
