/*
 * Checks what the popup controller carries over from one instance to the next: its typed values
 * and its script text. A test changes one controller or the store itself, then makes another
 * controller and reads from that, so the results have passed through storage.
 */
#include "game/privacy/PopupFixture.h"

using game::privacy::CtrlEU;

using Storage = PopupFixture;

TEST_F(Storage, ValuesComeBackWithTheirTypesInTheNextController) {
    ctrl->parseCmdList("int_age=7; str_country=str_de; num_x=1.5; bol_y=true; int_agree=null; save=1;");
    // The values must be flushed before the next controller is made. The text value loses its own
    // prefix on the way in: str_de is kept as "de".
    storage.flushAll();
    ctrl = make();
    EXPECT_TRUE(ctrl->getVal("int_age").isInt());
    EXPECT_EQ(val("int_age"), "7");
    EXPECT_EQ(val("str_country"), "de");
    EXPECT_EQ(val("num_x"), "1.5");
    EXPECT_EQ(val("bol_y"), "true");
    EXPECT_TRUE(ctrl->dicVal().contains("int_agree"));   // unset, but still one of the values
    EXPECT_EQ(val("int_agree"), "null");

    ctrl = make(false);   // the loader's "always ask" start
    EXPECT_TRUE(ctrl->dicVal().empty());
    EXPECT_EQ(ctrl->defaultSettingsData, CtrlEU::FALLBACK_SCRIPT);
}

TEST_F(Storage, TheScriptIsKeptOnlyWhileTheQuestionIsOpen) {
    // This script answers the question itself, yet it is stored, while the one parsed after it is
    // not.
    const std::string first = "onStart:'int_agree=1;'";
    ctrl->parse(first);
    EXPECT_EQ(ctrl->defaultSettingsData, first);
    ctrl->parse("onStart:'int_b=2;'");   // agreed now: the stored script stays
    EXPECT_EQ(ctrl->defaultSettingsData, first);
    ctrl = make();
    EXPECT_EQ(ctrl->defaultSettingsData, first);
}

TEST_F(Storage, AStoredRecordOfTheWrongShapeIsLeftOut) {
    auto& store = storage.store(CtrlEU::SAVE_NAME);
    store.set("level", "not a record");
    store.set("defaultSettingsData", 42);
    ctrl = make();
    EXPECT_TRUE(ctrl->dicVal().empty());
    EXPECT_EQ(ctrl->defaultSettingsData, CtrlEU::FALLBACK_SCRIPT);
    EXPECT_TRUE(log.contains("[CtrlEU] the stored values are not a record"));

    store.set("level", {{"int_age", "12"}, {"weird", 3}, {"bol_b", 0}});
    ctrl = make();
    EXPECT_EQ(val("int_age"), "12");
    EXPECT_EQ(val("bol_b"), "false");
    EXPECT_FALSE(ctrl->dicVal().contains("weird"));
}
