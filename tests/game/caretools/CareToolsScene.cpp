/*
 * Builds the small stage on which the tool steps are tried and takes it down after the test. Setup
 * registers the activity classes, opens the symbol library, sends trace lines into a vector, and
 * then joins screen, hand, progress bar and tools under the names the steps look up. The pointer
 * helpers move and tick the host together, so a step meets one move per tick, and the sound
 * helpers read back the lines the trace left. Teardown matters because the cursor, the trace sink
 * and the class registry outlive a single test.
 */
#include "CareToolsScene.h"

#include "engine/display/Shape.h"
#include "engine/library/ClassRegistry.h"
#include "engine/motion/Tween.h"
#include "TraceCapture.h"
#include "engine/util/Trace.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/care/UIGame1_Quba.h"
#include "game/ui/care/UIGame1_Spa.h"
#include "game/ui/care/UIGame1_Zhijia.h"
#include "game/utils/Cursor.h"

namespace {

// The timeline gets a length and no content, which is enough for tests that read or move the
// current frame.
std::shared_ptr<engine::Clip> framesClip(int frames) {
    auto timeline = std::make_shared<engine::Timeline>();
    timeline->totalFrames = frames;
    return std::make_shared<engine::Clip>(timeline);
}

std::shared_ptr<engine::Container> tool(const std::string& name) {
    auto t = std::make_shared<engine::Container>();
    t->setName(name);
    auto hit = std::make_shared<engine::Shape>();
    hit->setName("hitMc");
    // The fill is almost transparent, yet it gives the contact area real bounds.
    hit->graphics().beginFill(0xFFFFFF, 0.01);
    hit->graphics().drawCircle(0, 0, 32);
    hit->graphics().endFill();
    t->addChild(hit);
    // Tools start where a finished step leaves its tool, so a moved tool means the cursor took it.
    t->setX(game::Cursor::PARKED_X);
    return t;
}

}  // namespace

void CareToolsScene::SetUp() {
    engine::ClassRegistry::add("UIGame1_Quba", [] { return std::make_shared<game::UIGame1_Quba>(); });
    engine::ClassRegistry::add("UIGame1_Zhijia", [] { return std::make_shared<game::UIGame1_Zhijia>(); });
    engine::ClassRegistry::add("UIGame1_Spa", [] { return std::make_shared<game::UIGame1_Spa>(); });
    library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    host.runtime().setLibrary(library.get());
    game::Platform::installRuntime(&host.runtime());
    engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); });

    screen = std::make_shared<engine::Container>();
    hand = std::make_shared<engine::Container>();
    hand->setName("handMc");
    hand->setPosition(640, 400);
    body = std::make_shared<engine::Container>();
    body->setName("handMc");
    cagan1 = std::make_shared<engine::Container>();
    cagan1->setName("cagan1");
    cagan1->setVisible(false);
    hand->addChild(body);
    hand->addChild(cagan1);
    screen->addChild(hand);
    bar = std::make_shared<game::ProgressBar>();
    bar->setName("tsMc");
    auto pBar = framesClip(100);
    pBar->setName("pBar");
    bar->addChild(pBar);
    screen->addChild(bar);
    for (int i = 4; i <= 7; ++i) screen->addChild(tool("tool" + std::to_string(i)));
    jaws = framesClip(8);
    jaws->setName("t");
    screen->getChild<engine::Container>("tool5")->addChild(jaws);
    // Listening on the screen records just the labels that reach it; a step given another target
    // leaves this list empty.
    screen->addEventListener(game::StepCompleteEvent::COMPLETE, [this](engine::Event& e) {
        reported.push_back(static_cast<game::StepCompleteEvent&>(e).label);
    });
    host.stage().addChild(screen);
}

void CareToolsScene::TearDown() {
    // The cursor is shared by the whole process, so it must let go of this scene's tool before the
    // next test.
    game::Cursor::getInstance().setCursor(nullptr);
    host.stage().removeChildren();
    // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
    engine::Trace::setSink(nullptr);
    for (const char* name : {"UIGame1_Quba", "UIGame1_Zhijia", "UIGame1_Spa"}) engine::ClassRegistry::remove(name);
}

void CareToolsScene::pointAt(engine::Point p) {
    host.move(p.x, p.y);
    host.step();
}

void CareToolsScene::rubAt(engine::Point p, int moves, double a) {
    // Even moves land on the point and odd ones `a` to its right: three moves with a = 4 visit x,
    // x + 4, x.
    for (int i = 0; i < moves; ++i) pointAt({p.x + (i % 2 ? a : 0), p.y});
}

engine::Point CareToolsScene::centreOf(const engine::DisplayObject& o) { return o.getBounds(&host.stage()).center(); }

std::vector<nlohmann::json> CareToolsScene::sounds() const { return traceLinesOf(lines, "sound"); }

std::vector<std::string> CareToolsScene::soundLog() const {
    std::vector<std::string> log;
    for (auto& l : sounds()) log.push_back(std::string(l["action"]) + " " + std::string(l["id"]));
    return log;
}
