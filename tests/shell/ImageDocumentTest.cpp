// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/ImageDocument.h"

#include "tests/support/TempFolder.h"

#include <filesystem>

namespace radio {
namespace {

class ImageDocumentTest : public test::TempFolderTest {
protected:
    ImageDocumentTest() {
        // The listener counts every notice, so tests can check exactly when the modified mark
        // changed.
        document.SetModifiedListener([this] { ++notices; });
    }

    // Copies the image bytes into a string to compare them with file contents.
    static std::string Bytes(const Image& image) { return {image.begin(), image.end()}; }

    const ModelVariant& lark = VariantFor(Model::Lark);
    CImageDocument document{lark};
    int notices = 0;
};

TEST_F(ImageDocumentTest, NewDocumentHasTheDefaultImageAndProposesItsName) {
    // The image is zeroed and marked modified, so the checks below show that OnNewDocument resets
    // both.
    document.m_image.assign(document.m_image.size(), 0x00);
    document.SetModifiedFlag(true);
    document.OnNewDocument("Channel Information", "ProgramLark");

    EXPECT_EQ(document.m_image, MakeDefaultImage(lark));
    EXPECT_EQ(document.GetTitle(), "Channel Information");
    // Only proposed: Save must still ask where to.
    EXPECT_EQ(document.GetPathName(), "ProgramLark");
    EXPECT_FALSE(document.HasFile());
    EXPECT_EQ(document.FileLength(), 0u);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ImageDocumentTest, ShortFileIsRefusedAndTheDocumentStaysAsItWas) {
    document.OnNewDocument("Channel Information", "");
    document.m_image[0x20] = 0x42;
    document.SetModifiedFlag(true);
    const Image before = document.m_image;
    const std::string path = PathOf("short.dat");
    // The file is one byte shorter than the model's image.
    Write(path, std::string(static_cast<std::size_t>(lark.imageSize) - 1, '\x11'));

    std::string error;
    EXPECT_FALSE(document.OnOpenDocument(path, error));
    EXPECT_FALSE(error.empty());
    // A refused open leaves the image, title, file state and modified mark exactly as they were.
    EXPECT_EQ(document.m_image, before);
    EXPECT_EQ(document.GetTitle(), "Channel Information");
    EXPECT_FALSE(document.HasFile());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ImageDocumentTest, LongerFileIsOpenedAndItsLengthKept) {
    std::string bytes(static_cast<std::size_t>(lark.imageSize), '\x5A');
    bytes[0] = '\x01';
    // Four extra bytes follow a full image: only the first imageSize bytes are loaded, but
    // FileLength reports the file's full size.
    bytes += "tail";
    const std::string path = PathOf("long.dat");
    Write(path, bytes);
    document.SetModifiedFlag(true);

    std::string error;
    ASSERT_TRUE(document.OnOpenDocument(path, error)) << error;
    EXPECT_EQ(Bytes(document.m_image), bytes.substr(0, bytes.size() - 4));
    EXPECT_EQ(document.GetTitle(), "long.dat");
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_TRUE(document.HasFile());
    EXPECT_EQ(document.FileLength(), bytes.size());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ImageDocumentTest, SavedFileIsTheImageAndOpensToTheSameBytes) {
    for (std::size_t i = 0; i < document.m_image.size(); ++i) {
        // i * 7 wraps modulo 256 in the cast, giving a varied byte pattern.
        document.m_image[i] = static_cast<std::uint8_t>(i * 7);
    }
    document.SetModifiedFlag(true);
    const std::string path = PathOf("saved.dat");

    std::string error;
    ASSERT_TRUE(document.OnSaveDocument(path, error)) << error;
    EXPECT_EQ(Read(path), Bytes(document.m_image));
    EXPECT_EQ(document.GetTitle(), "saved.dat");
    EXPECT_TRUE(document.HasFile());
    EXPECT_EQ(document.FileLength(), document.m_image.size());
    EXPECT_FALSE(document.IsModified());
    // Only the target file is in the folder afterwards, so no working file is left behind.
    EXPECT_EQ(Entries(), std::vector<std::string>{"saved.dat"});

    CImageDocument again(lark);
    ASSERT_TRUE(again.OnOpenDocument(path, error)) << error;
    EXPECT_EQ(again.m_image, document.m_image);
}

TEST_F(ImageDocumentTest, FailedSaveLeavesNoPartialFileAndKeepsTheDocument) {
    const std::string old = PathOf("old.dat");
    std::string error;
    ASSERT_TRUE(document.OnSaveDocument(old, error)) << error;
    document.m_image[5] = 0x00;
    document.SetModifiedFlag(true);
    const std::string oldBytes = Read(old);

    // The file is written in full before it takes the name; a folder of that
    // name makes the last step fail.
    std::filesystem::create_directory(PathOf("taken.dat"));
    // The folder of that name blocks the final step, so the save fails.
    EXPECT_FALSE(document.OnSaveDocument(PathOf("taken.dat"), error));
    EXPECT_FALSE(error.empty());
    // No folder to write into at all.
    error.clear();
    // The parent folder does not exist.
    EXPECT_FALSE(document.OnSaveDocument(PathOf("missing/new.dat"), error));
    EXPECT_FALSE(error.empty());

    // Neither failure left a file behind, the folder stayed empty, and the old file and path name
    // are untouched.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"old.dat", "taken.dat"}));
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("taken.dat")));
    EXPECT_EQ(Read(old), oldBytes);
    EXPECT_EQ(document.GetPathName(), old);
    // A failed save keeps the document marked as modified.
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ImageDocumentTest, ListenerHearsEveryChangeOfTheModifiedMarkOnly) {
    // Notices come only on a change: false to false gives none, and true twice gives one. A save
    // clears the mark (2); setting it again (3) and then opening clears it (4). OnNewDocument on
    // an unmodified document gives no notice.
    document.SetModifiedFlag(false);
    EXPECT_EQ(notices, 0);
    document.SetModifiedFlag(true);
    document.SetModifiedFlag(true);
    EXPECT_EQ(notices, 1);

    std::string error;
    ASSERT_TRUE(document.OnSaveDocument(PathOf("a.dat"), error)) << error;
    EXPECT_EQ(notices, 2);
    document.SetModifiedFlag(true);
    ASSERT_TRUE(document.OnOpenDocument(PathOf("a.dat"), error)) << error;
    EXPECT_EQ(notices, 4);
    document.OnNewDocument("t", "");
    EXPECT_EQ(notices, 4);

    // An empty listener is allowed and is simply not called.
    document.SetModifiedListener({});
    document.SetModifiedFlag(true);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(notices, 4);
}

TEST_F(ImageDocumentTest, RecoveredEditsKeepTheirFileOrStayNew) {
    const Image edited(static_cast<std::size_t>(lark.imageSize), 0x33);
    const std::string path = PathOf("mine.dat");
    Write(path, std::string(static_cast<std::size_t>(lark.imageSize) + 10, '\x00'));

    document.OnNewDocument("Channel Information", "ProgramLark");
    // Restoring after an open-style path keeps that file as the target. The title comes from the
    // file name and FileLength from the file on disk (imageSize + 10), though the image is the
    // recovered one.
    document.RestoreRecovered(edited, path);
    EXPECT_EQ(document.m_image, edited);
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.GetTitle(), "mine.dat");
    EXPECT_TRUE(document.HasFile());
    EXPECT_EQ(document.FileLength(), static_cast<std::uintmax_t>(lark.imageSize) + 10);
    // The file itself is not touched until the user saves.
    EXPECT_EQ(Read(path).size(), static_cast<std::size_t>(lark.imageSize) + 10);

    CImageDocument fresh(lark);
    fresh.OnNewDocument("Channel Information", "ProgramLark");
    // With no path, the proposed name from OnNewDocument stays and the document has no file.
    fresh.RestoreRecovered(edited, "");
    EXPECT_EQ(fresh.m_image, edited);
    EXPECT_EQ(fresh.GetPathName(), "ProgramLark");
    EXPECT_FALSE(fresh.HasFile());
}

} // namespace
} // namespace radio
