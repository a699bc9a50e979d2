/*
 * Builds a fixed set of display objects on a host's stage and turns the input that reaches them
 * into text a test can compare. Presses are heard on the pad and the piece themselves, while moves
 * and releases are heard on the stage, so a drag goes on when the pointer has left the object it
 * began on. Two flags carry a press through to its release and decide whether moves in between are
 * logged. Tests read `events` and `padPresses`, and set `preventBack` and `exitOnClick` to choose
 * how the scene answers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/events/KeyEvent.h"
#include "engine/events/PointerEvent.h"
#include "engine/geom/Point.h"
#include "engine/host/Host.h"

// The tests' own small scene: a play button inside a menu that logs its clicks, a root clip with
// labels "start" (1), "play" (5) and "end" (10), a draggable piece above a scrub pad that records
// where it is pressed, and listeners for keys and application notices. Everything it sees goes
// into `events`.
class TestScene {
public:
    static constexpr uint32_t kButtonColor = 0xE0457B;

    // The listeners keep `this`, and the click listener also keeps the host by reference. The
    // scene must therefore stay at one address, and both must live for as long as events can still
    // be dispatched to it.
    explicit TestScene(engine::Host& host) {
        using namespace engine;
        auto menu = std::make_shared<Container>();
        menu->setName("menu");
        button = disc("playBtn", 200, 200, 60, kButtonColor);
        menu->addChild(button);
        host.stage().addChild(menu);
        button->addEventListener(PointerEvent::CLICK, [this, &host](Event&) {
            events.push_back("click");
            if (exitOnClick) host.requestExit();
        });

        pad = square("pad", 800, 400, 300);
        host.stage().addChild(pad);
        pad->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) { press(e, "pad down"); });

        piece = square("piece", 600, 300, 100);
        host.stage().addChild(piece);
        piece->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) {
            auto& p = static_cast<PointerEvent&>(e);
            // Keeps where inside the piece it was taken, so that it doesn't jump to the pointer.
            // Pressed at (650, 340) while the piece is at (600, 300), the offset is (50, 40), and
            // a move to (700, 400) puts the piece at (650, 360).
            grab_ = {p.stageX - piece->x(), p.stageY - piece->y()};
            dragging_ = true;
        });

        Stage& stage = host.stage();
        stage.addEventListener(PointerEvent::MOUSE_MOVE, [this](Event& e) { moved(static_cast<PointerEvent&>(e)); });
        stage.addEventListener(PointerEvent::MOUSE_UP, [this](Event& e) { released(static_cast<PointerEvent&>(e)); });
        stage.addEventListener(KeyEvent::KEY_DOWN, [this](Event& e) { keyed(static_cast<KeyEvent&>(e)); });
        for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING})
            stage.addEventListener(type, [this, type](Event&) { events.push_back(type); });

        auto timeline = std::make_shared<Timeline>();
        timeline->totalFrames = 10;
        timeline->labels = {{"start", 1}, {"play", 5}, {"end", 10}};
        root = std::make_shared<Clip>(timeline);
        host.showRootScene(root);
    }

    std::shared_ptr<engine::Container> button, piece, pad;
    std::shared_ptr<engine::Clip> root;
    std::vector<std::string> events;
    std::vector<engine::Point> padPresses;  // where the pad was pressed, moved over and let go
    bool preventBack = true;
    bool exitOnClick = false;

private:
    static std::shared_ptr<engine::Container> disc(const std::string& name, double x, double y, double r, uint32_t rgb) {
        auto c = std::make_shared<engine::Container>();
        c->setName(name);
        c->graphics().beginFill(rgb);
        // Centred on the object's own origin, so the position given is the circle's centre; for a
        // square it is the top left corner.
        c->graphics().drawCircle(0, 0, r);
        c->graphics().endFill();
        c->setPosition(x, y);
        return c;
    }
    static std::shared_ptr<engine::Container> square(const std::string& name, double x, double y, double side) {
        auto c = std::make_shared<engine::Container>();
        c->setName(name);
        c->graphics().beginFill(0x7FD1B9);
        c->graphics().drawRect(0, 0, side, side);
        c->graphics().endFill();
        c->setPosition(x, y);
        return c;
    }

    void press(engine::Event& e, const char* what) {
        auto& p = static_cast<engine::PointerEvent&>(e);
        padDown_ = true;
        padPresses.push_back({p.stageX, p.stageY});
        events.push_back(what);
    }
    void moved(const engine::PointerEvent& p) {
        if (dragging_) piece->setPosition(p.stageX - grab_.x, p.stageY - grab_.y);
        if (padDown_) padPresses.push_back({p.stageX, p.stageY});
        // One entry per move, even with both the piece and the pad held; a move with nothing held
        // leaves none.
        if (dragging_ || padDown_) events.push_back("move");
    }
    void released(const engine::PointerEvent& p) {
        if (padDown_) padPresses.push_back({p.stageX, p.stageY});
        if (dragging_ || padDown_) events.push_back("release");
        // Cleared last, since the lines above still need to know what was held.
        dragging_ = padDown_ = false;
    }
    void keyed(engine::KeyEvent& k) {
        // Indexed by the key's numeric value, so the order here must match the enumerators of Key.
        static const char* names[] = {"back", "menu", "search", "other"};
        events.push_back(std::string("key ") + names[int(k.key)]);
        if (k.key == engine::Key::Back && preventBack) k.preventDefault();
    }

    bool dragging_ = false;
    bool padDown_ = false;
    engine::Point grab_;
};
