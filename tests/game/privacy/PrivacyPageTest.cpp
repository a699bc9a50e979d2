/*
 * The privacy page is followed from the server's answer to the window: cleaning, the
 * length-prefixed cache file, loading with retries, and scrolling. The cleaner and the file format
 * are tested alone, the cleaner also against a slow reference on random input. The loader tests
 * start a GateSession on a fake server that answers just when told, so what is shown before an
 * answer can come from the cache or the default text alone. Folders belong to the fixture's
 * platform and outlive a session, which is how one start leaves a cache for the next. Time passes
 * through host.step, counted in ticks.
 */
#include "GateFixture.h"

#include <random>

#include "engine/services/Services.h"
#include "game/privacy/PrefixedTextFile.h"
#include "game/privacy/PrivacyPageCleaner.h"

using game::privacy::PrefixedTextFile;
using game::privacy::PrivacyPageCleaner;
using game::privacy::PrivacyPolicy;

namespace {

// The cleaning as written: every step searches the whole text again.
std::string naiveClean(std::string s) {
    // Removes one occurrence, the first, and does nothing when there is none. The count must be
    // the length of the searched text.
    auto eraseFirst = [&s](const std::string& what, size_t count) {
        size_t at = s.find(what);
        if (at != std::string::npos) s.erase(at, count);
    };
    // One pass takes at most one of each kind, so the order and the pass count shape the result.
    // For "a \t b" the first pass finds no blank pair and drops the tab, leaving two blanks; the
    // second pass drops those, giving "ab". Anything left after 500 passes stays, and a faster
    // version has to keep that limit too.
    for (int pass = 0; pass < 500; ++pass) {
        eraseFirst("  ", 2);
        eraseFirst("\t", 1);
        size_t at = s.find("<br /><br />");
        // The double break is 12 characters long and shrinks to one; the next line then erases the
        // first break in the text, which may be this one or an earlier one.
        if (at != std::string::npos) s.replace(at, 12, "<br />");
        eraseFirst("<br />", 6);
    }
    return s;
}

// A page of `chars` characters (at least 3000 counts as a page) with a body.
std::string page(size_t chars, const std::string& marker = "Glintora") {
    // The marker sits right at the start of the body, so cutting the end to length cannot lose it
    // in these tests.
    std::string body = "<p>" + marker + "</p>";
    std::string text = "<html><body>" + body;
    while (text.size() + 7 < chars) text += "word ";
    text += "</body>";
    // The filler grows in steps of 5, so the closing tag can overshoot by up to 4 characters and
    // lose its tail here. With 2999 and "Short" the text reaches 2994, the tag makes 3001 and the
    // last two characters go; the cleaner accepts an unclosed body.
    return text.substr(0, chars);
}

}  // namespace

TEST(PrivacyPageCleaner, CleansBlanksBreaksAndTheBody) {
    struct Case {
        std::string in, out;
    };
    // The cut keeps the first body tag up to the first closing tag after it. A closing tag that
    // comes earlier is skipped, a missing one keeps the text to its end, and without a body tag
    // nothing is cut.
    for (const Case& c : std::vector<Case>{
             {"a   b", "a b"},                 // three blanks: one pair goes
             {"a    b", "ab"},                 // four blanks: both pairs go
             {"a\t\tb", "ab"},
             {"x<br /><br />y", "xy"},         // the double break becomes one, then it goes
             {"x<br />y<br />z", "xyz"},
             {"head<body>in</body>tail", "<body>in</body>"},
             {"no body here", "no body here"},
             {"a<body>open to the end", "<body>open to the end"},
             {"</body>first<body>then</body>x</body>", "<body>then</body>"},
         }) {
        EXPECT_EQ(PrivacyPageCleaner::clean(c.in), c.out) << c.in;
    }
}

// The linked-list cleaning must give exactly the text of the plain one.
TEST(PrivacyPageCleaner, MatchesTheWholeTextSearchOnRandomPages) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    // The fragments "<", "br" and " />" can meet and form a whole break, either at once or after
    // something between them is removed. Those late matches are what a cleaner that does not
    // search from the start again could miss.
    const std::vector<std::string> pieces = {" ", "  ", "\t", "<br />", "<br /><br />", "<", "br", " />", "a", "b\n"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int n = 1 + int(random() % 400);
        for (int i = 0; i < n; ++i) text += pieces[random() % pieces.size()];
        // Compares the passes alone, without the body cut, and stops at the first difference.
        ASSERT_EQ(PrivacyPageCleaner::passes(text), naiveClean(text)) << "round " << round;
    }
}

TEST(PrefixedTextFile, ReadsOnlyWellFormedFiles) {
    // The prefix is two bytes, high byte first, and counts bytes rather than letters: é takes two,
    // so "hé" has length 3. The explicit size of 5 is needed because the literal begins with a
    // zero byte.
    EXPECT_EQ(PrefixedTextFile::encode("hé").value(), std::string("\x00\x03h\xC3\xA9", 5));
    // 65535 is the largest length two bytes can hold, so one more cannot be encoded.
    EXPECT_FALSE(PrefixedTextFile::encode(std::string(65536, 'a')));
    EXPECT_TRUE(PrefixedTextFile::encode(std::string(65535, 'a')));
    struct Case {
        std::string bytes;
        std::optional<std::string> text;
    };
    // The prefix must match the remaining bytes exactly, neither more nor fewer. An empty text is
    // valid and differs from no text at all.
    for (const Case& c : std::vector<Case>{{std::string("\x00\x02ok", 4), "ok"},
                                           {std::string("\x00\x00", 2), ""},
                                           {std::string("\x00\x05ok", 4), std::nullopt},    // cut short
                                           {std::string("\x00\x01ok", 4), std::nullopt},    // longer than told
                                           {std::string("\x00", 1), std::nullopt},
                                           {std::string("\x00\x02\xC3\x28", 4), std::nullopt}}) {  // not UTF-8
        EXPECT_EQ(PrefixedTextFile::decode(c.bytes), c.text);
    }
}

// Adds access to the cache file on the platform's folders, so a test can plant a cache before a
// start or inspect what the loader left.
class PrivacyPage : public GateTest {
protected:
    engine::Folders& folders() { return platform.services().folders(); }
    // Reads through the same format class, so the length prefix is already stripped from the text
    // returned.
    std::optional<std::string> cache() {
        return PrefixedTextFile::read(folders(), engine::Folder::App, PrivacyPolicy::CACHE_FILE);
    }
};

TEST_F(PrivacyPage, APageIsShownCleanedAndCachedForTheNextStart) {
    {
        // The inner scope ends this start before the next one begins.
        GateSession session(host, server);
        PrivacyPolicy& policy = session.loader();
        EXPECT_EQ(policy.field()->text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
        ASSERT_EQ(server.urls("privacy.mobile.html").size(), 1u);
        // The head lies before the body tag and must be cut. In the marker, three blanks lose one
        // pair and the tab is dropped, which leaves single blanks.
        server.answer("privacy.mobile.html", "<head>x</head>" + page(3500, "Rules   for\t grown-ups"));
        EXPECT_NE(policy.field()->text().find("Rules for grown-ups"), std::string::npos);
        EXPECT_EQ(policy.field()->text().find("x</head>"), std::string::npos);
        EXPECT_EQ(policy.field()->y(), -340);
        // At its lowest place the text's bottom edge stands at 400, so a taller text gives a
        // smaller y.
        EXPECT_DOUBLE_EQ(policy.textLowest(), 400 - policy.field()->height());
        ASSERT_TRUE(cache());
        // The cache holds the cleaned markup as shown, not the server's raw answer.
        EXPECT_EQ(*cache(), policy.field()->htmlText());
    }
    // This server is never answered, so the text found below must have come from the file.
    FakeConsentServer offline;
    GateSession session(host, offline);
    EXPECT_NE(session.loader().field()->text().find("Rules for grown-ups"), std::string::npos)
        << "shown from the cache before any answer";
}

TEST_F(PrivacyPage, AShortPageCountsAsMissingAndLeavesTheCache) {
    ASSERT_TRUE(PrefixedTextFile::write(folders(), engine::Folder::App, PrivacyPolicy::CACHE_FILE, page(3200, "Kept")));
    GateSession session(host, server);
    PrivacyPolicy& policy = session.loader();
    ASSERT_NE(policy.field()->text().find("Kept"), std::string::npos);
    // One character under the 3000 that count as a page. The cached text was on show until now,
    // and the notice replaces it while the file stays as it was.
    server.answer("privacy.mobile.html", page(2999, "Short"));
    EXPECT_EQ(policy.field()->text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
    EXPECT_NE(cache().value_or("").find("Kept"), std::string::npos);
    // Two whole retry intervals pass, enough for a wrongly scheduled retry to show up as a second
    // request.
    host.step(PrivacyPolicy::CALL_TRY_EVERY_SEC * 2);
    EXPECT_EQ(server.urls("privacy.mobile.html").size(), 1u) << "a page that arrived is not retried";
}

TEST_F(PrivacyPage, ABrokenCacheIsIgnoredAndRewritten) {
    // Three ways to be broken: a prefix of 4096 with five bytes behind it, a prefix of 3 with
    // seven behind it, and a correct length over bytes that are not UTF-8.
    for (std::string bytes : {std::string("\x10\x00short", 7), std::string("\x00\x03toolong", 9),
                              std::string("\x00\x02\xFF\xFE", 4)}) {
        ASSERT_TRUE(folders().write(engine::Folder::App, PrivacyPolicy::CACHE_FILE, bytes));
        // Declared before the session so that it is destroyed after it: the installed transport
        // writes into this object.
        FakeConsentServer fresh;
        GateSession session(host, fresh);
        EXPECT_EQ(session.loader().field()->text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
        fresh.answer("privacy.mobile.html", page(3100, "Fresh"));
        EXPECT_NE(cache().value_or("").find("Fresh"), std::string::npos);
    }
}

TEST_F(PrivacyPage, TheServerDownIsRetriedFiveTimes) {
    GateSession session(host, server);
    // Called for its effect: once it returns, the first request is waiting for the failure below.
    session.loader();
    server.fail("privacy.mobile.html");
    EXPECT_TRUE(log.contains("[errorPrivacyLoad]:"));
    for (int retry = 1; retry <= 7; ++retry) {
        // One tick short of the interval, so a retry that came early would be counted here. The
        // count follows min(retry, 6): one request before the first retry, six before the sixth,
        // and still six before a seventh.
        host.step(PrivacyPolicy::CALL_TRY_EVERY_SEC - 1);
        EXPECT_EQ(server.urls("privacy.mobile.html").size(), size_t(std::min(retry, 6))) << "before retry " << retry;
        host.step();
        // After the last retry no call is open, and this then answers nothing.
        server.fail("privacy.mobile.html");
    }
    EXPECT_EQ(server.urls("privacy.mobile.html").size(), 6u);
    EXPECT_EQ(session.loader().retriesMade(), PrivacyPolicy::CALL_TRY_MAX);
}

// Dragging moves the text by the pointer's movement, held between its top and lowest place,
// and the thumb follows from -260 (top) to 295 (lowest).
TEST_F(PrivacyPage, TheWindowScrollsByDragging) {
    GateSession session(host, server);
    PrivacyPolicy& policy = session.loader();
    // The page must be long enough for the text to outgrow the window, or there would be no
    // distance to scroll.
    server.answer("privacy.mobile.html", page(20000));
    policy.show(*session.root);
    ASSERT_TRUE(policy.shown());
    auto* thumb = policy.getChildByName("btnScroll").get();
    EXPECT_DOUBLE_EQ(thumb->y(), -260);
    double top = policy.field()->y();
    // The press only sets the starting point, and each later move is followed by a step so that
    // the window takes it up. From 600 to 400 the pointer rises by 200, and the text with it.
    host.down(640, 600);
    host.step();
    host.move(640, 500);
    host.step();
    host.move(640, 400);
    host.step();
    EXPECT_DOUBLE_EQ(policy.field()->y(), top - 200);
    host.move(640, 5000);  // far down: held at the top
    host.step();
    EXPECT_DOUBLE_EQ(policy.field()->y(), policy.textTop());
    host.move(640, -60000);  // far up: held at the lowest place
    host.step();
    EXPECT_DOUBLE_EQ(policy.field()->y(), policy.textLowest());
    EXPECT_DOUBLE_EQ(thumb->y(), 295);
    host.up(640, 0);
    host.step();
    // Without the release, this move of 600 down would pull the text away from its lowest place.
    host.move(640, 600);
    host.step();
    EXPECT_DOUBLE_EQ(policy.field()->y(), policy.textLowest()) << "no scrolling after the release";
    policy.hide();
    EXPECT_FALSE(policy.shown());
}
