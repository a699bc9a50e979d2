#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/host/HostInput.h"
#include "engine/host/Runtime.h"
#include "engine/render/ScreenPainter.h"

namespace engine {

class Services;

// What the window host and the headless host share: the runtime, input delivery, the root
// scene's label (traced as `label` whenever it changes), the services' per-tick work, and the
// application's exit (Event::EXITING on the stage, then `exit` traced). Every debug-log line is
// traced as `log`.
class Host {
public:
    // The stage's plain background colour, under whatever the game draws.
    static constexpr uint32_t kStageColor = 0xFFFFFFFF;

    explicit Host(double frameRate);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The game's "exit the application": this host exits after the running tick.
    void requestExit() { runtime_.requestExit(); }

    Runtime& runtime() { return runtime_; }
    const Runtime& runtime() const { return runtime_; }
    Stage& stage() { return runtime_.stage(); }

    // HTTP transfers move on once per tick; `network` notices go to the services' monitor.
    void attach(Services& services);
    // Puts the game's root scene on the stage; its current label is the one `until` waits for.
    void showRootScene(const ClipPtr& root);
    void setLabelSource(std::function<std::string()> source);
    // The root scene's label now ("" without a root scene).
    std::string label() const;

    // Queued for the start of the next tick. An unsuppressed back key exits, as on the device.
    void deliver(const HostInput& input);
    void notifyNetworkChange();

    bool exited() const { return exited_; }
    // Keeps the screen's picture; checking it against whole redraws finds missed changes.
    ScreenPainter& screenPainter() { return painter_; }

    // Script verbs that a simulated platform extension answers (`ad close`, `rate later`,
    // `package-removed NAME`): the handler gets the words after the verb and returns "" when it
    // acted, or why it could not. A later registration of the same verb replaces the earlier.
    using ScriptCommandHandler = std::function<std::string(const std::vector<std::string>& args)>;
    void addScriptCommand(const std::string& verb, ScriptCommandHandler handler);
    void removeScriptCommand(const std::string& verb);

protected:
    // The services attached, or null.
    Services* services() const { return services_; }
    // Runs one tick on the clock as the subclass set it, then checks the label and a requested exit.
    void tick();
    // Brings `target` (an image surface that keeps what the last frame drew) up to date with the
    // stage as the window shows it: the stage background, then the stage stretched exactly to the
    // target's pixel size, redrawing only what changed. Returns the boxes redrawn. A render error
    // is logged, not thrown.
    std::vector<PixelBox> drawFrame(cairo_surface_t* target);
    // Runs a registered extension verb; the error text, or "" when it acted.
    std::string runScriptCommand(const std::string& verb, const std::vector<std::string>& args);
    // Dispatches Event::EXITING on the stage and traces `exit` {reason}; once only.
    void exitApplication(const std::string& reason);

private:
    void traceLabel();
    void installTraceClock();

    Runtime runtime_;
    ScreenPainter painter_;
    int logSink_;
    Services* services_ = nullptr;
    std::weak_ptr<const void> servicesLifetime_;  // a test's services may go before its host
    int httpPoller_ = 0;
    std::function<std::string()> labelSource_;
    std::map<std::string, ScriptCommandHandler> scriptCommands_;
    std::string lastLabel_;
    std::string exitReason_;  // set by a request, acted on after the tick
    bool exited_ = false;
};

}  // namespace engine
