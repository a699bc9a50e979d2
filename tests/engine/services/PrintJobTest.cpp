/*
 * Prints scenes into PDF files in a temporary folder and checks the files, the trace and the log.
 * A job goes through start, addPage and send; without a queue send writes the file before it
 * returns, with a PrintQueue the file appears and the callback runs only when the queue is polled,
 * finished or destroyed. Bitmap pages keep the pixels of the moment they were added, so later
 * changes to the scene must not reach them. The last tests take a bitmap page in several calls and
 * compare it, pixel by pixel, with the same page taken in one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/display/TextField.h"
#include "engine/render/TreeSignature.h"
#include "engine/display/Shape.h"
#include "engine/services/Folders.h"
#include "engine/services/PrintJob.h"
#include "engine/services/PrintQueue.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

int count(const std::string& text, const std::regex& pattern) {
    // An iterator made without arguments is the end, so the distance is the number of matches that
    // do not overlap.
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// The character after "Page" must not be an s, or the "/Type /Pages" node that holds the page tree
// would be counted as a page too.
int pageCount(const std::string& pdf) { return count(pdf, std::regex("/Type\\s*/Page[^s]")); }

// The compressed pixels of the first image in a PDF.
std::string firstImage(const std::string& pdf) {
    size_t image = pdf.find("/Subtype /Image");
    if (image == std::string::npos) return "";
    // The search starts at the image's own dictionary, so the next "stream" is its data. If there
    // is none, the second search starts past the end and fails as well.
    size_t from = pdf.find("stream\n", image), to = pdf.find("endstream", from);
    // 7 is the length of "stream" with its newline. The bytes stay compressed: they serve only to
    // compare one print with another.
    return from == std::string::npos || to == std::string::npos ? "" : pdf.substr(from + 7, to - from - 7);
}
int imageCount(const std::string& pdf) { return count(pdf, std::regex("/Subtype\\s*/Image")); }

// Gives each test its own folder, trace, log and a scene whose only child is a pink rectangle
// larger than the printed area.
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
        // Repaints the background in place. It relies on the background being child 0, so tests
        // that add shapes must add them after it.
        auto& g = std::static_pointer_cast<Shape>(scene->getChildAt(0))->graphics();
        g.clear();
        g.beginFill(colour);
        g.drawRect(0, 0, 1280, 768);
        g.endFill();
    }

    // A file that cannot be read gives an empty string, which then counts as no pages and no
    // images.
    std::string printed(const std::string& name) { return folders.read(Folder::Prints, name).value_or(""); }

    // The order matters: folders is built from the path of temp, so temp must come first.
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
    // Fits the 1280 units of the scene's width to the width of the page.
    double scale = job.pageWidth() / 1280;
    EXPECT_TRUE(job.addPage(*scene, area, scale));
    EXPECT_TRUE(job.addPage(Container(), area, scale));  // a page with nothing to draw
    EXPECT_TRUE(job.addPage(*scene, {100, 100, 300, 200}, 1));
    EXPECT_EQ(job.pages(), 3);
    auto path = job.send();
    ASSERT_TRUE(path);
    // A job without a name of its own is written as print.pdf.
    EXPECT_EQ(*path, folders.path(Folder::Prints) / "print.pdf");
    std::string pdf = printed("print.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pageCount(pdf), 3);
    // A4 upright in points: 210 mm * 72 / 25.4 = 595.28 and 297 mm * 72 / 25.4 = 841.89. The paper
    // stays the same whatever area and scale a page has.
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.28 841.89 ]"), std::string::npos);
    // One trace line for the whole job, with the number of its pages, not one for each page.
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
    // Prints the scene as it looks now. This job has no queue, so the file can be read as soon as
    // send returns.
    auto printNow = [&](const std::string& name) {
        PrintJob job(folders, {.name = name, .bitmapDpi = 72});
        job.start();
        job.addPage(*scene, area, 0.5, true);
        return printed(job.send()->filename().string());
    };
    std::string pink = printNow("pink");
    PrintQueue queue;
    // This page is taken while the scene is pink. The scene turns green before the job is sent and
    // blue before the queue writes it, so a page drawn at either of those moments would not match
    // the pink print.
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
    // Two prints without an image would compare as equal, so the first must be shown to have one.
    ASSERT_FALSE(firstImage(pink).empty());
    EXPECT_EQ(firstImage(printed(written->filename().string())), firstImage(pink));
    // Proves that the comparison can tell two colours apart; without it the check above could pass
    // on any pair of prints.
    EXPECT_NE(firstImage(green), firstImage(pink));
}

TEST_F(PrintJobTest, SentJobsAreWrittenInTheirOrderOnlyWhenPolledOrFinished) {
    // Declared outside the block because the queue still runs callbacks while it is being
    // destroyed, and they write to this list.
    std::vector<std::string> done;
    {
        PrintQueue queue;
        // The third job repeats the name of the first, which is not on disk yet. Its free name
        // must be chosen when it is written: "first 2.pdf".
        for (const char* name : {"first", "second", "first"}) {
            // Each job ends with its turn of the loop while its print is still waiting, so the
            // queue cannot depend on the job object.
            PrintJob job(folders, {.name = name}, &queue);
            ASSERT_TRUE(job.start());
            ASSERT_TRUE(job.addPage(*scene, area, 0.5, true));
            ASSERT_TRUE(job.send([&done](const auto& path) { done.push_back(path ? path->filename().string() : "-"); }));
            EXPECT_FALSE(job.send()) << "a sent job is over";
        }
        // Three jobs are sent, yet no file and no trace line may appear before the first poll.
        EXPECT_TRUE(folders.list(Folder::Prints).empty());
        EXPECT_TRUE(trace.fieldsOf("printed").empty());
        queue.wait(60000);
        queue.poll();
        ASSERT_FALSE(done.empty()) << "the first job is built within a minute";
        EXPECT_EQ(done[0], "first.pdf");
        // One poll may write more than one job, depending on how many are ready, so the expected
        // rest is worked out from the callbacks that have run.
        EXPECT_EQ(queue.pending(), 3 - done.size());
    }  // the queue finishes the rest as it goes, as when the game quits
    EXPECT_EQ(done, (std::vector<std::string>{"first.pdf", "second.pdf", "first 2.pdf"}));
    // The folder's list is sorted by name and not by time: a space sorts before a dot, so "first
    // 2.pdf" precedes "first.pdf".
    EXPECT_EQ(folders.list(Folder::Prints), (std::vector<std::string>{"first 2.pdf", "first.pdf", "second.pdf"}));
    EXPECT_EQ(trace.fieldsOf("printed").size(), 3u);
}

TEST_F(PrintJobTest, NothingToSendIsRefusedAtOnceAndNeverTold) {
    PrintQueue queue;
    int told = 0;
    // Two ways to have no page: a job that was never started, and one that was started but got
    // none.
    PrintJob notStarted(folders, {}, &queue), empty(folders, {}, &queue);
    EXPECT_FALSE(notStarted.send([&told](const auto&) { ++told; }));
    ASSERT_TRUE(empty.start());
    EXPECT_FALSE(empty.send([&told](const auto&) { ++told; }));
    // A callback queued by mistake would run here, so the count below also covers late calls.
    queue.finish();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_TRUE(log.contains("[PrintJob] send: no page to print"));
}

TEST_F(PrintJobTest, APageThatCannotBeWrittenIsLoggedWhenFinishedAndToldAsNothing) {
    std::filesystem::create_directories(folders.path(Folder::Prints).parent_path());
    // A plain file takes the folder's place, so creating the folder must fail. Its parent has to
    // exist first, or this file could not be written either. The temporary stream closes at the
    // end of the statement.
    std::ofstream(folders.path(Folder::Prints)) << "a file where the folder should be";
    PrintQueue queue;
    PrintJob job(folders, {}, &queue);
    ASSERT_TRUE(job.start() && job.addPage(*scene, area, 0.5, true));
    std::vector<std::optional<std::filesystem::path>> told;
    ASSERT_TRUE(job.send([&told](const auto& path) { told.push_back(path); }));
    // By now the work off the game thread has been done and has failed, but the failure is held
    // back until poll, which logs it and runs the callback.
    queue.wait(60000);
    EXPECT_FALSE(log.contains("[Folders] cannot create the folder for print.pdf")) << "logged off the game thread";
    queue.poll();
    EXPECT_TRUE(log.contains("[Folders] cannot create the folder for print.pdf"));
    // The callback runs exactly once, with an empty path: send had accepted the job, so its sender
    // must hear the outcome.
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
    // Both jobs use the default name, and the second gets a number instead of replacing the first
    // file.
    EXPECT_EQ(folders.list(Folder::Prints), (std::vector<std::string>{"print 2.pdf", "print.pdf"}));
}

TEST_F(PrintJobTest, WithoutAPrinterTheJobNeverStarts) {
    PrintJob job(folders, {.printer = "none"});
    // After a failed start the job stays unusable: adding a page and sending are refused, and
    // neither leaves a file or a trace line.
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
    // An area without width and a scale of zero each leave nothing to draw. The page is refused,
    // but the job stays started.
    EXPECT_FALSE(job.addPage(*scene, {0, 0, 0, 100}, 1));
    EXPECT_FALSE(job.addPage(*scene, area, 0));
    EXPECT_EQ(job.send(), std::nullopt);
    EXPECT_TRUE(log.contains("[PrintJob] send: no page to print"));
    EXPECT_FALSE(job.send());  // a sent job is over
    EXPECT_TRUE(folders.list(Folder::Prints).empty());
}

// A scene with every way of painting that pieces drawn one after the other must compose as the
// whole does: overlapping translucent and antialiased edges, strokes, blurs and glows, a mask, an
// erase inside a layer, text, containers with a look of their own (taken whole) or none (taken
// apart), one with a drawing of its own.
std::shared_ptr<Container> pieceScene() {
    auto scene = std::make_shared<Container>();
    // Adds the shape before returning it, so filters, rotation, masks and blend modes can be set
    // on the result at the call.
    auto shape = [](Container& into, auto draw) {
        auto s = std::make_shared<Shape>();
        draw(s->graphics());
        into.addChild(s);
        return s;
    };
    shape(*scene, [](Graphics& g) {
        g.beginFill(0xFFE0F0);
        g.drawRect(0, 0, 1280, 768);
        g.endFill();
    });
    shape(*scene, [](Graphics& g) {
        g.lineStyle(7, 0x502040);
        g.beginFill(0xC080FF, 0.8);
        g.drawEllipse(40, 30, 500, 333);
        g.endFill();
    })->setRotation(17);
    // The first container has only a position, so its children can be drawn one by one. The second
    // has an alpha, so its children must be composed together first: where two of them overlap,
    // drawing each at 0.55 would cover 1 - 0.45 * 0.45 = 0.80 of the background instead of 0.55.
    auto plain = std::make_shared<Container>(), faded = std::make_shared<Container>();
    plain->setPosition(13.3, 7.7);
    scene->addChild(plain);
    shape(*plain, [](Graphics& g) {
        g.beginFill(0x40C0A0);
        g.drawCircle(350, 260, 120);
        g.endFill();
    })->setFilters({BlurFilter{23, 17, 2}});
    shape(*plain, [](Graphics& g) {
        g.beginFill(0xFFB080, 0.6);
        g.drawRoundRect(420, 90, 210, 377, 60);
        g.endFill();
    })->setFilters({GlowFilter{0xFF00FF, 1, 15, 15, 3, 1}});
    faded->setAlpha(0.55);
    plain->addChild(faded);
    shape(*faded, [](Graphics& g) {
        g.beginFill(0x3060FF);
        g.drawRect(100, 330, 400, 200);
        g.endFill();
    });
    shape(*faded, [](Graphics& g) {
        g.beginFill(0xFF3060);
        g.drawCircle(380, 420, 90);
        g.endFill();
    });
    auto masked = shape(*scene, [](Graphics& g) {
        g.beginFill(0x30A0FF);
        g.drawRect(700, 330, 400, 200);
        g.endFill();
    });
    masked->setMask(shape(*scene, [](Graphics& g) {
        g.beginFill(0);
        g.drawCircle(900, 430, 97.3);
        g.endFill();
    }));
    auto layer = std::make_shared<Container>();
    // The layer is composed by itself first, so the erasing circle cuts a hole in the red
    // rectangle and not in what lies below the layer.
    layer->setBlendMode(BlendMode::Layer);
    shape(*layer, [](Graphics& g) {
        g.beginFill(0xFF3030);
        g.drawRect(520, 300, 170, 230);
        g.endFill();
    });
    shape(*layer, [](Graphics& g) {
        g.beginFill(0);
        g.drawCircle(600, 400, 61.7);
        g.endFill();
    })->setBlendMode(BlendMode::Erase);
    scene->addChild(layer);
    auto drawn = std::make_shared<Container>();
    // The container's own drawing lies under its child and overlaps it. Both are half transparent,
    // so leaving one out or swapping them changes the pixels.
    drawn->graphics().beginFill(0x208020, 0.5);
    drawn->graphics().drawCircle(200, 500, 80);
    drawn->graphics().endFill();
    shape(*drawn, [](Graphics& g) {
        g.beginFill(0x802080, 0.5);
        g.drawCircle(250, 520, 70);
        g.endFill();
    });
    scene->addChild(drawn);
    shape(*scene, [](Graphics& g) {
        g.beginFill(0x000000, 0.3);
        g.drawCircle(330, 300, 200);
        // Multiply depends on what is already there, so this shape comes out right only if all the
        // pieces below it were drawn before.
        g.endFill();
    })->setBlendMode(BlendMode::Multiply);
    auto text = std::make_shared<TextField>();
    text->setText("Parts of a page");
    text->setPosition(60, 250);
    text->setScale(3.3);
    scene->addChild(text);
    return scene;
}

bool samePixels(const Raster& a, const Raster& b) {
    // Rows are compared one at a time and only over their 4 bytes per pixel, as the two strides
    // may differ and the bytes past the width are no pixels.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.data() + y * a.stride(), b.data() + y * b.stride(), size_t(a.width()) * 4) != 0) return false;
    return true;
}

TEST_F(PrintJobTest, APageTakenPartByPartHasThePixelsOfThePageTakenAtOnce) {
    auto tree = pieceScene();
    // The job is never started: taking a page only draws it, and only adding it needs a started
    // job.
    PrintJob job(folders, {.bitmapDpi = 150});
    double scale = job.pageWidth() / 1280;
    PrintJob::TakenPage once = job.takeBitmapPage(*tree, area, scale);
    ASSERT_TRUE(once.whole());
    // From two large parts to more parts than a small scene is likely to fill.
    for (int parts : {2, 5, 100}) {
        SCOPED_TRACE(parts);
        PrintJob::TakenPage taken;
        int calls = 0;
        size_t pieces = 0;
        PrintJob::Part part;
        do {
            part = job.takeBitmapPart(taken, *tree, area, scale, parts);
            ASSERT_GT(taken.pieces, pieces) << "each call draws pieces";
            pieces = taken.pieces;
            // The limit on calls ends the loop if a page never becomes whole; the check after it
            // then fails instead of the test hanging.
            ++calls;
        } while (part == PrintJob::Part::Taken && calls < 1000);
        ASSERT_EQ(part, PrintJob::Part::Whole);
        EXPECT_GT(calls, 1);
        // A call draws at least one piece, so asking for 100 parts cannot take more calls than
        // there are pieces, and asking for fewer parts keeps to that number.
        EXPECT_LE(calls, std::max(parts, int(pieces)));
        EXPECT_EQ(taken.signature, once.signature);
        EXPECT_TRUE(samePixels(*taken.bitmap, *once.bitmap));
        EXPECT_EQ(job.takeBitmapPart(taken, *tree, area, scale, parts), PrintJob::Part::Whole) << "nothing left to take";
        EXPECT_EQ(treeSignature(*tree), once.signature) << "every piece is shown again";
    }
}

TEST_F(PrintJobTest, AChangeBetweenPartsStartsThePageOverAndAWholePageIsNeverDrawnAgain) {
    // With the background this makes four shapes, so the first of four parts leaves the page
    // unfinished.
    for (int i = 0; i < 3; ++i) {
        auto dot = std::make_shared<Shape>();
        dot->graphics().beginFill(0x202020);
        dot->graphics().drawCircle(100 + 200 * i, 300, 90);
        dot->graphics().endFill();
        scene->addChild(dot);
    }
    PrintJob job(folders, {.bitmapDpi = 72});
    ASSERT_TRUE(job.start());
    PrintJob::TakenPage taken;
    ASSERT_EQ(job.takeBitmapPart(taken, *scene, area, 0.5, 4), PrintJob::Part::Taken);
    EXPECT_FALSE(job.addPage(taken)) << "part of a page is not a page";
    paint(0x66CC66);
    // The half-drawn page would mix pink and green, so it is dropped, and this call only reports
    // the change. The next call starts again from nothing.
    EXPECT_EQ(job.takeBitmapPart(taken, *scene, area, 0.5, 4), PrintJob::Part::Changed);
    EXPECT_EQ(taken.bitmap, nullptr);
    while (job.takeBitmapPart(taken, *scene, area, 0.5, 4) == PrintJob::Part::Taken) {
    }
    ASSERT_TRUE(taken.whole());
    EXPECT_TRUE(samePixels(*taken.bitmap, *job.takeBitmapPage(*scene, area, 0.5).bitmap));
    EXPECT_TRUE(job.addPage(taken));

    // The page added shares its bitmap with the page taken: a later take draws elsewhere.
    auto green = taken.bitmap;
    uint32_t greenPixel = green->getPixel32(10, 10);
    paint(0x3366FF);
    // A whole page is checked against the scene too: the new colour makes it out of date, and one
    // further call with a single part takes it completely.
    ASSERT_EQ(job.takeBitmapPart(taken, *scene, area, 0.5, 4), PrintJob::Part::Changed);
    ASSERT_EQ(job.takeBitmapPart(taken, *scene, area, 0.5, 1), PrintJob::Part::Whole);
    EXPECT_NE(taken.bitmap, green);
    // The pixel at (10, 10) shows only the background, clear of the dots. The old bitmap must keep
    // its green, as the job still has to print it.
    EXPECT_EQ(green->getPixel32(10, 10), greenPixel);
    EXPECT_NE(taken.bitmap->getPixel32(10, 10), greenPixel);

    // Another area is another page.
    auto blue = taken.bitmap;
    EXPECT_EQ(job.takeBitmapPart(taken, *scene, {0, 0, 300, 200}, 0.5, 1), PrintJob::Part::Whole);
    EXPECT_NE(taken.bitmap, blue);
    // 300 units * 0.5 = 150 points, and at 72 dots per inch a point is one pixel.
    EXPECT_EQ(taken.bitmap->width(), 150);
    // An area without width fails and also drops the page held so far, so an old page cannot be
    // taken for the new one.
    EXPECT_EQ(job.takeBitmapPart(taken, *scene, {0, 0, 0, 200}, 0.5, 1), PrintJob::Part::Failed);
    EXPECT_EQ(taken.bitmap, nullptr);
}

}  // namespace
