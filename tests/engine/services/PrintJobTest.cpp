#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/services/Folders.h"
#include "engine/services/PrintJob.h"
#include "engine/services/PrintQueue.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

int count(const std::string& text, const std::regex& pattern) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

int pageCount(const std::string& pdf) { return count(pdf, std::regex("/Type\\s*/Page[^s]")); }

// The compressed pixels of the first image in a PDF.
std::string firstImage(const std::string& pdf) {
    size_t image = pdf.find("/Subtype /Image");
    if (image == std::string::npos) return "";
    size_t from = pdf.find("stream\n", image), to = pdf.find("endstream", from);
    return from == std::string::npos || to == std::string::npos ? "" : pdf.substr(from + 7, to - from - 7);
}
int imageCount(const std::string& pdf) { return count(pdf, std::regex("/Subtype\\s*/Image")); }

class PrintJobTest : public ::testing::Test {
protected:
    PrintJobTest() {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0xFF66CC);
        shape->graphics().drawRect(0, 0, 1280, 768);
        shape->graphics().endFill();
        scene->addChild(shape);
    }
    void paint(uint32_t colour) {
        auto& g = std::static_pointer_cast<Shape>(scene->getChildAt(0))->graphics();
        g.clear();
        g.beginFill(colour);
        g.drawRect(0, 0, 1280, 768);
        g.endFill();
    }

    std::string printed(const std::string& name) { return folders.read(Folder::Prints, name).value_or(""); }

    TempFolder temp;
    Folders folders{{temp.path()}};
    TraceCapture trace;
    LogCapture log;
    std::shared_ptr<Container> scene = std::make_shared<Container>();
    const Rectangle area{0, 0, 700, 550};
};

TEST_F(PrintJobTest, EveryPageLandsInOnePdf) {
    PrintJob job(folders);
    ASSERT_TRUE(job.start());
    double scale = job.pageWidth() / 1280;
    EXPECT_TRUE(job.addPage(*scene, area, scale));
    EXPECT_TRUE(job.addPage(Container(), area, scale));  // a page with nothing to draw
    EXPECT_TRUE(job.addPage(*scene, {100, 100, 300, 200}, 1));
    EXPECT_EQ(job.pages(), 3);
    auto path = job.send();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folders.path(Folder::Prints) / "print.pdf");
    std::string pdf = printed("print.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pageCount(pdf), 3);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.28 841.89 ]"), std::string::npos);
    EXPECT_EQ(trace.fieldsOf("printed"), (std::vector<json>{{{"path", path->string()}, {"pages", 3}}}));
}

TEST_F(PrintJobTest, ABitmapPageIsAnImageAndAVectorPageIsNot) {
    PrintJob vector(folders, {.name = "vector"}), bitmap(folders, {.name = "bitmap", .bitmapDpi = 72});
    ASSERT_TRUE(vector.start() && bitmap.start());
    ASSERT_TRUE(vector.addPage(*scene, area, 0.5));
    ASSERT_TRUE(bitmap.addPage(*scene, area, 0.5, /*asBitmap=*/true));
    ASSERT_TRUE(vector.send() && bitmap.send());
    EXPECT_EQ(imageCount(printed("vector.pdf")), 0);
    EXPECT_EQ(imageCount(printed("bitmap.pdf")), 1);
    EXPECT_EQ(pageCount(printed("bitmap.pdf")), 1);
}

TEST_F(PrintJobTest, ABitmapPageShowsTheSceneAsItWasWhenItWasAdded) {
    auto printNow = [&](const std::string& name) {
        PrintJob job(folders, {.name = name, .bitmapDpi = 72});
        job.start();
        job.addPage(*scene, area, 0.5, true);
        return printed(job.send()->filename().string());
    };
    std::string pink = printNow("pink");
    PrintQueue queue;
    PrintJob later(folders, {.name = "later", .bitmapDpi = 72}, &queue);
    ASSERT_TRUE(later.start());
    ASSERT_TRUE(later.addPage(*scene, area, 0.5, true));
    paint(0x66CC66);
    std::string green = printNow("green");
    std::optional<std::filesystem::path> written;
    ASSERT_TRUE(later.send([&written](const auto& path) { written = path; }));
    paint(0x3366FF);
    queue.finish();
    ASSERT_TRUE(written);
    ASSERT_FALSE(firstImage(pink).empty());
    EXPECT_EQ(firstImage(printed(written->filename().string())), firstImage(pink));
    EXPECT_NE(firstImage(green), firstImage(pink));
}

TEST_F(PrintJobTest, SentJobsAreWrittenInTheirOrderOnlyWhenPolledOrFinished) {
    std::vector<std::string> done;
    {
        PrintQueue queue;
        for (const char* name : {"first", "second", "first"}) {
            PrintJob job(folders, {.name = name}, &queue);
            ASSERT_TRUE(job.start());
            ASSERT_TRUE(job.addPage(*scene, area, 0.5, true));
            ASSERT_TRUE(job.send([&done](const auto& path) { done.push_back(path ? path->filename().string() : "-"); }));
            EXPECT_FALSE(job.send()) << "a sent job is over";
        }
        EXPECT_TRUE(folders.list(Folder::Prints).empty());
        EXPECT_TRUE(trace.fieldsOf("printed").empty());
        queue.wait(60000);
        queue.poll();
        ASSERT_FALSE(done.empty()) << "the first job is built within a minute";
        EXPECT_EQ(done[0], "first.pdf");
        EXPECT_EQ(queue.pending(), 3 - done.size());
    }  // the queue finishes the rest as it goes, as when the game quits
    EXPECT_EQ(done, (std::vector<std::string>{"first.pdf", "second.pdf", "first 2.pdf"}));
    EXPECT_EQ(folders.list(Folder::Prints), (std::vector<std::string>{"first 2.pdf", "first.pdf", "second.pdf"}));
    EXPECT_EQ(trace.fieldsOf("printed").size(), 3u);
}

TEST_F(PrintJobTest, NothingToSendIsRefusedAtOnceAndNeverTold) {
    PrintQueue queue;
    int told = 0;
    PrintJob notStarted(folders, {}, &queue), empty(folders, {}, &queue);
    EXPECT_FALSE(notStarted.send([&told](const auto&) { ++told; }));
    ASSERT_TRUE(empty.start());
    EXPECT_FALSE(empty.send([&told](const auto&) { ++told; }));
    queue.finish();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_TRUE(log.contains("[PrintJob] send: no page to print"));
}

TEST_F(PrintJobTest, APageThatCannotBeWrittenIsLoggedWhenFinishedAndToldAsNothing) {
    std::filesystem::create_directories(folders.path(Folder::Prints).parent_path());
    std::ofstream(folders.path(Folder::Prints)) << "a file where the folder should be";
    PrintQueue queue;
    PrintJob job(folders, {}, &queue);
    ASSERT_TRUE(job.start() && job.addPage(*scene, area, 0.5, true));
    std::vector<std::optional<std::filesystem::path>> told;
    ASSERT_TRUE(job.send([&told](const auto& path) { told.push_back(path); }));
    queue.wait(60000);
    EXPECT_FALSE(log.contains("[Folders] cannot create the folder for print.pdf")) << "logged off the game thread";
    queue.poll();
    EXPECT_TRUE(log.contains("[Folders] cannot create the folder for print.pdf"));
    EXPECT_EQ(told, (std::vector<std::optional<std::filesystem::path>>{std::nullopt}));
    EXPECT_TRUE(trace.fieldsOf("printed").empty());
}

TEST_F(PrintJobTest, ALaterJobNeverReplacesAnEarlierPrint) {
    for (int i = 0; i < 2; ++i) {
        PrintJob job(folders);
        ASSERT_TRUE(job.start());
        job.addPage(*scene, area, 1);
        ASSERT_TRUE(job.send());
    }
    EXPECT_EQ(folders.list(Folder::Prints), (std::vector<std::string>{"print 2.pdf", "print.pdf"}));
}

TEST_F(PrintJobTest, WithoutAPrinterTheJobNeverStarts) {
    PrintJob job(folders, {.printer = "none"});
    EXPECT_FALSE(job.start());
    EXPECT_TRUE(log.contains("[PrintJob] no printer"));
    EXPECT_FALSE(job.addPage(*scene, area, 1));
    EXPECT_EQ(job.send(), std::nullopt);
    EXPECT_TRUE(folders.list(Folder::Prints).empty());
    EXPECT_TRUE(trace.fieldsOf("printed").empty());
}

TEST_F(PrintJobTest, NothingToPrintIsAFailure) {
    PrintJob job(folders);
    ASSERT_TRUE(job.start());
    EXPECT_FALSE(job.addPage(*scene, {0, 0, 0, 100}, 1));
    EXPECT_FALSE(job.addPage(*scene, area, 0));
    EXPECT_EQ(job.send(), std::nullopt);
    EXPECT_TRUE(log.contains("[PrintJob] send: no page to print"));
    EXPECT_FALSE(job.send());  // a sent job is over
    EXPECT_TRUE(folders.list(Folder::Prints).empty());
}

}  // namespace
