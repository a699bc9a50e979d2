/*
 * Runs the consent popups from a local script. start() builds the controller, places it on the
 * stage and installs its callbacks, and only then parses the script, because a script can end the
 * popups while it is being parsed.
 */
#include "game/privacy/PopupScriptFile.h"

#include <fstream>
#include <sstream>

#include "engine/display/Stage.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/privacy/CtrlEU.h"

namespace game::privacy {

void PopupScriptFile::start(engine::Container& root, std::function<void()> closed) {
    CtrlEU::Setup setup;
    setup.library = config_.library;
    setup.consentBaseUrl = config_.consentBaseUrl;
    setup.loadPrev = !config_.alwaysAskAge;
    // Without services the controller gets neither store nor device, and no sendReport further
    // down.
    if (auto* services = config_.services) {
        setup.store = &services->storage().store(CtrlEU::SAVE_NAME);
        setup.device = &services->device();
    }
    controller_ = CtrlEU::create(std::move(setup));
    auto* stage = root.stage();
    double w = stage ? stage->stageWidth() : engine::Stage::kDefaultWidth;
    double h = stage ? stage->stageHeight() : engine::Stage::kDefaultHeight;
    root.addChild(controller_);
    // Scale follows the stage height alone: a stage 1536 high gives 2.
    controller_->setScale(h / 768);
    controller_->setPosition(w / 2, h / 2);
    controller_->aspectStageWH = w / h;
    controller_->popupSize = POPUP_SIZE;
    CtrlEU& ctrl = *controller_;
    // As the gate does at every end of the popups: pass, then report what is still unreported.
    ctrl.allFormsClosedFun = [&ctrl, closed] {
        closed();
        ctrl.makeCallbackToServer();
    };
    if (auto* services = config_.services)
        ctrl.sendReport = [services](const std::string& url, CtrlEU::ReportDone done) {
            services->http().get(url, [done](const engine::HttpResponse& r) { done(r.ok); });
        };

    std::ifstream in(config_.path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        engine::Log::write("[PopupScriptFile] cannot read " + config_.path + ": the fallback script runs");
        ctrl.parse(ctrl.defaultSettingsData);
        return;
    }
    // Taken before parsing, so that an answer stored while the script runs is not mistaken for one
    // from an earlier run.
    bool answered = !ctrl.getVal("int_agree").isNull();
    for (auto& [name, value] : ctrl.dicVal()) engine::Log::write("[PopupScriptFile] stored " + name + ": " + value.text());
    // A script the parser rejects is replaced by the offline default.
    if (!ctrl.parse(text.str())) ctrl.parse(CtrlEU::OFFLINE_DEFAULT_SCRIPT);
    if (answered) ctrl.allFormsClosedFun();  // the player answered in an earlier run
}

}  // namespace game::privacy
