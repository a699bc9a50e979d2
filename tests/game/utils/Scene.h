#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "TestHost.h"
#include "game/events/CompleteEvent.h"
#include "game/events/ProcessEvent.h"

// Small scenes for the tests of the pointer and coverage helpers.
namespace scene {

struct Box {
    double x, y, w, h;
};

// One filled figure per box, in one drawing.
inline std::shared_ptr<engine::Shape> boxes(const std::vector<Box>& list, uint32_t rgb = 0x884466) {
    auto s = std::make_shared<engine::Shape>();
    for (const Box& b : list) {
        s->graphics().beginFill(rgb);
        s->graphics().drawRect(b.x, b.y, b.w, b.h);
        s->graphics().endFill();
    }
    return s;
}

inline std::shared_ptr<engine::Shape> disc(double cx, double cy, double r, uint32_t rgb = 0x884466) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(cx, cy, r);
    s->graphics().endFill();
    return s;
}

// Puts the pointer at a stage point: the move is delivered by the next tick.
inline void pointAt(engine::TestHost& host, double x, double y) {
    host.move(x, y);
    host.step();
}

// The stage's pixels as the screen would show them at 1280 x 768.
inline std::unique_ptr<engine::Raster> shot(engine::Stage& stage) {
    auto r = std::make_unique<engine::Raster>(stage.stageWidth(), stage.stageHeight(), true, 0);
    r->draw(stage);
    return r;
}

// Alpha of every pixel, for comparing what two scenes show.
inline std::vector<uint8_t> alphas(const engine::Raster& r) {
    std::vector<uint8_t> out;
    out.reserve(size_t(r.width()) * r.height());
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) out.push_back(uint8_t(r.getPixel32(x, y) >> 24));
    return out;
}

// The coverage events that reach a listener, in order, with the clock time they came at.
struct Heard {
    std::string type;
    double percent = 0;
    int id = 0;
    double ms = 0;
};

inline void listen(engine::EventDispatcher& on, engine::TestHost& host, std::vector<Heard>& log) {
    on.addEventListener(game::ProcessEvent::PROCESS, [&log, &host](engine::Event& e) {
        auto& p = static_cast<game::ProcessEvent&>(e);
        log.push_back({e.type(), p.percent, p.id, host.now()});
    });
    on.addEventListener(game::CompleteEvent::COMPLETE, [&log, &host](engine::Event& e) {
        log.push_back({e.type(), 0, static_cast<game::CompleteEvent&>(e)._id, host.now()});
    });
}

}  // namespace scene
