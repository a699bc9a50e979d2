/*
 * Ties the runtime to whatever drives it. Input and network notices are queued on the runtime and
 * take effect in a later tick, not in the call that delivers them. An exit asked for through input
 * or by the game becomes a reason in exitReason_, where the first one stands, and tick carries it
 * out after checking the label. The services, the label source and the extension verbs are plugged
 * in from outside, and a network notice needs services attached beforehand.
 */
#include "engine/host/Host.h"

#include <exception>

#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "engine/util/Guarded.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

Host::Host(double frameRate)
    : runtime_(Stage::kDefaultWidth, Stage::kDefaultHeight, frameRate),
      logSink_(Log::addSink([](std::string_view line) { Trace::emit("log", {{"line", line}}); })) {
    installTraceClock();
}

Host::~Host() {
    runtime_.artCache().stopWarming();
    // A print sent just before the end is written and traced while the run's clock still counts;
    // services that went first finished their prints themselves.
    if (services_ && !servicesLifetime_.expired()) services_->prints().finish();
    if (services_) runtime_.removePoller(httpPoller_);
    Log::removeSink(logSink_);
    Trace::setClock(nullptr);  // the trace's clock was this host's
}

void Host::installTraceClock() {
    Trace::setClock([this] { return std::pair<long long, double>{runtime_.frame(), runtime_.clock().now()}; });
}

void Host::attach(Services& services) {
    // Attaching again replaces the poller, so the earlier services are no longer polled.
    if (services_) runtime_.removePoller(httpPoller_);
    services_ = &services;
    servicesLifetime_ = services.lifetime();
    // The poller holds a plain reference, so the services must still exist whenever a tick runs.
    httpPoller_ = runtime_.addPoller([&services] {
        services.http().poll();
        services.storage().retryFailedFlushes();
        services.prints().poll();
    });
}

void Host::showRootScene(const ClipPtr& root) {
    if (!root) return;
    stage().addChild(root);
    // Held weakly, so the label source does not keep the scene alive; once the scene is gone the
    // label is empty.
    std::weak_ptr<Clip> weak = root;
    setLabelSource([weak] {
        auto clip = weak.lock();
        return clip ? clip->currentLabel() : std::string();
    });
}

std::vector<PixelBox> Host::drawFrame(cairo_surface_t* target) {
    int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
    // The cache gets the horizontal scale alone, while the painting below scales each axis by
    // itself.
    runtime_.artCache().setScreenScale(double(width) / stage().stageWidth());
    runtime_.artCache().beginFrame(runtime_.clock().now());
    try {
        return painter_.paint(target, stage(),
                              Matrix::scaling(double(width) / stage().stageWidth(), double(height) / stage().stageHeight()),
                              kStageColor);
    } catch (const std::exception& e) {
        Log::write(std::string("Uncaught error in render: ") + e.what());
    }
    // After an error the whole target is reported as redrawn, since how far the painting got is
    // not known here.
    return {{0, 0, width, height}};
}

void Host::addScriptCommand(const std::string& verb, ScriptCommandHandler handler) {
    scriptCommands_[verb] = std::move(handler);
}

void Host::removeScriptCommand(const std::string& verb) { scriptCommands_.erase(verb); }

std::string Host::runScriptCommand(const std::string& verb, const std::vector<std::string>& args) {
    auto it = scriptCommands_.find(verb);
    if (it == scriptCommands_.end()) return "nothing in this run answers '" + verb + "'";
    return it->second(args);
}

void Host::setLabelSource(std::function<std::string()> source) { labelSource_ = std::move(source); }

std::string Host::label() const {
    if (!labelSource_) return {};
    // A source that throws gives an empty label, so the error does not escape through tick, which
    // asks for the label every time.
    try {
        return labelSource_();
    } catch (const std::exception& e) {
        Log::write(std::string("[Host] cannot read the root scene's label: ") + e.what());
        return {};
    }
}

void Host::deliver(const HostInput& in) {
    Stage* s = &stage();
    switch (in.kind) {
        // The pointer and key closures keep their own copy of the input, because they run after
        // this call has returned.
        case HostInput::Kind::PointerDown: runtime_.queueInput([s, in] { s->pointerDown(in.x, in.y); }); break;
        case HostInput::Kind::PointerMove: runtime_.queueInput([s, in] { s->pointerMove(in.x, in.y); }); break;
        case HostInput::Kind::PointerUp: runtime_.queueInput([s, in] { s->pointerUp(in.x, in.y); }); break;
        case HostInput::Kind::Key:
            runtime_.queueInput([this, s, in] {
                bool allowed = s->key(in.key, in.keyCode);
                // The platform's own action for back is leaving the application.
                if (allowed && in.key == Key::Back && exitReason_.empty()) exitReason_ = "back";
            });
            break;
        // Traced as `application` {event}: a window's focus and minimise notices are seen nowhere else.
        case HostInput::Kind::Activate:
            runtime_.queueInput([s] {
                Trace::emit("application", {{"event", "activate"}});
                s->application(Event::ACTIVATE);
            });
            break;
        case HostInput::Kind::Deactivate:
            runtime_.queueInput([s] {
                Trace::emit("application", {{"event", "deactivate"}});
                s->application(Event::DEACTIVATE);
            });
            break;
        case HostInput::Kind::Exit:
            // Not queued like the others: the reason is set at once, but the exit still waits for
            // the end of the next tick.
            if (exitReason_.empty()) exitReason_ = "window";
            break;
        case HostInput::Kind::Resize: break;  // the stage keeps its size; only the picture stretches
    }
}

void Host::notifyNetworkChange() {
    if (!services_) {
        Log::write("[Host] network change with no services attached");
        return;
    }
    // services_ is read when the queue runs, so the notice goes to the services attached at that
    // moment.
    runtime_.queueInput([this] { services_->network().notifyChange(); });
}

void Host::tick() {
    runtime_.tick();
    if (runtime_.exitRequested() && exitReason_.empty()) exitReason_ = "game";
    // Comes before the exit, so a label reached in the last tick is traced ahead of `exit`.
    traceLabel();
    if (!exitReason_.empty()) exitApplication(exitReason_);
}

void Host::traceLabel() {
    if (!labelSource_) return;
    std::string now = label();
    if (now == lastLabel_) return;
    // An empty label is remembered though not traced, so going from "a" to no label and back
    // traces "a" twice.
    lastLabel_ = now;
    if (!now.empty()) Trace::emit("label", {{"label", now}});
}

void Host::exitApplication(const std::string& reason) {
    if (exited_) return;
    // Set before the event goes out, so a listener that leads back here returns at once and the
    // exit is not repeated.
    exited_ = true;
    guarded("Uncaught error in exiting", [&] { stage().application(Event::EXITING); });
    Trace::emit("exit", {{"reason", reason}});
}

}  // namespace engine
