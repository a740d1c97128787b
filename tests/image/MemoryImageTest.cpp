// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/MemoryImage.h"

#include "image/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace radio {
namespace {

namespace fs = std::filesystem;

// Each new document's image is also kept as a file (written by
// `radioclone new`), so a change of a default shows as a changed file.
TEST(DefaultImage, EqualsTheStoredFile) {
    // Every variant's default image must match default-<cliName>.dat byte for byte, so the loop
    // needs one stored file per variant in RADIO_TEST_DATA_DIR.
    for (const ModelVariant* v : AllVariants()) {
        const fs::path file =
            fs::path(RADIO_TEST_DATA_DIR) / ("default-" + std::string(v->cliName) + ".dat");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        // Binary mode read through istreambuf_iterator takes every byte as it is, with no newline
        // translation and no skipping of white space, so the comparison is exact.
        const Image stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(MakeDefaultImage(*v), stored) << file;
    }
}

class DatFile : public test::TempFolderTest {
protected:
    // A fixed seed gives the same bytes on every run, so a failure can be repeated; each byte
    // keeps the low eight bits of one 32-bit draw.
    static Image RandomImage(int size, std::uint32_t seed) {
        std::mt19937 rng(seed);
        Image image(size);
        for (auto& b : image) {
            b = static_cast<std::uint8_t>(rng());
        }
        return image;
    }

    // The image's bytes as a string, to compare with what Read returns from a file.
    static std::string AsBytes(const Image& image) { return {image.begin(), image.end()}; }
};

TEST_F(DatFile, StoreThenLoadGivesTheSameBytes) {
    for (const ModelVariant* v : AllVariants()) {
        const Image image = RandomImage(v->imageSize, 5);
        const std::string path = PathOf(std::string(v->cliName) + ".dat");
        std::string error;
        ASSERT_TRUE(StoreDat(path, image, error)) << error;
        // The file holds exactly imageSize bytes, so StoreDat adds nothing before or after the
        // image.
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(v->imageSize));
        EXPECT_EQ(Read(path), AsBytes(image));
        // Loading starts from the default image, so the check below passes only if LoadDat
        // overwrote all of it with the stored bytes.
        Image loaded = MakeDefaultImage(*v);
        ASSERT_TRUE(LoadDat(*v, path, loaded, error)) << error;
        EXPECT_EQ(loaded, image);
    }
}

TEST_F(DatFile, ShorterFileIsRefusedAndTheImageStaysAsItWas) {
    const ModelVariant& v = VariantFor(Model::WrenV3);
    const std::string path = PathOf("short.dat");
    // Each size is too short for WrenV3, up to 8191 bytes. After each refusal the image must equal
    // the copy taken before, so a failed load writes nothing into it.
    for (std::size_t size : {std::size_t{0}, std::size_t{1024}, std::size_t{8191}}) {
        Write(path, std::string(size, '\x5A'));
        Image image = MakeDefaultImage(v);
        const Image before = image;
        std::string error;
        EXPECT_FALSE(LoadDat(v, path, image, error)) << size;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image, before);
    }
    // A ProgramLark file is too short for the Wren family, and the reverse
    // is a longer file.
    Write(path, AsBytes(RandomImage(1024, 3)));
    Image image = MakeDefaultImage(v);
    std::string error;
    EXPECT_FALSE(LoadDat(v, path, image, error));
}

// An 8192-byte file loads into a Lark image and only its first 1024 bytes are kept, so a longer
// file is read and its tail dropped.
TEST_F(DatFile, LongerFileLoadsAndItsExtraBytesAreIgnored) {
    const ModelVariant& lark = VariantFor(Model::Lark);
    const Image wrenImage = RandomImage(8192, 9);
    const std::string path = PathOf("long.dat");
    Write(path, AsBytes(wrenImage));
    Image image = MakeDefaultImage(lark);
    std::string error;
    ASSERT_TRUE(LoadDat(lark, path, image, error)) << error;
    EXPECT_EQ(image, Image(wrenImage.begin(), wrenImage.begin() + 1024));
}

TEST_F(DatFile, LoadResizesTheImageToTheModel) {
    const ModelVariant& v = VariantFor(Model::Wren);
    const Image stored = RandomImage(8192, 4);
    const std::string path = PathOf("w.dat");
    Write(path, AsBytes(stored));
    // LoadDat sizes the image to the model itself: an empty image comes back holding all 8192
    // stored bytes.
    Image image; // empty
    std::string error;
    ASSERT_TRUE(LoadDat(v, path, image, error)) << error;
    EXPECT_EQ(image, stored);
}

TEST_F(DatFile, MissingFileOrFolderIsRefused) {
    const ModelVariant& v = VariantFor(Model::Lark);
    Image image = MakeDefaultImage(v);
    const Image before = image;
    std::string error;
    EXPECT_FALSE(LoadDat(v, PathOf("none.dat"), image, error));
    // The error must name the missing file.
    EXPECT_NE(error.find("none.dat"), std::string::npos) << error;
    error.clear();
    // A folder given as the file is refused too, and neither failure touches the image.
    EXPECT_FALSE(LoadDat(v, m_dir.string(), image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image, before);
}

TEST_F(DatFile, StoreIntoAMissingFolderFailsAndLeavesNothing) {
    // StoreDat creates no folders: the store fails, and an empty Entries() shows no temporary file
    // or partial folder was left in m_dir.
    const std::string path = PathOf("missing/sub/out.dat");
    std::string error;
    EXPECT_FALSE(StoreDat(path, RandomImage(1024, 1), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DatFile, StoreOverAFileReplacesItWithoutLeftovers) {
    const std::string path = PathOf("doc.dat");
    // The old 9000-byte file is longer than the new 8192-byte image. Equal contents therefore show
    // the file was replaced and not overwritten in place, and only doc.dat may remain.
    Write(path, std::string(9000, 'x'));
    const Image image = RandomImage(8192, 2);
    std::string error;
    ASSERT_TRUE(StoreDat(path, image, error)) << error;
    EXPECT_EQ(Read(path), AsBytes(image));
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc.dat"});
}

TEST_F(DatFile, StoreOverAFolderFailsAndLeavesNoTemporaryFile) {
    // A folder in the way makes the store fail, the folder stays, and no other entry appears
    // beside it.
    fs::create_directory(m_dir / "folder.dat");
    std::string error;
    EXPECT_FALSE(StoreDat(PathOf("folder.dat"), RandomImage(1024, 1), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.dat"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder.dat"});
}

TEST_F(DatFile, StoreThroughASymlinkReplacesTheTarget) {
    fs::create_directory(m_dir / "real");
    const std::string target = PathOf("real/radio.dat");
    Write(target, std::string(1024, '\0'));
    const fs::path link = m_dir / "link.dat";
    std::error_code ec;
    // The error_code form reports failure instead of throwing, so the test can skip where links
    // cannot be made.
    fs::create_symlink(target, link, ec);
    if (ec) {
        // Windows makes them only with a privilege, Wine not at all.
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }

    const Image image = RandomImage(1024, 8);
    std::string error;
    // Storing through the link must keep link.dat a link to the same target and put the new bytes
    // into the target file.
    ASSERT_TRUE(StoreDat(link.string(), image, error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), fs::path(target));
    EXPECT_EQ(Read(target), AsBytes(image));
    // No temporary file beside the link or the target.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.dat", "real"}));
    std::vector<std::string> inReal;
    // The target's folder must also hold only radio.dat afterwards.
    for (const auto& e : fs::directory_iterator(m_dir / "real")) {
        inReal.push_back(e.path().filename().string());
    }
    EXPECT_EQ(inReal, std::vector<std::string>{"radio.dat"});
}

TEST_F(DatFile, WriteFileAtomicallyAndReadWholeFile) {
    const std::string path = PathOf("any.bin");
    // The bytes hold a NUL, CR LF and 0xFF, so the round trip shows that both helpers keep every
    // byte: no stop at NUL and no newline translation.
    const std::string bytes("a\0b\r\n\xFF", 6);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, bytes, error)) << error;
    std::string back;
    ASSERT_TRUE(ReadWholeFile(path, back, error)) << error;
    EXPECT_EQ(back, bytes);
    // Reading a missing file fails and sets an error.
    EXPECT_FALSE(ReadWholeFile(PathOf("nothing"), back, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace radio
