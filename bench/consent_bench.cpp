// The popup controller on a script of the consent server's size: reading a 20 KB script of 10
// popups with 80 elements and building every popup (BM_ParsePopupScript, target at most 5 ms),
// and the per-frame pass of an open popup whose elements all carry onEf commands
// (BM_PopupFramePass, target at most 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/library/Library.h"
#include "engine/services/Device.h"
#include "game/app/GameContext.h"
#include "game/privacy/CtrlEU.h"

using game::privacy::CtrlEU;

namespace {

// Built on the first call and kept until the program ends, so both benchmarks share one library
// and the pointer each controller is given to it stays valid.
const engine::Library& library() {
    static engine::Library l(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    return l;
}

// Eight elements a popup, of every kind, each with commands as real scripts write them.
std::string popup(int n) {
    std::string p = "popup_" + std::to_string(n);
    // The modulus must match the number of popups script() writes: popup_9 leads back to popup_0,
    // so no goto names a popup that isn't there.
    std::string next = "popup_" + std::to_string((n + 1) % 10);
    // All eight elements carry this same text, so one frame pass meets its conditions eight times.
    // The goto stands behind prtask_p.state==1; were that to hold, the pass would move on to the
    // next popup.
    std::string ef = " onEf:'if(int_agree==null)[if(agebtns9_age.correctValue==1)[int_age=agebtns9_age.userAge;];]; "
                     "if(prtask_p.state==1)[int_parental_check=1; goto=" + next + ";]; if(int_age>=16)[num_seen=1;];'";
    return " " + p + ":{\n"
        "  vec_frame:{ defPic:'VecBgHoney' x:'-400' y:'-280' alpha:'1' scaleX:'1' scaleY:'1'" + ef + " }\n"
        "  pic_flag:{ defPic:'BmpFlagUp' x:'-48' y:'-250' width:'96' height:'96' color:'#FFFFFF'" + ef + " }\n"
        "  txt_title:{ text:'How old are you? Tell us, please.' "
        "textSize:'40' color:'0x5B2A4E' align:'center' width:'760' height:'60' x:'-380' y:'-262'" + ef + " }\n"
        "  txt_link:{ text:'Read our <a color=0xEE79A6 underline=1 onPress=[goto=privacy;]>Privacy Rules</a> any time.' "
        "textSize:'30' color:'0x8A5A7E' align:'center' width:'760' height:'46' x:'-380' y:'0'" + ef + " }\n"
        "  agebtns9_age:{ x:'0' y:'-6' scaleX:'0.9' scaleY:'0.9' ageAdult:'16'" + ef + " }\n"
        "  prtask_p:{ x:'0' y:'10' version:'2' errorMax:'3'" + ef + " }\n"
        "  btn_yes:{ x:'-330' y:'120' text:'Yes' textColor:'0x5B2A4E' onPress:'int_iba=1; int_agree=1; goto=" + next + ";'" + ef + " }\n"
        "  btn_no:{ x:'30' y:'120' text:'No' color:'#FFC8B4' textColor:'0x5B2A4E' onPress:'int_iba=0; int_agree=1; goto=game;'" + ef + " }\n"
        " }\n";
}

std::string script() {
    std::string s = "btnMainConsent.scaleX:'0', onStart:' int_callback=null; tr=int_agree; tr=int_age;'\npopup_group:{\n";
    for (int i = 0; i < 10; ++i) s += popup(i);
    return s + "}\n";
}

// Setup takes the address of the device, not a copy, so callers declare the device before the
// controller, which is then destroyed first.
std::shared_ptr<CtrlEU> controller(engine::Device& device) {
    CtrlEU::Setup setup;
    setup.library = &library();
    setup.device = &device;
    auto c = CtrlEU::create(setup);
    c->popupSize = 1.19;
    return c;
}

void BM_ParsePopupScript(benchmark::State& state) {
    // Put together once, ahead of the loop, so that the timing covers reading the script and not
    // writing it.
    const std::string text = script();
    engine::Device device{{{"year", 2026}, {"randomSeed", 1}}};
    game::GameContext context;
    for (auto _ : state) {
        // A fresh controller each round, so no popup built in an earlier round is carried over.
        auto c = controller(device);
        c->parse(text);
        // Starts at 1 because parse() already leaves popup_0 open, as the check in
        // BM_PopupFramePass relies on; the nine calls bring the total to ten.
        for (int i = 1; i < 10; ++i) c->gotoPopup("popup_" + std::to_string(i));
        benchmark::DoNotOptimize(c->element("btn_no"));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ParsePopupScript)->Unit(benchmark::kMillisecond);

void BM_PopupFramePass(benchmark::State& state) {
    engine::Device device{{{"year", 2026}, {"randomSeed", 1}}};
    game::GameContext context;
    auto c = controller(device);
    c->parse(script());
    for (auto _ : state) c->onFrame();
    // Had a goto fired, the frames would have timed some other popup, so the result is reported as
    // an error instead of a figure.
    if (c->currentPopupName() != "popup_0") state.SkipWithError("the pass left the popup");
}
BENCHMARK(BM_PopupFramePass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
