#include "game/app/GameEntry.h"

#include <memory>

#include "engine/host/Settings.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/Library.h"
#include "engine/services/ProgramFiles.h"
#include "game/app/LeaveUi.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/orvalo/OrValo.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/ConsentServer.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/PrivacySettings.h"
#include "game/privacy/PrivacyTxtMc.h"
#include "game/ui/widgets/ButtonLabel.h"
#include "game/ui/widgets/GridPage.h"
#include "game/ui/widgets/MoreGamesLink.h"
#include "game/ui/widgets/NailArtPanel.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/care/UIGame1_Cagan.h"
#include "game/ui/care/UIGame1_Quba.h"
#include "game/ui/care/UIGame1_Quhui.h"
#include "game/ui/care/UIGame1_Shoumo.h"
#include "game/ui/care/UIGame1_Shuangfushui.h"
#include "game/ui/care/UIGame1_Spa.h"
#include "game/ui/care/UIGame1_Zhijia.h"
#include "game/ui/widgets/SoundToggle.h"
#include "game/ui/screens/UIGamePage1.h"
#include "game/ui/screens/UIGamePage2.h"
#include "game/ui/screens/UIGamePage3.h"
#include "game/ui/screens/UIShowPage.h"
#include "game/ui/screens/UIStartPage.h"
#include "game/ui/widgets/UIToolBar.h"
#include "game/ui/screens/UITransitionPage.h"
#include "game/ui/screens/元件331_14.h"

namespace game {

namespace {

template <class T>
void add(const char* name) {
    engine::ClassRegistry::add(name, [] { return std::make_shared<T>(); });
}

}  // namespace

void registerClasses() {
    add<RootScene>("RootScene");
    add<LeaveUi>("LeaveUi");
    add<UIStartPage>("UIStartPage");
    add<UITransitionPage>("UITransitionPage");
    add<UIGamePage1>("UIGamePage1");
    add<UIGamePage2>("UIGamePage2");
    add<UIGamePage3>("UIGamePage3");
    add<UIShowPage>("UIShowPage");
    add<元件331_14>("元件331_14");
    add<ProgressBar>("ProgressBar");
    add<UIGame1_Quhui>("UIGame1_Quhui");
    add<UIGame1_Cagan>("UIGame1_Cagan");
    add<UIGame1_Shoumo>("UIGame1_Shoumo");
    add<UIGame1_Shuangfushui>("UIGame1_Shuangfushui");
    add<UIGame1_Quba>("UIGame1_Quba");
    add<UIGame1_Zhijia>("UIGame1_Zhijia");
    add<UIGame1_Spa>("UIGame1_Spa");
    add<MoreGamesLink>("MoreGamesLink");
    add<GridPage>("GridPage");
    add<NailArtPanel>("NailArtPanel");
    add<UIToolBar>("UIToolBar");
    add<privacy::PrivacyPolicy>("PrivacyPolicy");
    add<privacy::BtnConfig>("BtnConfig");
    add<privacy::PrivacyBottomBar>("PrivacyBottomBar");
    add<privacy::PrivacyTxtMc>("PrivacyTxtMc");
    struct Label { const char* clip; const char* key; int lines; };
    for (Label l : {Label{"btnBackGround_10", "IDS_TR_PLAY", 2}, Label{"copiebtnBackGround22_367", "IDS_TR_NEXT", 3},
                    Label{"copiebtnBackGround2_389", "IDS_TR_SHOW", 3}, Label{"copiebtnBackGround3_400", "IDS_TR_REPLAY", 3},
                    Label{"copiebtnBackGround_366", "IDS_TR_MORE_GAMES", 3}})
        engine::ClassRegistry::add(l.clip, [l] { return std::make_shared<ButtonLabel>(l.key, l.lines); });
    engine::ClassRegistry::add("MusicToggle", [] { return std::make_shared<SoundToggle>(SoundToggle::Kind::Music); });
    engine::ClassRegistry::add("EffectsToggle", [] { return std::make_shared<SoundToggle>(SoundToggle::Kind::Effects); });
}

engine::ClipPtr createRootScene(const engine::GameContext& context) {
    Platform::install(&context.services);
    RootScene::configure({context.settings.get<std::string>("admob.androidInterstitial"),
                          context.settings.get<std::string>("services.gameKey")});
    registerClasses();
    static engine::Library library(engine::ProgramFiles::assets() / "symbols", engine::ProgramFiles::assets() / "art");
    orvalo::OrValo::configure(context.settings.get<std::string>("services.promoBaseUrl"), &library);
    privacy::PrivacySettings::INS() = {context.settings.get<std::string>("services.consentBaseUrl"),
                                       context.settings.get<bool>("privacy.childSafe"),
                                       context.settings.get<std::string>("privacy.popupScriptFile"), &library};
    privacy::ConsentServer::INS().setBaseUrl(privacy::PrivacySettings::INS().consentBaseUrl);
    return library.create<engine::Clip>("RootScene");
}

}  // namespace game
