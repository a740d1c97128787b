// SPDX-License-Identifier: GPL-3.0-or-later
// The write's safeguards in the window: COM Setup's verify and backup boxes,
// Write through them against a simulated radio, and "Write to several
// radios".
#include "LinkTestSupport.h"

#include "image/MemoryImage.h"
#include "link/ui/ComSetupDlg.h"
#include "link/ui/WriteSeveralDlg.h"
#include "shell/frame/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace {

using radio::MessageIcon;
using radio::Model;

// Key under which Safeguards stores the verify and backup values; the ComSetup test reads what the
// dialog saved under this same key, so the dialog and the write both use it.
constexpr char kApp[] = "RadioCloneTest";
// Text the link shows first when the simulated radio's reply breaks off; the tests below expect it
// before the write's own message.
const std::string kProgramInterrupt = "Program Interrupt, Please reset the radio and try again";
// A byte every write plan sends and every read plan reads back.
constexpr int kFlipped = 0x0020;

// Adds a WrenV3 simulated radio, the verify and backup values in the store, and a Write helper
// that runs the Process dialog to its end.
class SafeWriteTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The default backup folder lands in the test's folder, never in
        // the home of whoever runs the tests.
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        // With XDG_DATA_HOME at the test folder's "data", the dialog's default backup folder reads
        // Path("data") + "/radio-clone-suite/backups", as the first ComSetup test expects.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8() + "/data");
    }
    void TearDown() override {
        LinkTest::TearDown();
        // Puts back the value kept in SetUp after the base teardown, so the next test starts from
        // the runner's environment.
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // m_memory keeps the radio's contents from before any write: the backup test compares the
    // backup file with it, and the folder test checks the simulator still holds it. Tests that
    // want no fault use the default empty string.
    bool StartRadio(const std::string& fault = "") {
        m_memory = RadioImage(radio::VariantFor(Model::WrenV3));
        return StartWithRadio(Model::WrenV3, m_memory, fault);
    }
    // Stores each box as 1 or 0, the same values the ComSetup test sees the dialog save. An empty
    // folder writes no BackupFolder, so the default folder applies unless one is already stored.
    void Safeguards(bool verify, bool backup, const std::string& folder = "") {
        m_store.WriteDword(kApp, "Verify", verify ? 1 : 0);
        m_store.WriteDword(kApp, "Backup", backup ? 1 : 0);
        if (!folder.empty()) {
            m_store.WriteString(kApp, "BackupFolder", folder);
        }
    }
    // Goes through OnCommand rather than the action, then confirms and runs the Process dialog;
    // the tests read the write's messages from m_messages right after it returns.
    void Write() {
        Frame()->OnCommand(cmd::kWrite);
        PressOkAndRun();
    }
    // What was written: the grid's image, as the document holds it.
    radio::Image Sent() const { return Document()->GetImage(); }

    QByteArray m_oldDataHome;
    radio::Image m_memory;
};

// The first run finds nothing stored, so both boxes start off and the folder edit and button stay
// disabled until Backup is ticked. The folder button fills the edit with m_nextFile.
TEST_F(SafeWriteTest, ComSetupShowsTheSafeguardsOffAndRemembersThemWithOk) {
    ASSERT_TRUE(StartRadio());
    const std::string chosen = Path("backups");
    RunComSetup([&](CComSetupDlg& dialog) {
        EXPECT_FALSE(dialog.VerifyBox()->isChecked());
        EXPECT_FALSE(dialog.BackupBox()->isChecked());
        EXPECT_EQ(dialog.FolderEdit()->text().toStdString(),
                  Path("data") + "/radio-clone-suite/backups");
        EXPECT_FALSE(dialog.FolderEdit()->isEnabled());
        EXPECT_FALSE(dialog.FolderButton()->isEnabled());
        // Every control inside the dialog, whatever the texts' width.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 dialog.VerifyBox(), dialog.BackupBox(), dialog.FolderEdit(), dialog.FolderButton(),
                 dialog.OkButton(), dialog.CancelButton()}) {
            // A control cut off by the dialog's edge fails here, and the class name in the message
            // tells which one.
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->metaObject()->className();
        }
        QTest::mouseClick(dialog.VerifyBox(), Qt::LeftButton);
        QTest::mouseClick(dialog.BackupBox(), Qt::LeftButton);
        EXPECT_TRUE(dialog.FolderButton()->isEnabled());
        m_nextFile = chosen;
        QTest::mouseClick(dialog.FolderButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), chosen);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // Ok saved all three values as ticked and chosen.
    EXPECT_EQ(m_store.ReadDword(kApp, "Verify"), 1u);
    EXPECT_EQ(m_store.ReadDword(kApp, "Backup"), 1u);
    EXPECT_EQ(m_store.ReadString(kApp, "BackupFolder"), chosen);

    // Shown again as stored; Cancel keeps the store as it is.
    RunComSetup([&](CComSetupDlg& dialog) {
        EXPECT_TRUE(dialog.VerifyBox()->isChecked());
        EXPECT_TRUE(dialog.BackupBox()->isChecked());
        EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), chosen);
        // Verify is unticked and then Cancel is pressed, so the store must still hold 1: nothing
        // is saved without Ok.
        QTest::mouseClick(dialog.VerifyBox(), Qt::LeftButton);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(m_store.ReadDword(kApp, "Verify"), 1u);
    // Neither run of the dialog raised a message box.
    EXPECT_TRUE(m_messages.empty());
}

// An empty folder and a relative one are each refused with a message while the dialog stays open,
// which makes two messages. Because Ok never got through, the store has neither Backup nor "com"
// afterwards.
TEST_F(SafeWriteTest, BackupWithoutAFullPathIsRefusedByOk) {
    ASSERT_TRUE(StartRadio());
    RunComSetup([&](CComSetupDlg& dialog) {
        QTest::mouseClick(dialog.BackupBox(), Qt::LeftButton);
        for (const char* folder : {"", "relative/backups"}) {
            dialog.FolderEdit()->setText(QString::fromUtf8(folder));
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible()) << folder;
        }
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].text, "Enter the full path of the folder for the backups.");
    EXPECT_FALSE(m_store.Has(kApp, "Backup"));
    EXPECT_FALSE(m_store.Has(kApp, "com"));
}

// The first write and its read-back are conversations one and two, so nothing breaks off, and its
// one Information box is the only word of success.
TEST_F(SafeWriteTest, VerifiedWriteSaysSoAndAFailedReadBackIsNoVerify) {
    ASSERT_TRUE(StartRadio("short-reply:3@4"));
    Safeguards(true, false);
    Write();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Written and verified.");
    // Its box is the word; the status bar keeps still.
    EXPECT_TRUE(Frame()->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_FALSE(LinkState().m_bTransferring);
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    // An empty difference means every cell of the grid matches what the simulated radio now holds.
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");

    // The fourth conversation, the second write's read-back, breaks off.
    m_messages.clear();
    // The edited cell makes the second write send something different from the first.
    ClickCell(2, 1);
    TypeIntoEditor("160");
    Write();
    ASSERT_EQ(m_messages.size(), 2u);
    // The link's interrupt message comes first, then the write's warning. The radio was still
    // written, so it matches the grid.
    EXPECT_EQ(m_messages[0].text, kProgramInterrupt);
    EXPECT_EQ(m_messages[1].text, "The radio was written, but reading it back for the verify "
                                  "failed: the write is not verified.");
    EXPECT_EQ(m_messages[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");
}

// The radio keeps one byte wrong, so the read-back differs in exactly 1 byte, first at kFlipped.
// The document's image and the child's title stay as they were, so a failed verify changes nothing
// in the document.
TEST_F(SafeWriteTest, ByteTheRadioKeptWrongFailsTheVerifyAndLeavesTheDocument) {
    ASSERT_TRUE(StartRadio("flip-byte:" + std::to_string(kFlipped)));
    Safeguards(true, false);
    const radio::Image before = Sent();
    const std::string title = ChildTitle();
    Write();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Verify failed: 1 bytes in the radio differ from the image "
                                  "written, the first at address 0x0020.");
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Sent(), before);
    EXPECT_EQ(ChildTitle(), title);
}

// The cell is edited and committed with Return before the write, so the radio's old data, which
// the backup must hold, differs from what is written.
TEST_F(SafeWriteTest, BackupIsSavedBeforeTheWriteWithTheRadiosOldData) {
    ASSERT_TRUE(StartRadio());
    ClickCell(2, 1);
    TypeIntoEditor("160");
    PressKey(Qt::Key_Return);
    Safeguards(false, true, Path("shop/backups"));
    Write();
    ASSERT_EQ(m_messages.size(), 1u);
    // rfind with position 0 returning 0 is a starts-with test: the name begins with the folder and
    // "ProgramWrenV3-", and whatever follows may vary.
    EXPECT_EQ(
        m_messages[0].text.rfind("Backup saved as " + Path("shop/backups") + "/ProgramWrenV3-", 0),
        0u)
        << m_messages[0].text;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path("shop/backups"))) {
        files.push_back(entry.path());
    }
    // One write leaves exactly one backup file.
    ASSERT_EQ(files.size(), 1u);
    radio::Image backup;
    std::string error;
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    // The backup loads as a WrenV3 image; on failure, error carries the reason into the test
    // output.
    ASSERT_TRUE(radio::LoadDat(v, files[0].string(), backup, error)) << error;
    // What the radio held before, where the read plan reaches.
    for (int a = 0; a < v.imageSize; ++a) {
        if (v.readPlan.Covers(a)) {
            ASSERT_EQ(backup[static_cast<std::size_t>(a)], m_memory[static_cast<std::size_t>(a)])
                << a;
        }
    }
    // The write still went ahead after the backup: the radio matches the grid, and the typed 160
    // shows as "160.00000".
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");
    EXPECT_EQ(Grid().TextMatrix(2, 1), "160.00000");
}

// A plain file sits where the backup folder's parent would have to be, so "plain-file/backups"
// cannot be made. Verify is on too, yet no session starts, the radio keeps m_memory, and the
// Process dialog closes.
TEST_F(SafeWriteTest, BackupFolderThatCannotBeMadeWritesNothing) {
    ASSERT_TRUE(StartRadio());
    std::ofstream(Path("plain-file")) << "x";
    Safeguards(true, true, Path("plain-file") + "/backups");
    Write();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text.rfind("Cannot keep a backup in " + Path("plain-file"), 0), 0u)
        << m_messages[0].text;
    // The reason and the assurance come in one box: the text starts with the folder and contains
    // the "Nothing was written" sentence.
    EXPECT_NE(m_messages[0].text.find("Nothing was written to the radio."), std::string::npos);
    EXPECT_EQ(m_sim.SessionCount(), 0);
    EXPECT_EQ(m_sim.Memory(), m_memory);
    EXPECT_FALSE(Dialog()->IsWindow());
}

// With neither box ticked there is one session, no read-back and no box; WaitForSessions lets the
// simulator record the session before it is counted.
TEST_F(SafeWriteTest, BothBoxesOffWriteOnceAndSayNothing) {
    ASSERT_TRUE(StartRadio());
    Write();
    EXPECT_TRUE(m_messages.empty());
    ASSERT_TRUE(WaitForSessions(1));
    EXPECT_EQ(m_sim.SessionCount(), 1);
    EXPECT_EQ(GridDifference(Grid(), radio::VariantFor(Model::WrenV3), m_sim.Memory()), "");
}

// Drives the "Write to several radios" command with the same radio and safeguards as the single
// write.
class WriteSeveralTest : public SafeWriteTest {
protected:
    // Runs the command; `inside` drives its dialog and must end it.
    void RunWriteSeveral(const std::function<void(CWriteSeveralDlg&)>& inside) {
        bool ran = false;
        // ran shows that the handler was reached, so a command that never opens the dialog fails.
        // If inside leaves the dialog open, done(0) closes it so that trigger can return, and the
        // test is marked failed.
        OnNextDialog<CWriteSeveralDlg>([&](CWriteSeveralDlg& dialog) {
            ran = true;
            inside(dialog);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.done(0);
            }
        });
        Frame()->Action(cmd::kWriteSeveral)->trigger();
        // ran is checked once trigger returns, which means the handler ran while the command was
        // still inside trigger.
        EXPECT_TRUE(ran);
    }
};

// Each Next writes and verifies one radio. Done counts every radio written, whether or not it was
// verified: after the second radio it reads 2 while Failed reads 1.
TEST_F(WriteSeveralTest, CountsRadiosDoneAndFailedAndStopSumsUp) {
    // The second radio (sessions 3 and 4: write, read-back) keeps a byte wrong.
    ASSERT_TRUE(StartRadio("flip-byte:" + std::to_string(kFlipped) + "@3"));
    Safeguards(true, false);
    EXPECT_EQ(Frame()->Action(cmd::kWriteSeveral)->statusTip().toStdString(),
              "Write the same data into one radio after another");
    RunWriteSeveral([&](CWriteSeveralDlg& dialog) {
        EXPECT_EQ(dialog.DoneCount()->text(), "0");
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.DoneCount()->text(), "1");
        EXPECT_EQ(dialog.FailedCount()->text(), "0");
        EXPECT_EQ(dialog.StatusLabel()->text(), "Radio 1: written and verified.");
        // A verified radio raises no box; only the status label says so.
        EXPECT_TRUE(m_messages.empty());
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.DoneCount()->text(), "2");
        EXPECT_EQ(dialog.FailedCount()->text(), "1");
        EXPECT_TRUE(dialog.StatusLabel()->text().startsWith("Radio 2 failed: Verify failed"));
        QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Two boxes in all: the second radio's verify failure, then Stop's summary. The summary's
    // Exclamation icon comes from the one failure, and the failed radio's reason follows on its
    // own line.
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].text.rfind("Verify failed: 1 bytes", 0), 0u);
    EXPECT_EQ(
        m_messages[1].text,
        "Radios: 2, written: 2, verified: 1, failed: 1.\nRadio 2: Verify failed: 1 bytes in the "
        "radio differ from the image written, the first at address 0x0020.");
    EXPECT_EQ(m_messages[1].icon, MessageIcon::Exclamation);
    // The second radio holds what was sent but for the byte it kept wrong.
    const radio::ImageMismatch kept =
        radio::CompareWritten(radio::VariantFor(Model::WrenV3), Sent(), m_sim.Memory());
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(kept.firstAddress, kFlipped);
    EXPECT_FALSE(LinkState().m_bTransferring);
}

// Stop is queued at progress 3, but the dialog finishes that radio first: the session counted the
// whole write plan, twice its pairs. Verify is off, so the summary reads verified 0 with an
// Information icon.
TEST_F(WriteSeveralTest, StopDuringAWriteFinishesThatRadioFirst) {
    ASSERT_TRUE(StartRadio());
    ClickCell(4, 1);
    TypeIntoEditor("147.5");
    RunWriteSeveral([&](CWriteSeveralDlg& dialog) {
        // A click on Stop arrives through the event queue while the
        // transfer pumps it.
        QObject::connect(dialog.Progress(), &QProgressBar::valueChanged, &dialog, [&](int value) {
            if (value == 3) {
                QMetaObject::invokeMethod(dialog.StopButton(), "click", Qt::QueuedConnection);
            }
        });
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Radios: 1, written: 1, verified: 0, failed: 0.");
    EXPECT_EQ(m_messages[0].icon, MessageIcon::Information);
    ASSERT_TRUE(WaitForSessions(1));
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    EXPECT_EQ(m_sim.Sessions()[0].blocksWritten, 2 * v.writePlan.Pairs());
    // The value being typed went with the row.
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");
    EXPECT_EQ(Grid().TextMatrix(4, 1), "147.50000");
}

// The image holds 440 in a cell the 136 - 174MHz product cannot take. After No, the dialog never
// opens, so the zero-delay check finds no CWriteSeveralDlg and opened stays false, and no session
// starts. If the dialog did open, done(0) closes it so the test cannot hang.
TEST_F(WriteSeveralTest, AsksFirstWhenTheProductCannotHoldTheData) {
    ASSERT_TRUE(StartRadio());
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    ShowImage(WithCell(v, m_memory, 3, 2, "440.00000"));
    AnswerWith({radio::MessageResult::No});
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto* dialog = qobject_cast<CWriteSeveralDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->done(0);
        }
    });
    Frame()->Action(cmd::kWriteSeveral)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text.rfind(
                  "1 channels or settings cannot be held by 136 - 174MHz: write anyway?", 0),
              0u)
        << m_messages[0].text;
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(m_sim.SessionCount(), 0);

    // Yes opens the dialog. The question is asked again on this second run, as the second message
    // shows, and one radio is written before Stop.
    AnswerWith({radio::MessageResult::Yes});
    RunWriteSeveral([&](CWriteSeveralDlg& dialog) {
        QTest::mouseClick(dialog.NextButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
    });
    ASSERT_GE(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].buttons, radio::MessageButtons::YesNoDefaultNo);
    ASSERT_TRUE(WaitForSessions(1));
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");
}

// F1 asks help for the dialog's own context number. Esc then closes the dialog like Stop with no
// radio written, so there is no summary box and no session.
TEST_F(WriteSeveralTest, StopAtOnceWritesNothingAndF1OpensItsTopic) {
    ASSERT_TRUE(StartRadio());
    RunWriteSeveral([&](CWriteSeveralDlg& dialog) {
        QTest::keyClick(&dialog, Qt::Key_F1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{32802});
    EXPECT_EQ(m_sim.SessionCount(), 0);
}

} // namespace
