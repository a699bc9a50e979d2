/*
 * Saves bytes as pictures in a temporary folder and checks the file, the trace line and the reason
 * given for a failure. A suggested name is first cut down to its file name, then given a number if
 * that name is taken, then written through Folders. The bytes are stored as they are: they need
 * not be a JPEG, but only a JPEG has its size traced. save returns just the path, while store also
 * says why there is none.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/display/Raster.h"
#include "engine/services/Folders.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/SaveFile.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    // Each member is built from the one before it, the folders from the path and the saver from
    // the folders, so this order must stay.
    TempFolder temp;
    Folders folders{{temp.path()}};
    SaveFile saveFile{folders};
    TraceCapture trace;
    LogCapture log;
};

TEST_F(SaveFileTest, SavesIntoPicturesAndTracesTheJpegSize) {
    Raster picture(700, 550, false);
    std::string jpeg = PictureCodec::encodeJpeg(picture, 80);
    auto path = saveFile.save(jpeg, "glintora .jpg");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folders.path(Folder::Pictures) / "glintora .jpg");
    EXPECT_EQ(folders.read(Folder::Pictures, "glintora .jpg"), jpeg);
    EXPECT_EQ(trace.fieldsOf("saved"), (std::vector<json>{{{"path", path->string()}, {"width", 700}, {"height", 550}}}));
}

TEST_F(SaveFileTest, NeverOverwritesAnEarlierPicture) {
    auto first = saveFile.save("first", "glintora .jpg");
    auto second = saveFile.save("second", "glintora .jpg");
    auto third = saveFile.save("third", "glintora .jpg");
    ASSERT_TRUE(first && second && third);
    // The number goes between the name and the extension. The name here ends in a space and " 2"
    // brings its own, hence the two spaces.
    EXPECT_EQ(second->filename(), "glintora  2.jpg");
    EXPECT_EQ(third->filename(), "glintora  3.jpg");
    EXPECT_EQ(folders.read(Folder::Pictures, "glintora .jpg"), "first");
    EXPECT_EQ(folders.read(Folder::Pictures, "glintora  2.jpg"), "second");
}

TEST_F(SaveFileTest, OnlyTheFileNameOfTheSuggestionCounts) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.jpg", "c.jpg"},         {"../../etc/x.jpg", "x.jpg"}, {"/abs/y.jpg", "y.jpg"},
        {"..\\win\\z.jpg", "z.jpg"},    {"", "picture.jpg"},          {"dir/", "picture.jpg"},
        {"..", "picture.jpg"},          {"plain.jpg", "plain.jpg"},
    };
    // Both kinds of slash separate folders. Nothing left after the last one, or only dots, gives
    // the default name.
    for (const auto& [suggested, expected] : cases) {
        SCOPED_TRACE(suggested);
        EXPECT_EQ(SaveFile::fileNameOf(suggested), expected);
    }
    auto path = saveFile.save("bytes", "../../escape.jpg");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), folders.path(Folder::Pictures));
    // Two steps up from the pictures folder would land beside the temporary folder, so that is
    // where an escaped file would be.
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "escape.jpg"));
}

TEST_F(SaveFileTest, BytesThatAreNotAJpegHaveNoSize) {
    ASSERT_TRUE(saveFile.save("not a picture", "note.jpg"));
    // The size is written as JSON null, which compares equal to nullptr. The save itself succeeds.
    EXPECT_EQ(trace.fieldsOf("saved")[0]["width"], nullptr);
    EXPECT_EQ(trace.fieldsOf("saved")[0]["height"], nullptr);
}

TEST_F(SaveFileTest, AFailedWriteIsReportedAndNotTraced) {
    // A plain file in the folder's place makes every write into it fail.
    std::ofstream(temp.path() / "pictures") << "a file where the folder should be";
    EXPECT_EQ(saveFile.save("bytes", "glintora .jpg"), std::nullopt);
    EXPECT_TRUE(log.contains("[SaveFile] could not save glintora .jpg"));
    EXPECT_TRUE(trace.fieldsOf("saved").empty());
}

TEST_F(SaveFileTest, AFailureSaysWhetherTheDiskWasFullAndKeepsTheEarlierPicture) {
    auto first = saveFile.store("the first picture", "glintora .jpg");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.failure, SaveFile::Failure::None);

    // The second picture has 18 bytes, so 4 free bytes cannot hold it.
    folders.setFreeBytes(4);  // a disk with less room than a picture
    auto full = saveFile.store("the second picture", "glintora .jpg");
    EXPECT_FALSE(full);
    EXPECT_EQ(full.failure, SaveFile::Failure::NoSpace);
    // The message names the numbered file: the free name was chosen before the write failed.
    EXPECT_TRUE(log.contains("[Folders] cannot write glintora  2.jpg: No space left on device"));
    // The earlier picture is whole and nothing half-written is left beside it.
    EXPECT_EQ(TempFolder::read(*first.path), "the first picture");
    EXPECT_EQ(folders.list(Folder::Pictures), std::vector<std::string>{"glintora .jpg"});
    // Only the first store left a trace line; the failed one must not add another.
    EXPECT_EQ(trace.fieldsOf("saved").size(), 1u);

    folders.setFreeBytes(std::nullopt);
    EXPECT_TRUE(saveFile.store("the second picture", "glintora .jpg"));
}

TEST_F(SaveFileTest, AFolderThatCannotBeWrittenIsNotAFullDisk) {
    std::ofstream(temp.path() / "pictures") << "a file where the folder should be";
    auto result = saveFile.store("bytes", "glintora .jpg");
    EXPECT_FALSE(result);
    // Same result as for a full disk, no path, but with another reason, so a caller can tell the
    // two apart.
    EXPECT_EQ(result.failure, SaveFile::Failure::NotWritten);
}

}  // namespace
