/*
 * Checks file access that names a file by a Folder and a path relative to it, all below one data
 * root unless a folder is placed elsewhere. Tests write through Folders and then look at the
 * result through read, list and exists, or straight on disk where Folders itself is in question.
 * Much of the file is about refusals: paths that lead out of their folder, the folder itself as a
 * target, and writes to documents that are read-only. Refusals show as false, an empty optional or
 * an empty list, and the log gives the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/services/Folders.h"
#include "engine/util/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The members' order matters: folders is built from temp.path(), so temp has to be declared before
// it.
class FoldersTest : public ::testing::Test {
protected:
    TempFolder temp;
    Folders folders{{temp.path() / "data"}};
    LogCapture log;
};

TEST_F(FoldersTest, EachFolderLivesUnderTheDataRoot) {
    EXPECT_EQ(folders.path(Folder::App), temp.path() / "data" / "app");
    EXPECT_EQ(folders.path(Folder::Documents), temp.path() / "data" / "documents");
    EXPECT_EQ(folders.path(Folder::Home), temp.path() / "data" / "home");
    EXPECT_EQ(folders.path(Folder::Pictures), temp.path() / "data" / "pictures");
    EXPECT_EQ(folders.path(Folder::Prints), temp.path() / "data" / "prints");
}

TEST_F(FoldersTest, APlacedFolderLivesWhereItWasPutAndKeepsItsRules) {
    // The second value is documentsWritable, and the map places single folders; Prints is not in
    // it and stays below the data root.
    Folders desktop{{temp.path() / "data", true, {{Folder::Pictures, temp.path() / "home/Bilder/Glintora"}}}};
    EXPECT_EQ(desktop.path(Folder::Pictures), temp.path() / "home/Bilder/Glintora");
    EXPECT_EQ(desktop.path(Folder::Prints), temp.path() / "data" / "prints");
    ASSERT_TRUE(desktop.write(Folder::Pictures, "glintora.jpg", "jpeg"));
    EXPECT_EQ(TempFolder::read(temp.path() / "home/Bilder/Glintora/glintora.jpg"), "jpeg");
    // The name is checked against the placed folder, where the file was just written, so the first
    // free number is 2.
    EXPECT_EQ(desktop.freeName(Folder::Pictures, "glintora.jpg"), "glintora 2.jpg");
    EXPECT_FALSE(desktop.write(Folder::Pictures, "../escape.jpg", "jpeg"));
    EXPECT_FALSE(fs::exists(temp.path() / "home/Bilder/escape.jpg"));
}

TEST_F(FoldersTest, WriteCreatesTheFoldersAndReadGivesBackEveryByte) {
    // The length is given because the text holds a NUL, at which the plain constructor would stop
    // after "len". Eleven bytes are written out, and the twelfth is the NUL that ends the literal.
    std::string bytes("len\0\x01\xff tail", 12);
    ASSERT_TRUE(folders.write(Folder::Documents, "orvalo/interstitialAds/images/http@##a$png", bytes));
    EXPECT_EQ(folders.read(Folder::Documents, "orvalo/interstitialAds/images/http@##a$png"), bytes);
    EXPECT_TRUE(folders.exists(Folder::Documents, "orvalo/interstitialAds"));
    EXPECT_FALSE(folders.exists(Folder::App, "orvalo/interstitialAds"));

    ASSERT_TRUE(folders.write(Folder::App, "empty.str", ""));
    // An empty file reads as an empty string, which callers can tell from the nullopt of a missing
    // one.
    EXPECT_EQ(folders.read(Folder::App, "empty.str"), "");
}

TEST_F(FoldersTest, OverwriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(folders.write(Folder::App, "list.jsn", "first version, longer"));
    // The second text is shorter on purpose: bytes left over from the first would show up behind
    // it.
    ASSERT_TRUE(folders.write(Folder::App, "list.jsn", "second"));
    EXPECT_EQ(folders.read(Folder::App, "list.jsn"), "second");
    EXPECT_EQ(folders.list(Folder::App), std::vector<std::string>{"list.jsn"});
}

TEST_F(FoldersTest, AFailedWriteKeepsWhatWasThere) {
    ASSERT_TRUE(folders.write(Folder::App, "slot/inner.txt", "kept"));
    // "slot" is a folder with a file in it: renaming a file over it fails.
    EXPECT_FALSE(folders.write(Folder::App, "slot", "new"));
    EXPECT_EQ(folders.read(Folder::App, "slot/inner.txt"), "kept");
    // The listing also shows that the failed write left no temporary file beside the folder.
    EXPECT_EQ(folders.list(Folder::App), std::vector<std::string>{"slot"});
    EXPECT_TRUE(log.contains("[Folders] cannot write slot"));
}

TEST_F(FoldersTest, MissingFilesReadAsNothing) {
    EXPECT_EQ(folders.read(Folder::Home, "installedGames.str"), std::nullopt);
    EXPECT_FALSE(folders.exists(Folder::Home, "installedGames.str"));
    EXPECT_TRUE(folders.list(Folder::Home, "nowhere").empty());
    EXPECT_FALSE(folders.remove(Folder::Home, "installedGames.str"));
}

TEST_F(FoldersTest, ListNamesFilesAndFoldersInOrder) {
    // The files are written out of order, so the sorted result can't come from the order of
    // creation. For sub only its own name is listed, not d.txt inside it.
    folders.write(Folder::App, "c/b.txt", "1");
    folders.write(Folder::App, "c/a.txt", "2");
    folders.write(Folder::App, "c/sub/d.txt", "3");
    EXPECT_EQ(folders.list(Folder::App, "c"), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
}

TEST_F(FoldersTest, RemoveDeletesFilesAndWholeFolders) {
    folders.write(Folder::App, "orvalomoreApps/7/12/info.jsn", "{}");
    folders.write(Folder::App, "orvalomoreApps/7/12/ico.ibm", "png");
    folders.write(Folder::App, "other.txt", "stays");
    EXPECT_TRUE(folders.remove(Folder::App, "orvalomoreApps/7/12/info.jsn"));
    EXPECT_FALSE(folders.exists(Folder::App, "orvalomoreApps/7/12/info.jsn"));
    // The folder still holds ico.ibm below two more levels, so removal has to work on a tree that
    // is not empty.
    EXPECT_TRUE(folders.remove(Folder::App, "orvalomoreApps"));
    EXPECT_EQ(folders.list(Folder::App), std::vector<std::string>{"other.txt"});
}

TEST_F(FoldersTest, PathsThatLeaveTheirFolderAreRefusedAndLogged) {
    // The app folder must exist, or the system could not walk through ".." from it, and the paths
    // would fail for being missing instead of being refused.
    fs::create_directories(temp.path() / "data" / "app");
    std::ofstream(temp.path() / "secret.txt") << "outside";
    // Seen from data/app, "../../secret.txt" and the absolute path at the end both reach the real
    // file, while "../secret.txt" ends in data, where there is none. The refusal must not depend
    // on whether the target exists.
    const std::vector<std::string> paths = {"/etc/passwd", "../secret.txt", "../../secret.txt", "a/../../secret.txt",
                                            "a/..", "..", (temp.path() / "secret.txt").string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        log.clear();
        EXPECT_EQ(folders.read(Folder::App, path), std::nullopt);
        EXPECT_FALSE(folders.write(Folder::App, path, "overwritten"));
        EXPECT_FALSE(folders.exists(Folder::App, path));
        EXPECT_FALSE(folders.remove(Folder::App, path));
        EXPECT_TRUE(folders.list(Folder::App, path).empty());
        EXPECT_TRUE(log.contains("[Folders] refused"));
    }
    std::ifstream in(temp.path() / "secret.txt");
    std::string kept;
    in >> kept;
    // The text would be "overwritten", or empty, if one of the writes or removals had got through.
    EXPECT_EQ(kept, "outside");
}

TEST_F(FoldersTest, TheFolderItselfIsNoFileToWriteOrDelete) {
    folders.write(Folder::App, "stores.sqlite", "db");
    // Each of these paths comes down to the app folder itself, and removing that would take
    // stores.sqlite along.
    for (std::string path : {"", ".", "./", "a/.."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(folders.write(Folder::App, path, "x"));
        EXPECT_FALSE(folders.remove(Folder::App, path));
    }
    EXPECT_EQ(folders.read(Folder::App, "stores.sqlite"), "db");
}

TEST_F(FoldersTest, ReadOnlyDocumentsRefuseWritesButStillRead) {
    // Written through the writable fixture, since both objects share one data root and the
    // read-only one could not create it.
    folders.write(Folder::Documents, "orvalomoreApps/list_k.jsn", "old");
    Folders readOnly({temp.path() / "data", /*documentsWritable=*/false});
    EXPECT_FALSE(readOnly.writable(Folder::Documents));
    EXPECT_FALSE(readOnly.write(Folder::Documents, "orvalomoreApps/support.tss", ""));
    EXPECT_FALSE(readOnly.remove(Folder::Documents, "orvalomoreApps/list_k.jsn"));
    EXPECT_TRUE(log.contains("[Folders] refused write orvalomoreApps/support.tss"));
    EXPECT_FALSE(readOnly.exists(Folder::Documents, "orvalomoreApps/support.tss"));
    EXPECT_EQ(readOnly.read(Folder::Documents, "orvalomoreApps/list_k.jsn"), "old");
    // The flag covers only Documents; App and Home go on taking writes.
    EXPECT_TRUE(readOnly.write(Folder::App, "orvalomoreApps/support.tss", ""));
    EXPECT_TRUE(readOnly.write(Folder::Home, "installedGames.str", "k1"));
}

TEST_F(FoldersTest, FreeNameNumbersTakenNames) {
    EXPECT_EQ(folders.freeName(Folder::Pictures, "glintora .jpg"), "glintora .jpg");
    folders.write(Folder::Pictures, "glintora .jpg", "1");
    // The number goes in before the extension with a space of its own: "glintora " and " 2" give
    // two spaces in a row.
    EXPECT_EQ(folders.freeName(Folder::Pictures, "glintora .jpg"), "glintora  2.jpg");
    folders.write(Folder::Pictures, "glintora  2.jpg", "2");
    EXPECT_EQ(folders.freeName(Folder::Pictures, "glintora .jpg"), "glintora  3.jpg");
    folders.write(Folder::Pictures, "noextension", "1");
    // Without an extension the number goes at the end.
    EXPECT_EQ(folders.freeName(Folder::Pictures, "noextension"), "noextension 2");
}

}  // namespace
