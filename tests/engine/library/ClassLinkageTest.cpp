/*
 * Checks how a library symbol is tied to a C++ class that was registered by name. Creating a
 * symbol looks up its class, builds the object with its first frame's children, and then calls
 * initialize(), where TestPage notes what it can already see. The remaining cases cover a class
 * without a symbol, a symbol whose class is not registered, and a class whose factory throws.
 */
#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "TestHost.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/Library.h"
#include "engine/util/Log.h"
#include "LibraryPaths.h"

using namespace engine;

namespace {

// A class as the game writes one: it finds its named children in initialize().
class TestPage : public Clip {
public:
    // Takes a snapshot instead of asserting, so that a test can tell what was ready at this moment
    // from what came later.
    void initialize() override {
        ++initialized;
        framesAtInit = totalFrames();
        playBtnAtInit = getChildByName("playBtn");
        addFrameScript(2, [this] { ++frame2Runs; });
    }
    int initialized = 0;
    int framesAtInit = 0;
    int frame2Runs = 0;
    DisplayObjectPtr playBtnAtInit;
};

// The registry is shared by the whole process, so TearDown takes the names out again to keep them
// from other tests. The library member is built before SetUp runs, so classes are found at
// creation and need not be registered when the symbols load.
class ClassLinkage : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::add("TestPage", [] { return std::make_shared<TestPage>(); });
        ClassRegistry::add("BareClass", [] { return std::make_shared<TestPage>(); });
    }
    void TearDown() override {
        ClassRegistry::remove("TestPage");
        ClassRegistry::remove("BareClass");
    }
    Library library{libraryData("symbols"), fixtureArt()};
};

}  // namespace

// Two frames and a placed playBtn seen from initialize() prove that the timeline and the children
// of frame one came first.
TEST_F(ClassLinkage, LinkedSymbolIsMadeAsItsClassAndInitializedAfterFrameOne) {
    auto page = library.create<TestPage>("StartScreen");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->symbolName(), "StartScreen");
    EXPECT_EQ(page->initialized, 1);
    EXPECT_EQ(page->framesAtInit, 2);
    ASSERT_NE(page->playBtnAtInit, nullptr);
    EXPECT_EQ(page->playBtnAtInit->parent(), page.get());
    EXPECT_DOUBLE_EQ(page->playBtnAtInit->x(), 640);
}

TEST_F(ClassLinkage, FrameScriptsAddedInInitializeRunOnTheTick) {
    TestHost host;
    auto page = library.create<TestPage>("StartScreen");
    host.stage().addChild(page);
    // The first tick holds frame one and the second enters frame two, which runs the script once
    // and places "later".
    host.step(2);
    EXPECT_EQ(page->currentFrame(), 2);
    EXPECT_EQ(page->frame2Runs, 1);
    EXPECT_NE(page->getChildByName("later"), nullptr);
}

TEST_F(ClassLinkage, CreateByClassName) {
    struct Case {
        const char* name;
        const char* symbolName;
        int totalFrames;
        bool hasPlayBtn;
    };
    const Case cases[] = {
        {"TestPage", "StartScreen", 2, true},  // the symbol linked to the class
        {"BareClass", "BareClass", 1, false},  // registered, no symbol: an empty timeline
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(library.has(c.name));
        auto page = library.create<TestPage>(c.name);
        ASSERT_NE(page, nullptr);
        // A class name leads to the symbol linked to it, so the object made for "TestPage" calls
        // itself "StartScreen".
        EXPECT_EQ(page->symbolName(), c.symbolName);
        EXPECT_EQ(page->initialized, 1);
        EXPECT_EQ(page->totalFrames(), c.totalFrames);
        EXPECT_EQ(page->playBtnAtInit != nullptr, c.hasPlayBtn);
    }
}

TEST_F(ClassLinkage, UnregisteredClassFallsBackToAPlainClipAndLogsOnce) {
    // Capturing starts after the fixture's library has loaded, so the single line expected below
    // comes from the two creations. It has to name both the class and the symbol.
    LogCapture log;
    auto first = library.create<Clip>("Orphan");
    auto second = library.create<Clip>("Orphan");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<TestPage>(first), nullptr);
    EXPECT_NE(first->getChildByName("inside"), nullptr);  // its timeline is still built
    EXPECT_NE(second->getChildByName("inside"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("NoSuchClass"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("Orphan"), std::string::npos);
}

TEST_F(ClassLinkage, FailingClassIsLoggedAndReplacedByAnEmptyClip) {
    // Adding the name again replaces the factory from SetUp; TearDown removes this one in the same
    // way.
    ClassRegistry::add("TestPage", []() -> std::shared_ptr<Clip> { throw std::runtime_error("no memory for it"); });
    LogCapture log;
    // The exception must not leave create(): its text goes to the log, and the caller gets a clip
    // that still bears the symbol's name.
    auto made = library.create("StartScreen");
    ASSERT_NE(made, nullptr);
    auto clip = std::dynamic_pointer_cast<Clip>(made);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(clip->symbolName(), "StartScreen");
    EXPECT_TRUE(log.contains("no memory for it"));
}
