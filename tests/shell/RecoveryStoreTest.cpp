// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/RecoveryStore.h"

#include "tests/support/TempFolder.h"

#include <set>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace radio {
namespace {

// Stores are built over a "recovery" folder inside the test's temporary folder.
class RecoveryStoreTest : public test::TempFolderTest {
protected:
    // Process 1 and 2 are running; every other id is gone.
    CRecoveryStore Store(const std::string& program, long id) {
        // The last argument replaces the running-process check, so the tests decide which ids are
        // alive without starting real processes.
        return CRecoveryStore(PathOf("recovery"), program, id,
                              [](long pid) { return pid == 1 || pid == 2; });
    }
};

TEST_F(RecoveryStoreTest, OnlyCopiesOfGoneProcessesOfTheSameProgrammerAreOffered) {
    const Image a(1024, 0x11);
    const Image b(8192, 0x22);
    std::string error;
    // Save takes the image, the document's path, a time and an error string that receives the
    // reason when it fails.
    ASSERT_TRUE(Store("ProgramLark", 1).Save(a, "/home/x/a.dat", 100, error)) << error;
    ASSERT_TRUE(Store("ProgramLark", 7).Save(a, "", 200, error)) << error;
    ASSERT_TRUE(Store("ProgramLark", 8).Save(Image(1024, 0x33), "/home/x/c.dat", 300, error));
    ASSERT_TRUE(Store("ProgramWren", 9).Save(b, "/home/x/b.dat", 400, error)) << error;

    // Process 2 sees the dead processes 7 and 8 of its programmer, newest
    // first; process 1's copy is alive and ProgramWren's belongs elsewhere.
    const std::vector<RecoveryCopy> orphans = Store("ProgramLark", 2).Orphans();
    // Process 1 is alive, 9 belongs to ProgramWren, and 7 and 8 are dead, so two copies are
    // offered, sorted by savedAt from 300 down to 200.
    ASSERT_EQ(orphans.size(), 2u);
    EXPECT_EQ(orphans[0].documentPath, "/home/x/c.dat");
    EXPECT_EQ(orphans[0].savedAt, 300);
    EXPECT_EQ(orphans[0].image, Image(1024, 0x33));
    EXPECT_EQ(orphans[1].documentPath, "");
    EXPECT_EQ(orphans[1].image, a);

    // Discard is static and takes the offered copy itself; afterwards one copy remains.
    CRecoveryStore::Discard(orphans[0]);
    EXPECT_EQ(Store("ProgramLark", 2).Orphans().size(), 1u);
    // A process never offers its own copy; Remove takes it away.
    CRecoveryStore seven = Store("ProgramLark", 7);
    EXPECT_EQ(seven.Orphans().size(), 0u);
    // Remove deletes the store's own copy, the one kept for process 7, leaving ProgramLark nothing
    // to offer.
    seven.Remove();
    EXPECT_TRUE(Store("ProgramLark", 2).Orphans().empty());
    // The copy of ProgramWren's dead process 9 is still offered to that program.
    EXPECT_EQ(Store("ProgramWren", 2).Orphans().size(), 1u);
}

TEST_F(RecoveryStoreTest, SavingAgainReplacesAndDamagedCopiesAreLeftOut) {
    CRecoveryStore store = Store("ProgramWrenV3", 5);
    std::string error;
    ASSERT_TRUE(store.Save(Image(8192, 0x01), "/x.dat", 1, error));
    // A second Save by the same process replaces the first: one copy with the newer path and
    // image, and no ".tmp" file is left.
    ASSERT_TRUE(store.Save(Image(8192, 0x02), "/y.dat", 2, error));
    std::vector<RecoveryCopy> orphans = Store("ProgramWrenV3", 2).Orphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].documentPath, "/y.dat");
    EXPECT_EQ(orphans[0].image, Image(8192, 0x02));
    EXPECT_FALSE(std::filesystem::exists(PathOf("recovery/ProgramWrenV3-5.dat.tmp")));

    // A description without its image, and names that are no copies.
    Write(PathOf("recovery/ProgramWrenV3-6.txt"), "path=/z.dat\ntime=3\n");
    Write(PathOf("recovery/ProgramWrenV3-x.txt"), "path=/z.dat\n");
    Write(PathOf("recovery/ProgramWrenV3-.txt"), "path=/z.dat\n");
    Write(PathOf("recovery/ProgramWrenV3-99999999999999999999999.txt"), "path=/z.dat\n");
    Write(PathOf("recovery/ProgramWrenV3--5.txt"), "path=/z.dat\n");
    EXPECT_EQ(Store("ProgramWrenV3", 2).Orphans().size(), 1u);

    // No data folder: nothing is kept, with a reason.
    CRecoveryStore none("", "ProgramWrenV3", 5);
    EXPECT_FALSE(none.Save(Image(8192, 0), "", 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(none.Orphans().empty());
}

TEST(RecoveryStoreProcess, ThisProcessRunsAndAnUnusedIdDoesNot) {
#ifdef _WIN32
    // The default check looks at the real processes, so this test's own id is running.
    EXPECT_TRUE(CRecoveryStore::ProcessIsRunning(static_cast<long>(GetCurrentProcessId())));
#else
    EXPECT_TRUE(CRecoveryStore::ProcessIsRunning(static_cast<long>(getpid())));
#endif
    // Id 0 is reported as not running.
    EXPECT_FALSE(CRecoveryStore::ProcessIsRunning(0));
}

#ifndef _WIN32
TEST_F(RecoveryStoreTest, TheCopyOfAKilledProcessIsOffered) {
    // A child keeps a copy and is killed before it can remove it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        CRecoveryStore(PathOf("recovery"), "ProgramWren", static_cast<long>(getpid()))
            .Save(Image(8192, 0x42), "/home/x/w.dat", 5, error);
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    // waitpid reaps the child, so its id no longer runs, and WIFSIGNALED confirms it died by a
    // signal.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The parent's store uses the default check, so the dead child's copy is offered.
    const std::vector<RecoveryCopy> orphans =
        CRecoveryStore(PathOf("recovery"), "ProgramWren", static_cast<long>(getpid())).Orphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].image, Image(8192, 0x42));
    EXPECT_EQ(orphans[0].documentPath, "/home/x/w.dat");
}
#endif

} // namespace
} // namespace radio
