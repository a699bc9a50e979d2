/*
 * Exercises the command language that popup scripts use to set values, test conditions and steer
 * the popups. Command lists go through parseCmdList on a controller from the fixture, and the
 * outcome is read back as text, where an unset value reads "null". The type of a value follows
 * from the prefix of its name, both when a script assigns it and when code calls setVal. The later
 * tests follow the effects outside the values: the log, the saved "level" entry, the closing of
 * the popups and the report to the server, which is sent again until one succeeds.
 */
#include "game/privacy/PopupFixture.h"

#include "engine/display/Clip.h"
#include "game/privacy/OrvPopup.h"

using game::privacy::CtrlEU;
using game::privacy::Value;

using Commands = PopupFixture;

// Each case runs a command list on a fresh controller and checks global values as text.
TEST_F(Commands, AssignmentsValuesAndConditions) {
    struct Case { const char* commands; std::vector<std::pair<const char*, const char*>> expected; };
    // On the right of an assignment a str_ name is literal text, so str_copy=str_country stores
    // "country"; a dotted form such as a.str_country reads the value. The same holds in
    // conditions: str_country==a.str_country compares the word "country" with the stored text and
    // fails for "de". Text that is no number fails both < and >=, and only != holds. The
    // overflowing int keeps its low 32 bits: 99999999999 - 23 * 4294967296 = 1215752191.
    const Case cases[] = {
        {"int_a=5;", {{"int_a", "5"}}},
        {"int_a=5", {{"int_a", "null"}}},                                  // no ";": no statement
        {"int_a=5; int_b=6", {{"int_a", "5"}, {"int_b", "null"}}},         // one statement: the first "="
        {"int_a = 5 ;", {{"int_a", "5"}}},
        {"int_a=-5;", {{"int_a", "null"}}},                                // a leading minus is a reference
        {"int_a=1.9; num_b=1.5; num_c=.5; int_d=0x1F;", {{"int_a", "1"}, {"num_b", "1.5"}, {"num_c", "0.5"}, {"int_d", "31"}}},
        {"num_a=1x;", {{"num_a", "NaN"}}},                                 // a digit first, but no number
        {"int_a=99999999999;", {{"int_a", "1215752191"}}},                 // too big for an int: 32 bits kept
        {"str_a=str_hello; str_b=hello;", {{"str_a", "hello"}, {"str_b", "null"}}},
        {"bol_a=str_x; bol_b=false; bol_c=true;", {{"bol_a", "true"}, {"bol_b", "false"}, {"bol_c", "true"}}},
        {"str_a=cmd_goto=x;", {{"str_a", "goto=x;"}}},
        {"int_a=7; int_b=int_a; str_c=q.int_a;", {{"int_b", "7"}, {"str_c", "7"}}},
        {"str_country=str_de; str_copy=str_country; str_read=a.str_country;", {{"str_copy", "country"}, {"str_read", "de"}}},
        {"int_a=7; int_a=null;", {{"int_a", "null"}}},
        {"foo=1; x_y=2; =3;", {{"foo", "null"}, {"x_y", "null"}}},         // no type prefix: nothing stored
        {"[int_a=4];", {{"int_a", "4"}}},
        {"[int_gift=1];", {{"int_gift", "null"}}},                          // "if" inside a name: a condition, none holds
        {"if(int_agree==null)[int_x=1;];", {{"int_x", "1"}}},
        {"if(int_age>=13)[int_x=1;];", {{"int_x", "null"}}},               // unset is not a number
        {"int_age=13; if(int_age>=13)[int_x=1;]; if(int_age<13)[int_y=1;];", {{"int_x", "1"}, {"int_y", "null"}}},
        {"int_age=13; if(int_age != 12)[int_x=1;];", {{"int_x", "1"}}},
        {"str_country=str_country; if(str_country==a.str_country)[int_x=1;];", {{"int_x", "1"}}},
        {"str_country=str_de; if(str_country==a.str_country)[int_x=1;];", {{"int_x", "null"}}},
        {"str_t=str_abc; if(a.str_t<5)[int_x=1;]; if(a.str_t>=5)[int_y=1;]; if(a.str_t!=5)[int_z=1;];",
         {{"int_x", "null"}, {"int_y", "null"}, {"int_z", "1"}}},
        {"bol_b=true; if(bol_b>0)[int_x=1;]; if(bol_b==true)[int_y=1;];", {{"int_x", "1"}, {"int_y", "1"}}},
        {"int_a=1; if(int_a==1)[if(int_b==null)[int_x=1;]; int_y=2;];", {{"int_x", "1"}, {"int_y", "2"}}},
        {"int_a=2; if(int_a==1)[if(int_b==null)[int_x=1;];];", {{"int_x", "null"}}},
        {"if[int_x=1;];", {{"int_x", "null"}}},                             // no parenthesis: false
        {"if(int_a)[int_x=1;];", {{"int_x", "null"}}},                      // no operator: false
    };
    for (const Case& c : cases) {
        // Values stay in a controller between lists, so each case needs a new one for its "null"
        // expectations to mean unset.
        ctrl = make();
        ctrl->parseCmdList(c.commands);
        for (auto& [name, text] : c.expected) EXPECT_EQ(val(name), text) << c.commands << " -> " << name;
    }
}

TEST_F(Commands, GlobalValuesKeepTheTypeOfTheirPrefix) {
    struct Case { const char* name; Value set; const char* text; };
    // Conversion follows the prefix and not the type passed in. The text "abc" is 0 as an int but
    // NaN as a num, and the text "false" is true as a bol because it is not empty, unlike the bare
    // word false in a script. The text "null" unsets the value.
    const Case cases[] = {
        {"int_a", Value("12.7"), "12"}, {"int_a", Value("abc"), "0"}, {"int_a", Value(true), "1"},
        {"num_a", Value("abc"), "NaN"}, {"num_a", Value("1.0"), "1"}, {"num_a", Value(3), "3"},
        {"bol_a", Value("false"), "true"}, {"bol_a", Value(""), "false"}, {"bol_a", Value(0.0), "false"},
        {"str_a", Value(1.5), "1.5"}, {"str_a", Value(true), "true"}, {"str_a", Value(""), ""},
        {"int_a", Value("null"), "null"}, {"str_a", Value(), "null"}, {"foo", Value(1), "null"},
    };
    for (const Case& c : cases) {
        ctrl->setVal(c.name, c.set);
        EXPECT_EQ(val(c.name), c.text) << c.name << " = " << c.set.text();
    }
    EXPECT_TRUE(log.contains("\t[SET NULL]: 2222222"));
    ctrl->setVal("int_a", Value(5));
    // Reading as text would hide the stored type, so this checks that an int is really kept as an
    // int.
    EXPECT_TRUE(ctrl->getVal("int_a").isInt());
    EXPECT_EQ(ctrl->getGlobalValue("int_a"), Value(5));
}

TEST_F(Commands, BuiltInCommands) {
    // The tr command logs a name with its value; a str_ name stands for its own text, hence "str_x
    // = x". Setting btnMainConsent changes both the button's scale and int_btn_consent, and the
    // two have to agree.
    ctrl->parseCmdList("int_a=5; tr=int_a; tr=str_x; btnMainConsent=1;");
    EXPECT_TRUE(log.contains("\tint_a = 5"));
    EXPECT_TRUE(log.contains("\tstr_x = x"));
    EXPECT_EQ(ctrl->btnMainConsent->scaleX(), 1);
    EXPECT_EQ(val("int_btn_consent"), "1");
    ctrl->parseCmdList("btnMainConsent=0; btnMainConsent=abc;");
    EXPECT_EQ(ctrl->btnMainConsent->scaleX(), 0);
    EXPECT_EQ(val("int_btn_consent"), "0");

    // Assignments alone write nothing to storage; the save command does.
    EXPECT_FALSE(storage.store(CtrlEU::SAVE_NAME).has("level"));
    ctrl->parseCmdList("save=1;");
    EXPECT_TRUE(storage.store(CtrlEU::SAVE_NAME).has("level"));

    ctrl->parseCmdList("goto=privacy;");
    ASSERT_EQ(privacyAnchors.size(), 1u);
    // The privacy page is asked for with the controller itself as its anchor.
    EXPECT_EQ(privacyAnchors[0], ctrl.get());
}

TEST_F(Commands, GoingToTheGameEndsThePopupsAndSaves) {
    ctrl->parse("popup_group:{ popup_a:{ txt_a:{ text:'hi' } } }");
    ASSERT_TRUE(ctrl->popupsOpen());
    ctrl->parseCmdList("goto=game; int_after=1;");   // the list runs to its end
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ctrl->popupsOpen());
    // Closing also drops the registered elements, so looking one up by name gives null afterwards.
    EXPECT_EQ(ctrl->element("txt_a"), nullptr);
    EXPECT_EQ(ctrl->curPopUp->numChildren(), 0);
    EXPECT_EQ(ctrl->getChildByName("bgShadow"), nullptr);
    EXPECT_EQ(val("int_callback"), "1");    // set because it was unset
    EXPECT_EQ(val("int_after"), "1");
    auto level = storage.store(CtrlEU::SAVE_NAME).get("level");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["int_callback"], 1);

    // A value that is already set is left alone, even when it is 0. The closing is reported again
    // although no popup is open.
    ctrl->parseCmdList("int_callback=0; goto=game;");
    EXPECT_EQ(val("int_callback"), "0");
    EXPECT_EQ(closed, 2);
}

TEST_F(Commands, BothDefaultScriptsSetTheirValuesAndEndThePopupsAtOnce) {
    for (const char* script : {CtrlEU::FALLBACK_SCRIPT, CtrlEU::OFFLINE_DEFAULT_SCRIPT}) {
        ctrl = make();
        closed = 0;
        // Setting these values beforehand shows that the scripts reset them; on a new controller
        // the "null" checks would pass without any reset.
        ctrl->parseCmdList("int_age=9; str_country=str_de; int_agree=1; int_coppa_eu=1;");
        ctrl->btnMainConsent->setScaleX(1);
        ASSERT_TRUE(ctrl->parse(script));
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ctrl->popupsOpen());
        EXPECT_EQ(ctrl->btnMainConsent->scaleX(), 0);
        EXPECT_EQ(val("int_callback"), "0");
        EXPECT_EQ(val("int_iba"), "1");
        EXPECT_EQ(val("int_age"), "null");
        EXPECT_EQ(val("str_country"), "null");
        EXPECT_EQ(val("int_agree"), "null");
        EXPECT_EQ(val("int_coppa"), "0");
        EXPECT_EQ(val("int_parental_check"), "0");
        // Only the offline script sets int_coppa_eu to 0; the fallback script leaves the 1 from
        // above. The comparison is between pointers, which works because the loop copies the
        // constants' own addresses.
        EXPECT_EQ(val("int_coppa_eu"), script == CtrlEU::OFFLINE_DEFAULT_SCRIPT ? "0" : "1");
    }
}

TEST_F(Commands, TheReportCarriesEveryValueButTheMenuFlag) {
    ctrl->parseCmdList("int_callback=0; str_country=str_de; int_from_menu=1;");
    ctrl->setVal("str_note", Value("a b&c"));
    // Without an argument the report is sent only if int_callback says one is owed; passing false
    // skips that check.
    ctrl->makeCallbackToServer();
    EXPECT_TRUE(reports.empty());                     // nothing owed
    ctrl->makeCallbackToServer(false);
    ASSERT_EQ(reports.size(), 1u);
    // int_from_menu is set but left out, and the text is percent-encoded so that its & does not
    // split the query.
    EXPECT_EQ(reports[0], "http://consent.test/consent.php?int_callback=0&str_country=de&str_note=a%20b%26c");

    ctrl->setVal("int_callback", Value(1));
    ctrl->makeCallbackToServer();
    ASSERT_EQ(reports.size(), 2u);
    // A failed report leaves int_callback at 1, which is what makes the next call send again.
    // Success sets it to 0 and saves that, so a later start does not repeat the report.
    pendingReport(false);
    EXPECT_EQ(val("int_callback"), "1");              // sent again at the next end of the popups
    ctrl->makeCallbackToServer();
    pendingReport(true);
    EXPECT_EQ(val("int_callback"), "0");
    EXPECT_EQ((*storage.store(CtrlEU::SAVE_NAME).get("level"))["int_callback"], 0);

    ctrl = make(false);
    ctrl->makeCallbackToServer(false);
    // With no values the address ends without a question mark.
    EXPECT_EQ(reports.back(), "http://consent.test/consent.php");
}

TEST_F(Commands, DeepNestingStopsWithOneLogLine) {
    std::string deep;
    // int_a is unset, so every one of the 200 conditions holds. If int_x stays unset, it is the
    // nesting limit that stopped the list and not a false condition.
    for (int i = 0; i < 200; ++i) deep += "if(int_a==null)[";
    deep += "int_x=1;";
    for (int i = 0; i < 200; ++i) deep += "];";
    ctrl->parseCmdList(deep);
    EXPECT_EQ(val("int_x"), "null");
    int lines = 0;
    // The comparison adds 1 for each matching line, and the total must be 1 however many levels
    // lie beyond the limit.
    for (auto& l : log.lines()) lines += l.find("nested more than") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ctrl->parseCmdList("int_y=1;");   // and the controller goes on working
    EXPECT_EQ(val("int_y"), "1");
}
