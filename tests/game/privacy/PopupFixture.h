#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/services/Device.h"
#include "engine/services/Storage.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/OrvPopup.h"

// A popup controller over a stage, as the consent loader places it: the game's symbols, its own
// store "orvEU" in a fresh folder, a device fixed in 2026 with a seeded random source, and the
// loader's hooks recorded.
class PopupFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    }
    static void TearDownTestSuite() { library_.reset(); }

    void SetUp() override { ctrl = make(); }
    void TearDown() override { host.stage().removeChildren(); }

    std::shared_ptr<game::privacy::CtrlEU> make(bool loadPrev = true) {
        game::privacy::CtrlEU::Setup setup;
        setup.library = library_.get();
        setup.store = &storage.store(game::privacy::CtrlEU::SAVE_NAME);
        setup.device = &device;
        setup.loadPrev = loadPrev;
        setup.consentBaseUrl = "http://consent.test/";
        auto c = game::privacy::CtrlEU::create(std::move(setup));
        host.stage().removeChildren();
        host.stage().addChild(c);
        c->setPosition(640, 384);
        c->aspectStageWH = 1280.0 / 768;
        c->popupSize = 1.19;
        c->allFormsClosedFun = [this] { ++closed; };
        c->showPrivacy = [this](engine::DisplayObject& anchor) { privacyAnchors.push_back(&anchor); };
        c->sendReport = [this](const std::string& url, game::privacy::CtrlEU::ReportDone done) {
            reports.push_back(url);
            pendingReport = std::move(done);
        };
        return c;
    }

    // A global value as text ("null" when unset).
    std::string val(const std::string& name) const { return ctrl->getVal(name).text(); }
    // The registered element of that name, as its class.
    template <class T>
    T* el(const std::string& name) const { return dynamic_cast<T*>(ctrl->element(name)); }

    game::GameContext context;
    engine::TestHost host;
    TempFolder folder;
    engine::Storage storage{folder / "stores.sqlite"};
    engine::Device device{{{"year", 2026}, {"randomSeed", 11}, {"screen", {1280, 768}}}};
    engine::LogCapture log;
    std::shared_ptr<game::privacy::CtrlEU> ctrl;
    int closed = 0;
    std::vector<engine::DisplayObject*> privacyAnchors;
    std::vector<std::string> reports;
    game::privacy::CtrlEU::ReportDone pendingReport;

private:
    static inline std::unique_ptr<engine::Library> library_;
};
