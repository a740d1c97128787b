// SPDX-License-Identifier: GPL-3.0-or-later
// The one atomic writer: what it replaces, what it refuses, and that no
// failure leaves a changed target or a temporary file behind.
#include "AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace radio {
namespace {

using AtomicFile = test::TempFolderTest;

// Only "out.bin" may remain in the folder, so no temporary file stays behind after either write.
TEST_F(AtomicFile, WritesANewFileAndReplacesAnOldOneWhole) {
    const std::string path = PathOf("out.bin");
    // The length 6 is given because the literal holds a NUL. The CR LF and 0xFF show that the
    // bytes are written unchanged.
    const std::string bytes("a\0b\r\n\xFF", 6);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, bytes, error)) << error;
    EXPECT_EQ(Read(path), bytes);
    // The new content is shorter than the old, so any leftover tail of the old bytes would show.
    ASSERT_TRUE(WriteFileAtomically(path, "short", error)) << error;
    EXPECT_EQ(Read(path), "short");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.bin"});
}

// Every step that can fail, as the system would fail it: the target keeps
// its old bytes, no temporary file stays, and the message names the file
// and the system's reason.
TEST_F(AtomicFile, EveryFailedStepLeavesTheTargetAndNoTemporaryFile) {
    struct Case {
        const char* name;
        // Each field is an errno injected at one step, filled in declaration order. From its uses
        // below, the first is create and the second is write.
        FileWriteOptions::Faults faults;
        const char* saying;
    };
    const Case cases[] = {
        {"disk full", {0, ENOSPC, 0, 0}, "writing failed"},
        {"sync fails", {0, 0, EIO, 0}, "writing failed"},
        {"folder takes no new file", {EACCES, 0, 0, 0}, "cannot write here"},
        {"rename fails", {0, 0, 0, EXDEV}, "cannot replace the file"},
    };
    const std::string path = PathOf("doc.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old contents are written again on each pass, so every case starts from the same
        // target.
        Write(path, "old contents");
        FileWriteOptions options;
        options.faults = c.faults;
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(path, "new contents", error, options));
        // The message must name both the file and the failed step's phrase.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
        EXPECT_EQ(Read(path), "old contents");
        // The folder must hold only the target, so the temporary file was removed on this failure
        // path too.
        EXPECT_EQ(Entries(), std::vector<std::string>{"doc.dat"});
    }
    // A full disk is said in the system's words.
    FileWriteOptions full;
    full.faults.write = ENOSPC;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "x", error, full));
    // strerror gives the platform's own wording for ENOSPC, so the test matches the system's words
    // and not a fixed text.
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

TEST_F(AtomicFile, FolderReadOnlyFileAndMissingFolderAreRefused) {
    // A folder carries a file-like name, so only its kind can cause the refusal.
    fs::create_directory(m_dir / "folder.dat");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(PathOf("folder.dat"), "x", error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(m_dir / "folder.dat"));

    const std::string locked = PathOf("locked.dat");
    Write(locked, "kept");
    // The file is made read-only for the check and writable again afterwards. The refused write
    // leaves "kept" in place.
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_FALSE(WriteFileAtomically(locked, "x", error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(locked), "kept");

    // A missing parent folder is reported and is not created.
    EXPECT_FALSE(WriteFileAtomically(PathOf("missing/out.dat"), "x", error));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.dat", "locked.dat"}));
}

TEST_F(AtomicFile, InPlaceFallbackOnlyWhenAskedAndOnlyOverAnExistingFile) {
    const std::string path = PathOf("Program.ini");
    Write(path, "a much longer old text");
    FileWriteOptions options;
    // An injected create failure imitates a folder that takes no new file.
    options.faults.create = EACCES;
    std::string error;
    // Without inPlaceWhenFolderRefuses, that failure is final and the old text stays.
    EXPECT_FALSE(WriteFileAtomically(path, "new", error, options));
    EXPECT_EQ(Read(path), "a much longer old text");

    options.inPlaceWhenFolderRefuses = true;
    // With the option set, the bytes are written straight over the file. The old text is longer,
    // so reading back exactly "new" shows it was cut to the new length.
    ASSERT_TRUE(WriteFileAtomically(path, "new", error, options)) << error;
    EXPECT_EQ(Read(path), "new");
    // The fallback applies only over an existing file, so "absent.ini" is refused and not created.
    EXPECT_FALSE(WriteFileAtomically(PathOf("absent.ini"), "new", error, options));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Program.ini"});
}

#ifndef _WIN32
TEST_F(AtomicFile, LinksAreFollowedToTheFileTheyNameAndStay) {
    fs::create_directory(m_dir / "real");
    const std::string target = PathOf("real/radio.dat");
    Write(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link to a link to the file.
    fs::create_symlink("real/radio.dat", m_dir / "first.dat");
    fs::create_symlink(m_dir / "first.dat", m_dir / "second.dat");
    std::string error;
    // Writing through second.dat must reach real/radio.dat by following first.dat.
    ASSERT_TRUE(WriteFileAtomically(PathOf("second.dat"), "new", error)) << error;
    EXPECT_EQ(Read(target), "new");
    EXPECT_TRUE(fs::is_symlink(m_dir / "first.dat"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "second.dat"));
    // The real file keeps its permissions after being replaced.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Exactly one entry is in "real", so no temporary file stays beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "real"), fs::directory_iterator()), 1);

    // A link whose file is gone: the file is made again, the link stays.
    fs::remove(target);
    ASSERT_TRUE(WriteFileAtomically(PathOf("first.dat"), "again", error)) << error;
    EXPECT_TRUE(fs::is_symlink(m_dir / "first.dat"));
    EXPECT_EQ(Read(target), "again");
}

TEST_F(AtomicFile, KeepsTheReplacedFilesPermissions) {
    const std::string path = PathOf("shared.dat");
    Write(path, "old");
    // The file is set to 0644; the write must keep the group and others read bits and not fall
    // back to a default mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(AtomicFile, DevicesAreWrittenDirectly) {
    std::string error;
    // /dev/null cannot be renamed over; it takes the bytes as they are.
    ASSERT_TRUE(WriteFileAtomically("/dev/null", "anything", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A device that fails the write says so.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(WriteFileAtomically("/dev/full", "anything", error));
        EXPECT_NE(error.find("writing failed"), std::string::npos) << error;
    }
}
#endif

} // namespace
} // namespace radio
