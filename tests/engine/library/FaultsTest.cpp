/*
 * Feeds the library broken, missing and contradictory data and checks that it still hands out
 * usable objects. Most of the tests follow one pattern: capture the log, load a faulty folder,
 * create something from it, then look for an empty clip in place of the broken part and a single
 * log line that explains it. Cycles and instances that outlive their library are also run on a
 * stage, since their children may be made on later frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/render/SvgDocument.h"
#include "engine/util/Log.h"
#include "LibraryPaths.h"

using namespace engine;

namespace {

// Counts lines, not occurrences: each comparison adds 0 or 1, however often the text stands in a
// line.
size_t linesWith(const LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
    return n;
}

// True when a clip made from a symbol holds nothing: what stands in for what cannot be made.
void expectEmptyClip(const DisplayObjectPtr& o) {
    auto clip = std::dynamic_pointer_cast<Clip>(o);
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(clip->totalFrames(), 1);
}

// One row of the table below. The two logged texts have to stand in the same line, which ties the
// place of the fault to its reason.
struct Fault {
    const char* name;
    const char* folder;   // under tests/data/library
    const char* symbol;   // created twice
    const char* child;    // the child that stands empty, or "" for the symbol itself
    const char* logged;   // found in exactly one log line
    const char* logged2;  // and in that same line
};

// With an empty child the symbol asked for is itself replaced. In the other rows the parent loads
// as usual and just the named child stands empty.
const Fault kFaults[] = {
    {"MalformedJson", "faults/json", "Good", "", "broken.json", "line 3"},
    {"MissingSvg", "faults/missing-svg", "Picture", "pic", "nowhere.svg", "no such file"},
    {"MalformedSvg", "faults/broken-svg", "Picture", "pic", "broken.svg", "cannot load"},
    {"MissingElement", "faults/missing-id", "Picture", "pic", "pictures.svg", "#nope"},
    {"FieldOfWrongType", "faults/bad-field", "Panel", "", "bad-field.json", "\"rect\""},
    {"UnknownKind", "faults/bad-kind", "Odd", "", "bad-kind.json", "\"sprite\""},
    {"UnknownChildSymbol", "faults/unknown-child", "Holder", "ghost", "unknown-child.json", "\"Nobody\""},
    {"MissingSymbolFolder", "faults/absent", "Anything", "", "faults/absent", "not found"},
};

// Loaded SVG documents are shared between libraries, so a file opened by an earlier case would
// otherwise not be opened, or complained about, again.
class LibraryFault : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { SvgDocument::clearLoaded(); }  // so each case opens its art afresh
};

}  // namespace

TEST_P(LibraryFault, IsLoggedOnceAndGivesAnEmptyClip) {
    const Fault& f = GetParam();
    // Capturing begins before the library is built, because some faults are logged while the files
    // are read and others when an object is made.
    LogCapture log;
    Library library(libraryData(f.folder), fixtureArt());
    for (int i = 0; i < 2; ++i) {
        auto made = library.create(f.symbol);
        ASSERT_NE(made, nullptr);
        // Tests the first character, so "" means that the symbol itself is at fault.
        if (*f.child) {
            auto clip = std::dynamic_pointer_cast<Clip>(made);
            ASSERT_NE(clip, nullptr);
            expectEmptyClip(clip->getChildByName(f.child));
        } else {
            expectEmptyClip(made);
        }
    }
    EXPECT_EQ(linesWith(log, f.logged), 1u);
    for (const auto& l : log.lines()) {
        if (l.find(f.logged) != std::string::npos) {
            EXPECT_NE(l.find(f.logged2), std::string::npos) << l;
        }
    }
}

// Names the cases after the rows. GoogleTest needs these names to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Library, LibraryFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryFaults, UnknownNameIsLoggedOnceAndGivesAnEmptyClip) {
    Library library(libraryData("symbols"), fixtureArt());
    LogCapture log;
    expectEmptyClip(library.create("NoSuchThing"));
    auto again = library.create("NoSuchThing");
    expectEmptyClip(again);
    EXPECT_EQ(again->symbolName(), "NoSuchThing");
    EXPECT_EQ(linesWith(log, "NoSuchThing"), 1u);
    EXPECT_FALSE(library.has("NoSuchThing"));
}

TEST(LibraryFaults, UnknownFieldIsReportedAndTheRestStillLoads) {
    LogCapture log;
    Library library(libraryData("faults-typo"), fixtureArt());
    auto clip = library.create<Clip>("Typo");
    ASSERT_NE(clip, nullptr);
    auto child = clip->getChildByName("c");
    ASSERT_NE(child, nullptr);
    // The misspelt field has no effect, so the scale keeps its default of 1, while x from the same
    // file is taken over.
    EXPECT_DOUBLE_EQ(child->scaleX(), 1);
    EXPECT_DOUBLE_EQ(child->x(), 12);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"scalex\""), std::string::npos);
    // check() reports in the same words as the log, so both can be compared directly.
    EXPECT_EQ(library.check(), log.lines());
}

// The empty clip that stands in for what cannot be made has no timeline.
bool isStandIn(const DisplayObject& o) {
    auto* clip = dynamic_cast<const Clip*>(&o);
    return clip && !clip->timeline();
}

// Fails when an object made from a symbol sits inside another instance of the same symbol.
void expectNoSelfNesting(const DisplayObject& o, std::vector<std::string>& above) {
    const std::string& self = o.symbolName();
    if (!self.empty() && !isStandIn(o)) {
        EXPECT_EQ(std::find(above.begin(), above.end(), self), above.end()) << self << " inside itself";
    }
    // Pushed even when empty, so that the pop below always takes off this object's own entry.
    // Siblings never see each other's names.
    above.push_back(self);
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) expectNoSelfNesting(*k, above);
    above.pop_back();
}

TEST(LibraryFaults, CyclesAreCutAndLoggedOnceEach) {
    LogCapture log;
    Library library(libraryData("cycles"), fixtureArt());
    // Nothing has been created yet, so the cycles are found while loading. One of the two lines is
    // for "Loop", which contains itself directly.
    EXPECT_EQ(linesWith(log, "cycle"), 2u);
    EXPECT_EQ(linesWith(log, "\"Loop\" > \"Loop\""), 1u);
    TestHost host;
    for (const char* name : {"Loop", "Outer", "Inner"}) host.stage().addChild(library.create(name));
    // Children can be placed on later frames, so the tree is checked again after each tick.
    for (int tick = 0; tick < 4; ++tick) {
        host.step();
        std::vector<std::string> above;
        expectNoSelfNesting(host.stage(), above);
    }
    auto loop = library.create<Clip>("Loop");
    ASSERT_NE(loop, nullptr);
    // Cutting a cycle replaces just the child that closes it; the sibling "leaf" stays as it was.
    expectEmptyClip(loop->getChildByName("self"));
    EXPECT_NE(loop->getChildByName("leaf"), nullptr);
}

TEST(LibraryFaults, InstanceOutlivingItsLibraryGetsEmptyChildren) {
    TestHost host;
    ClipPtr scene;
    {
        // The inner block destroys the library while the scene lives on. The spark is first placed
        // on frame 2, after that point, so it can no longer be made from its symbol.
        Library library(libraryData("symbols"), fixtureArt());
        scene = library.create<Clip>("Scene");
    }
    host.stage().addChild(scene);
    host.step(2);
    ASSERT_EQ(scene->currentFrame(), 2);
    expectEmptyClip(scene->getChildByName("spark"));
    EXPECT_NE(scene->getChildByName("backdrop"), nullptr);  // made while the library lived
}

TEST(LibraryFaults, SymbolDefinedTwiceKeepsTheFirstFileInPathOrder) {
    LogCapture log;
    Library library(libraryData("faults-duplicate"), fixtureArt());
    // The one line names both files, which lets the reader find the pair that clashes.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("b.json"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("a.json"), std::string::npos);
    EXPECT_NE(library.create<Shape>("Twin"), nullptr);
}
