/*
 * Puts the game together and prepares its art ahead of need. createRootScene() installs the
 * platform, registers the clip classes, loads the symbol library once per game context, hands
 * settings to the services and only then creates the root scene. The warming functions ask the
 * library which art pieces a screen or symbol uses and pass them to the runtime's art cache. They
 * depend on what createRootScene() sets up, and return without effect when the library or runtime
 * is not there yet.
 */
#include "game/app/GameEntry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/host/Runtime.h"
#include "engine/host/Settings.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/Library.h"
#include "engine/motion/DelayedCall.h"
#include "engine/services/ProgramFiles.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SvgArt.h"
#include "game/app/GameContext.h"
#include "engine/util/Log.h"
#include "game/app/LeaveUi.h"
#include "game/app/Loading.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/orvalo/OrValo.h"
#include "game/orvalo/construct/Orvalo.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/ConsentServer.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"
#include "game/privacy/PrivacyTxtMc.h"
#include "game/ui/care/UIGame1_Cagan.h"
#include "game/ui/care/UIGame1_Quba.h"
#include "game/ui/care/UIGame1_Quhui.h"
#include "game/ui/care/UIGame1_Shoumo.h"
#include "game/ui/care/UIGame1_Shuangfushui.h"
#include "game/ui/care/UIGame1_Spa.h"
#include "game/ui/care/UIGame1_Zhijia.h"
#include "game/ui/screens/UIGamePage1.h"
#include "game/ui/screens/UIGamePage2.h"
#include "game/ui/screens/UIGamePage3.h"
#include "game/ui/screens/UIShowPage.h"
#include "game/ui/screens/UIStartPage.h"
#include "game/ui/screens/UITransitionPage.h"
#include "game/ui/screens/元件331_14.h"
#include "game/ui/widgets/ButtonLabel.h"
#include "game/ui/widgets/GridPage.h"
#include "game/ui/widgets/MoreGamesLink.h"
#include "game/ui/widgets/NailArtPanel.h"
#include "game/ui/widgets/Celebration.h"
#include "game/ui/widgets/IdleNudge.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/ShowPageConfirmation.h"
#include "game/ui/widgets/WigglingProp.h"
#include "game/ui/widgets/SoundToggle.h"
#include "game/ui/widgets/UIToolBar.h"
#include "game/ui/widgets/元件22_171.h"
#include "game/ui/widgets/元件334_15.h"
#include "game/ui/widgets/元件343_397.h"
#include "game/ui/widgets/元件354_244.h"

namespace game {

namespace {

// Registers a factory that makes a new T for every clip created under this name, so T needs a
// default constructor.
template <class T>
void add(const char* name) {
    engine::ClassRegistry::add(name, [] { return std::make_shared<T>(); });
}

// The game's symbol library, loaded once for the run.
struct Symbols {
    std::unique_ptr<engine::Library> library;
};

// Length of the transformed x axis, so rotation does not disturb it: a = 3 and b = 4 give 5. The
// vertical scale is not looked at.
double scaleOf(const engine::Matrix& m) { return std::hypot(m.a, m.b); }

// The scales (in the units of `root`) each SVG element under `object` is drawn at.
void artScales(const engine::DisplayObject& object, const engine::DisplayObject& root,
               std::map<std::string, std::set<double>>& scales) {
    if (auto* art = dynamic_cast<const engine::SvgArt*>(&object)) {
        engine::Matrix m = object.concatenatedMatrix();
        // Dividing by the root's own scale leaves only what lies between root and art: 0.6 overall
        // under a root at 0.5 gives 1.2. The set keeps several different scales for one element
        // and merges equal ones.
        scales[art->elementId()].insert(scaleOf(m) / scaleOf(root.concatenatedMatrix()));
    }
    if (auto* container = object.asContainer())
        for (const auto& child : container->children()) artScales(*child, root, scales);
}

}  // namespace

// Has to run before the library creates clips, since the names here tie a library clip to its
// class. A name must match the library's spelling exactly, including the non-Latin ones.
void registerClasses() {
    add<RootScene>("RootScene");
    add<LeaveUi>("LeaveUi");
    add<Loading>("Loading");
    add<UIStartPage>("UIStartPage");
    add<UITransitionPage>("UITransitionPage");
    add<UIGamePage1>("UIGamePage1");
    add<UIGamePage2>("UIGamePage2");
    add<UIGamePage3>("UIGamePage3");
    add<UIShowPage>("UIShowPage");
    add<元件331_14>("元件331_14");
    add<元件334_15>("元件334_15");
    add<元件343_397>("元件343_397");
    add<元件354_244>("元件354_244");
    add<元件22_171>("元件22_171");
    add<ProgressBar>("ProgressBar");
    add<Celebration>("Celebration");
    add<IdleNudge>("IdleNudge");
    add<ShowPageConfirmation>("ShowPageConfirmation");
    // The table's props answer a tap: the bottles chime, the file rasps.
    engine::ClassRegistry::add("NailArtBottle", [] { return std::make_shared<WigglingProp>("GoodSound"); });
    engine::ClassRegistry::add("NailArtFile", [] { return std::make_shared<WigglingProp>("mocaSound"); });
    add<UIGame1_Quhui>("UIGame1_Quhui");
    add<UIGame1_Cagan>("UIGame1_Cagan");
    add<UIGame1_Shoumo>("UIGame1_Shoumo");
    add<UIGame1_Shuangfushui>("UIGame1_Shuangfushui");
    add<UIGame1_Quba>("UIGame1_Quba");
    add<UIGame1_Zhijia>("UIGame1_Zhijia");
    add<UIGame1_Spa>("UIGame1_Spa");
    add<MoreGamesLink>("MoreGamesLink");
    add<orvalo::Orvalo>("Orvalo");
    add<GridPage>("GridPage");
    add<NailArtPanel>("NailArtPanel");
    add<UIToolBar>("UIToolBar");
    add<privacy::PrivacyPolicy>("PrivacyPolicy");
    add<privacy::BtnConfig>("BtnConfig");
    add<privacy::PrivacyBottomBar>("PrivacyBottomBar");
    add<privacy::PrivacyTxtMc>("PrivacyTxtMc");
    struct Label { const char* clip; const char* key; int lines; };
    // One class serves five clips that differ only in text key and line count. The lambda copies
    // l, because the loop variable is gone by the time a clip is made.
    for (Label l : {Label{"btnBackGround_10", "IDS_TR_PLAY", 2}, Label{"copiebtnBackGround22_367", "IDS_TR_NEXT", 3},
                    Label{"copiebtnBackGround2_389", "IDS_TR_SHOW", 3}, Label{"copiebtnBackGround3_400", "IDS_TR_REPLAY", 3},
                    Label{"copiebtnBackGround_366", "IDS_TR_MORE_GAMES", 3}})
        engine::ClassRegistry::add(l.clip, [l] { return std::make_shared<ButtonLabel>(l.key, l.lines); });
    engine::ClassRegistry::add("MusicToggle", [] { return std::make_shared<SoundToggle>(SoundToggle::Kind::Music); });
    engine::ClassRegistry::add("EffectsToggle", [] { return std::make_shared<SoundToggle>(SoundToggle::Kind::Effects); });
}

bool checkRootSymbol(const engine::Library& library, const std::filesystem::path& symbolsDir) {
    if (library.hasSymbolFor("RootScene")) return true;
    engine::Log::write("[Library] no symbol makes the root scene RootScene under " + symbolsDir.string() + " (" +
                       (symbolsDir / "shell" / "root.json").string() + " is missing or broken); the stage stays empty");
    return false;
}

void warmScreen(const std::string& label) {
    auto* symbols = GameContext::current().find<Symbols>();
    // Warming is only a head start, so a missing library or runtime is no error here.
    if (!symbols || !symbols->library || !Platform::hasRuntime()) return;
    auto& cache = Platform::runtime().artCache();
    cache.warm(symbols->library->artPiecesAt("RootScene", label), 0);
    // Each rubbing step of the care screen starts by reading its layer back in stage units, and
    // the finger rubbing across the hand's edge is hit-tested there; on a screen of another scale
    // the screen's rasters cannot serve that.
    if (label == "game2" && cache.screenScale() != 1)
        for (const char* step : {"UIGame1_Quhui", "UIGame1_Cagan", "UIGame1_Cagan1", "UIGame1_Shoumo", "UIGame1_Shuangfushui",
                                 "CareHandBody"})
            cache.warm(symbols->library->artPiecesAt(step, 1), 0, 1, engine::ArtCache::WarmFor::Stage);
}

void warmScreenAfter(const std::string& label) {
    if (label == "game2") return;  // the care screen warms the nail-art screen itself
    auto* symbols = GameContext::current().find<Symbols>();
    if (!symbols || !symbols->library) return;
    auto labels = symbols->library->labelsOf("RootScene");
    // Finds the screen by its label; an unknown label ends the call below without warming
    // anything.
    auto at = std::find_if(labels.begin(), labels.end(), [&](const engine::FrameLabel& l) { return l.name == label; });
    if (at == labels.end()) return;
    // Wraps round: with labels A, B and C, A warms B and C warms A.
    warmScreen(std::next(at) == labels.end() ? labels.front().name : std::next(at)->name);
}

void listScreenArt(size_t from) {
    engine::Library* library = Platform::hasRuntime() ? Platform::runtime().library() : nullptr;
    if (!library) return;
    auto labels = library->labelsOf("RootScene");
    // Ends the chain: with three labels the calls for 0, 1 and 2 each list a screen and book the
    // next call, and the call for 3 returns here.
    if (from >= labels.size()) return;
    // The result is dropped on purpose; the call is made so that the library holds the list for
    // later.
    library->artPiecesAt("RootScene", labels[from].name);
    engine::delayedCall(Platform::motion(), 0, [from] { listScreenArt(from + 1); });
}

void warmSymbolUnder(const std::string& symbol, int frame, const engine::DisplayObject& parent) {
    engine::Library* library = Platform::hasRuntime() ? Platform::runtime().library() : nullptr;
    if (!library) return;
    // A throwaway instance, used for measuring and released when the function returns.
    auto shown = library->create<engine::Clip>(symbol);
    if (!shown) return;
    // An instance off the stage tells the scale of each piece of art within the symbol.
    shown->gotoAndStop(frame);
    std::map<std::string, std::set<double>> scales;
    // The instance is its own root, so the scales collected are relative to the symbol and leave
    // out the parent.
    artScales(*shown, *shown, scales);
    double parentScale = scaleOf(parent.concatenatedMatrix());
    // The instance tells each piece's scale, so the library's placement scales are not applied again.
    std::map<double, std::vector<engine::ArtCache::WarmPiece>> byScale;
    std::set<std::pair<std::string, std::string>> listed;
    for (auto piece : library->artPiecesAt(symbol, frame)) {
        auto found = scales.find(piece.element);
        // Skips pieces the measured frame does not draw, and repeats of the same path and element,
        // which would otherwise be queued more than once for each scale.
        if (found == scales.end() || !listed.insert({piece.path, piece.element}).second) continue;
        piece.scale = 1;
        // A piece drawn at 0.5 and 0.8 inside the symbol, under a parent at scale 2, is filed
        // under 1 and 1.6.
        for (double scale : found->second) byScale[scale * parentScale].push_back(piece);
    }
    auto& cache = Platform::runtime().artCache();
    // One request per distinct scale, since warm() takes a single scale for its whole list.
    for (auto& [scale, pieces] : byScale) cache.warm(std::move(pieces), 0, scale);
}

void keepSymbolArt(const std::string& symbol, std::initializer_list<int> frames) {
    engine::Library* library = Platform::hasRuntime() ? Platform::runtime().library() : nullptr;
    if (!library) return;
    std::vector<engine::ArtCache::WarmPiece> pieces;
    // Pieces of all the frames are gathered first, so the cache receives them in one keep() call.
    for (int frame : frames)
        for (auto& piece : library->artPiecesAt(symbol, frame, engine::Library::Keys::Every))
            pieces.push_back(std::move(piece));
    Platform::runtime().artCache().keep(std::move(pieces));
}

engine::ClipPtr createRootScene(const engine::GameContext& context) {
    // Addresses of the context's members are passed on, so the services and runtime have to stay
    // alive while the game uses them.
    Platform::install(&context.services);
    Platform::installRuntime(&context.runtime);
    registerClasses();
    auto& symbols = GameContext::current().single<Symbols>();
    // Noted before the library is loaded, because the same test afterwards would always say yes.
    // It decides at the end whether the start-up warming is still to be done.
    bool loadedBefore = bool(symbols.library);  // by an earlier start in this context
    if (!symbols.library) {
        symbols.library = std::make_unique<engine::Library>(engine::ProgramFiles::assets() / "symbols",
                                                            engine::ProgramFiles::assets() / "art");
        // The preloader's art is made before the first frame (nothing is shown until then), the
        // start screen's on the worker while the preloader runs; each screen warms the next.
        context.runtime.artCache().warm(symbols.library->artPiecesAt("RootScene", 1), 0);
    }
    // A plain pointer shared with the runtime, the promotion code, the privacy settings and the
    // clip factory below. Symbols in the game context remains the owner, so that context must
    // outlive their use of it.
    engine::Library* library = symbols.library.get();
    context.runtime.setLibrary(library);
    // Called for its log line; the start goes on even when it returns false.
    checkRootSymbol(*library, engine::ProgramFiles::assets() / "symbols");
    // The services are configured before the root scene is created, so that its construction can
    // already rely on them.
    orvalo::OrValo::configure(context.settings.get<std::string>("services.promoBaseUrl"), library);
    // The values are matched to the fields by position, so their order here must follow the
    // declaration of the settings.
    privacy::PrivacySettings::INS() = {context.settings.get<std::string>("services.consentBaseUrl"),
                                       context.settings.get<bool>("privacy.childSafe"),
                                       context.settings.get<std::string>("privacy.popupScriptFile"), library,
                                       context.settings.get<bool>("privacy.parentalGate")};
    // Reads back the address stored just above, so this has to follow the assignment.
    privacy::ConsentServer::INS().setBaseUrl(privacy::PrivacySettings::INS().consentBaseUrl);
    // The values stand in the order of the fields of GameSettings. The factory captures the
    // library pointer by value, so it stays usable after this function returns.
    RootScene::configure({context.settings.get<std::string>("admob.androidInterstitial"),
                          context.settings.get<std::string>("services.gameKey"),
                          context.settings.get<std::vector<std::string>>("admob.testDevices"),
                          [library](const std::string& name) { return library->create<engine::Clip>(name); }});
    auto root = library->create<engine::Clip>("RootScene");
    // The string tables are built while the worker makes the preloader's art; both are done
    // before the first frame, which only places them.
    if (auto scene = std::dynamic_pointer_cast<RootScene>(root)) scene->prepare();
    if (!loadedBefore) {
        // Waits for the preloader's art before queueing the start screen's, so the first frame
        // does not compete with it. A later start in the same context skips both steps.
        context.runtime.artCache().finishWarming();
        warmScreen("start");
    }
    return root;
}

}  // namespace game
