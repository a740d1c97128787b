// SPDX-License-Identifier: GPL-3.0-or-later
// Read and Write in the programmer window: the Process dialog, the transfer
// against a simulated radio, its failures, and the commands it refuses.
#include "LinkTestSupport.h"

#include "shell/frame/MainFrame.h"
#include "shell/services/AppContext.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

using radio::MessageResult;
using radio::Model;

// Text of the box a silent radio raises, answered with Retry or Cancel.
const std::string kCommunicationError =
    "Communication Error,Please check all the connections and the radio power";
// Start of the message when the port will not open; a newline and the port's path follow it.
const std::string kCannotOpenPort = "Could not Open the Port,Please check whether the Port are "
                                    "occupied or the device are ok";
// The same text SafeWriteTest expects when a reply breaks off.
const std::string kProgramInterrupt = "Program Interrupt, Please reset the radio and try again";

using TransferWindowTest = LinkTest;

// Runs the round trip once for each model listed in the instantiation below.
class ReadEditWriteTest : public LinkTest, public ::testing::WithParamInterface<Model> {};

// Read, undo and redo, edit, then write, all against one simulated radio. The status bar reports
// the read plan's pair count as blocks, and after the read the document is no longer fresh.
TEST_P(ReadEditWriteTest, ReadFillsTheGridAndWriteLeavesTheRadioAsShown) {
    const radio::ModelVariant& v = radio::VariantFor(GetParam());
    const radio::Image radioMemory = RadioImage(v);
    ASSERT_TRUE(StartWithRadio(GetParam(), radioMemory));
    const radio::Image before = Document()->GetImage();

    Frame()->Action(cmd::kRead)->trigger();
    ASSERT_TRUE(Dialog()->IsWindow());
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Read Data");
    PressOkAndRun();
    // The text after << is built only when the assertion fails, so m_messages[0] is read only when
    // a message exists.
    ASSERT_TRUE(m_messages.empty()) << m_messages[0].text;
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(Frame()->statusBar()->currentMessage().toStdString(),
              "Read complete: " + std::to_string(v.readPlan.Pairs()) + " blocks");
    EXPECT_FALSE(LinkState().m_bTransferring);
    EXPECT_FALSE(App().freshDocument);
    EXPECT_EQ(GridDifference(Grid(), v, radioMemory), "");
    EXPECT_EQ(Grid().TextMatrix(3, 2), "155.00000");
    // The plan's bytes came from the radio; the rest of the image stayed.
    const radio::Image& image = Document()->GetImage();
    // Each byte comes from the radio where the read plan covers it and keeps its old value
    // everywhere else.
    for (int a = 0; a < v.imageSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        ASSERT_EQ(image[i], v.readPlan.Covers(a) ? radioMemory[i] : before[i]) << "offset " << a;
    }
    // The read is one step: undone, the table and image of before are back.
    const std::vector<std::string> readRow = RowTexts(3);
    const radio::Image readImage = image;
    ASSERT_TRUE(Frame()->OnCommand(cmd::kEditUndo));
    EXPECT_EQ(Document()->GetImage(), before);
    EXPECT_EQ(Grid().TextMatrix(3, 2), "");
    EXPECT_FALSE(Document()->IsModified());
    ASSERT_TRUE(Frame()->OnCommand(cmd::kEditRedo));
    EXPECT_EQ(RowTexts(3), readRow);
    EXPECT_EQ(Document()->GetImage(), readImage);
    const int pairs = v.readPlan.Pairs();
    // The dialog object keeps its last progress after its window is gone: value and label both
    // equal the read's pair count.
    EXPECT_EQ(Dialog()->m_progress->value(), pairs);
    EXPECT_EQ(Dialog()->CountLabel()->text(), QString::number(pairs));
    ASSERT_TRUE(WaitForSessions(1));

    // The first edit is committed with Return; the second is left open in the editor on purpose.
    ClickCell(2, 1);
    TypeIntoEditor("145.0125");
    PressKey(Qt::Key_Return);
    // Still in the editor when Write is chosen: the command commits it.
    ClickCell(4, 1);
    TypeIntoEditor("147.5");
    Frame()->Action(cmd::kWrite)->trigger();
    // The cell shows the new value as soon as the command runs, before any transfer.
    EXPECT_EQ(Grid().TextMatrix(4, 1), "147.50000");
    ASSERT_TRUE(Dialog()->IsWindow());
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Write Data");
    // The write's maximum follows the write plan, which can differ from the read's; for Lark it is
    // 51 against 60 in the range test.
    EXPECT_EQ(Dialog()->m_progress->maximum(), v.writePlan.Pairs());
    PressOkAndRun();
    ASSERT_TRUE(m_messages.empty()) << m_messages[0].text;
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(Frame()->statusBar()->currentMessage().toStdString(),
              "Written: " + std::to_string(v.writePlan.Pairs()) + " blocks");
    ASSERT_TRUE(WaitForSessions(2));

    const radio::Image radioAfter = m_sim.Memory();
    EXPECT_EQ(GridDifference(Grid(), v, radioAfter), "");
    // The simulator counts two blocks for each pair of the plan.
    EXPECT_EQ(m_sim.Sessions().back().blocksWritten, 2 * v.writePlan.Pairs());
    // Covered addresses now hold the document's bytes; the rest keep what the radio held before.
    for (int a = 0; a < v.imageSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        ASSERT_EQ(radioAfter[i], v.writePlan.Covers(a) ? image[i] : radioMemory[i])
            << "offset " << a;
    }
}

// Each case is named after its model's programName, so a failure names the programmer.
INSTANTIATE_TEST_SUITE_P(AllProgrammers, ReadEditWriteTest,
                         ::testing::Values(Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3),
                         [](const ::testing::TestParamInfo<Model>& info) {
                             return std::string(radio::VariantFor(info.param).programName);
                         });

// A queued click on Cancel at progress 3 stops the read. Nothing read reaches the document: image,
// row 1 and the committed 160 are unchanged, and it is still fresh.
TEST_F(TransferWindowTest, CancelInTheMiddleLeavesTheDocumentAsItWas) {
    const radio::ModelVariant& v = radio::VariantFor(Model::Wren);
    ASSERT_TRUE(StartWithRadio(Model::Wren, RadioImage(v)));
    ClickCell(2, 1);
    TypeIntoEditor("160");
    PressKey(Qt::Key_Return);
    const radio::Image before = Document()->GetImage();
    const std::vector<std::string> row1 = RowTexts(1);

    Frame()->OnCommand(cmd::kRead);
    // A person's click arrives through the event queue while the transfer
    // pumps it.
    QObject::connect(Dialog()->m_progress, &QProgressBar::valueChanged, [this](int value) {
        if (value == 3) {
            QMetaObject::invokeMethod(Dialog()->CancelButton(), "click", Qt::QueuedConnection);
        }
    });
    PressOkAndRun();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(Dialog()->m_progress->value(), 3);
    EXPECT_EQ(Document()->GetImage(), before);
    EXPECT_EQ(RowTexts(1), row1);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "160.00000");
    EXPECT_TRUE(App().freshDocument);
    ASSERT_TRUE(WaitForSessions(1));
    // Progress stopped at 3 and the radio counted 6 blocks read, the same two-to-one ratio as
    // blocks written to pairs.
    EXPECT_EQ(m_sim.Sessions()[0].blocksRead, 6);
}

// With the Chinese interface, a cancel at 100 of 256 gives a warning that names 100/256. The radio
// counted 200 blocks written, two per step.
TEST_F(TransferWindowTest, WriteCancelledMidwaySaysTheRadioIsPartlyWritten) {
    const radio::ModelVariant& v = radio::VariantFor(Model::Wren);
    const radio::Image radioMemory = RadioImage(v);
    ASSERT_TRUE(StartWithRadio(Model::Wren, radioMemory, "", "Chinese"));
    const QString status = Frame()->statusBar()->currentMessage();

    Frame()->OnCommand(cmd::kWrite);
    QObject::connect(Dialog()->m_progress, &QProgressBar::valueChanged, [this](int value) {
        if (value == 100) {
            QMetaObject::invokeMethod(Dialog()->CancelButton(), "click", Qt::QueuedConnection);
        }
    });
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "电台只写入了一部分（100/256 块）：使用前请重新写入。");
    EXPECT_EQ(m_messages[0].icon, radio::MessageIcon::Exclamation);
    EXPECT_FALSE(Dialog()->IsWindow());
    // Not a completed write: no word of one.
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), status);
    ASSERT_TRUE(WaitForSessions(1));
    EXPECT_EQ(m_sim.Sessions()[0].blocksWritten, 200);
}

// The reply breaks off on the fifth exchange. The link's interrupt box comes first, then the
// partial-write warning, which names 2 of WrenV3's 305 blocks.
TEST_F(TransferWindowTest, WriteFailingAfterItsFirstBlockSaysSoAfterTheLinksMessage) {
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    ASSERT_TRUE(StartWithRadio(Model::WrenV3, RadioImage(v), "short-reply:5"));
    Frame()->OnCommand(cmd::kWrite);
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].text, kProgramInterrupt);
    EXPECT_EQ(m_messages[1].text,
              "The radio was only partly written (2 of 305 blocks): write it again before using "
              "it.");
    EXPECT_EQ(m_messages[1].icon, radio::MessageIcon::Exclamation);
}

// Cancel comes after Return but before any block is sent: the port was opened once, and no box or
// status text follows.
TEST_F(TransferWindowTest, WriteCancelledBeforeItsFirstBlockSaysNothing) {
    ASSERT_TRUE(Start(Model::Wren));
    UseSilentLine();
    Frame()->OnCommand(cmd::kWrite);
    QTest::keyClick(Dialog(), Qt::Key_Return);
    QTest::mouseClick(Dialog()->CancelButton(), Qt::LeftButton);
    RunPosted();
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_TRUE(m_messages.empty()) << m_messages[0].text;
    EXPECT_EQ(m_line.opens, 1);
    EXPECT_TRUE(Frame()->statusBar()->currentMessage().isEmpty());
}

// A WrenV2 radio holds 440 in channel 3. The read names that channel once, the grid still shows
// the radio's value, and only that cell is marked.
TEST_F(TransferWindowTest, ReadOfChannelsTheProductCannotHoldNamesThemOnceAndMarksThem) {
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV2);
    // A UHF channel in a radio of the VHF product, as another program left it.
    const radio::Image radioMemory = WithCell(v, RadioImage(v), 3, 1, "440.00000");
    ASSERT_TRUE(StartWithRadio(Model::WrenV2, radioMemory));

    Frame()->OnCommand(cmd::kRead);
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find(
                  "Channel 3, Rx Frequency \"440.00000\": outside the band 136 - 174MHz"),
              std::string::npos)
        << m_messages[0].text;
    EXPECT_FALSE(Dialog()->IsWindow());
    // The grid shows what the radio holds; only the cell is marked.
    EXPECT_EQ(GridDifference(Grid(), v, radioMemory), "");
    EXPECT_EQ(Grid().CellMark(3, 1), "outside the band 136 - 174MHz");
    EXPECT_EQ(Grid().CellMark(3, 2), "");
    // A second read of the same radio marks it afresh, once.
    Frame()->OnCommand(cmd::kRead);
    PressOkAndRun();
    // The second read adds exactly one message, and the mark text is the same, not doubled.
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(Grid().CellMark(3, 1), "outside the band 136 - 174MHz");
}

// No sends nothing: the Process dialog never opens, and the image and title stay unchanged.
TEST_F(TransferWindowTest, WriteOfWhatTheProductCannotHoldAsksFirstAndNoSendsNothing) {
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV2);
    const radio::Image radioMemory = RadioImage(v);
    ASSERT_TRUE(StartWithRadio(Model::WrenV2, radioMemory));
    ShowImage(WithCell(v, radioMemory, 3, 1, "440.00000"));
    const radio::Image before = Document()->GetImage();
    const std::string title = ChildTitle();

    AnswerWith({MessageResult::No});
    Frame()->OnCommand(cmd::kWrite);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              "1 channels or settings cannot be held by 136 - 174MHz: write anyway?\n\n"
              "Channel 3, Rx Frequency \"440.00000\": outside the band 136 - 174MHz");
    // Enter and Esc in the real box answer No.
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::YesNoDefaultNo);
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(Document()->GetImage(), before);
    EXPECT_EQ(ChildTitle(), title);
    EXPECT_EQ(m_sim.SessionCount(), 0);

    // Yes: the bytes go as they are.
    AnswerWith({MessageResult::Yes});
    Frame()->OnCommand(cmd::kWrite);
    ASSERT_TRUE(Dialog()->IsWindow());
    PressOkAndRun();
    EXPECT_EQ(m_messages.size(), 2u);
    ASSERT_TRUE(WaitForSessions(1));
    EXPECT_EQ(GridDifference(Grid(), v, m_sim.Memory()), "");
    EXPECT_EQ(Grid().TextMatrix(3, 1), "440.00000");

    // The check is of what the write sends: the value still being typed
    // mends the channel, so nothing is asked.
    ClickCell(3, 1);
    TypeIntoEditor("145");
    // The uncommitted 145 makes the channel valid, so no question is asked and the dialog opens.
    // reject ends it with no transfer started.
    Frame()->OnCommand(cmd::kWrite);
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_TRUE(Dialog()->IsWindow());
    Dialog()->reject();
}

// Uses the real Qt box. The zero-delay timer fires once Show's modal loop runs, checks that No is
// the default, and presses the key; ASSERT_NE leaves only the lambda.
TEST(WriteAnywayBox, EnterAndEscAnswerNo) {
    radio::CQtMessageBoxes boxes;
    const radio::MessageRequest request{nullptr, "Write anyway?", "Test Radio",
                                        radio::MessageIcon::Exclamation,
                                        radio::MessageButtons::YesNoDefaultNo};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        QTimer::singleShot(0, [key, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            QTest::keyClick(box, key);
        });
        EXPECT_EQ(boxes.Show(request), MessageResult::No) << key;
        EXPECT_TRUE(seen);
    }
}

// Each ask follows 15 silent attempts, and Retry starts the count again: two asks make 30
// attempts. The port opens once and closes once.
TEST_F(TransferWindowTest, DeadRadioAsksAfterFifteenSilentAttemptsInTheWrenFamily) {
    ASSERT_TRUE(Start(Model::WrenV2));
    UseSilentLine();
    AnswerWith({MessageResult::Retry, MessageResult::Cancel});
    Frame()->OnCommand(cmd::kRead);
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 2u);
    for (const radio::MessageRequest& message : m_messages) {
        EXPECT_EQ(message.text, kCommunicationError);
        EXPECT_EQ(message.buttons, radio::MessageButtons::RetryCancel);
        EXPECT_EQ(message.caption, "Test Radio");
    }
    // Retry starts the count again and keeps the port.
    EXPECT_EQ(m_line.attempts, 30);
    EXPECT_EQ(m_line.opens, 1);
    EXPECT_EQ(m_line.closes, 1);
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_TRUE(App().freshDocument);
}

// Lark asks after every attempt: Retry, Retry and Cancel make three boxes after three attempts.
TEST_F(TransferWindowTest, DeadRadioAsksAfterEveryAttemptInProgramLark) {
    ASSERT_TRUE(Start(Model::Lark));
    UseSilentLine();
    AnswerWith({MessageResult::Retry, MessageResult::Retry, MessageResult::Cancel});
    Frame()->OnCommand(cmd::kWrite);
    PressOkAndRun();
    EXPECT_EQ(m_messages.size(), 3u);
    EXPECT_EQ(m_line.attempts, 3);
    EXPECT_EQ(m_line.closes, 1);
    EXPECT_FALSE(Dialog()->IsWindow());
}

// The read breaks off with progress at 2. A single OK box appears, and the document and grid keep
// what they held.
TEST_F(TransferWindowTest, ShortReplyInterruptsAndKeepsTheDocument) {
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    ASSERT_TRUE(StartWithRadio(Model::WrenV3, RadioImage(v), "short-reply:5"));
    const radio::Image before = Document()->GetImage();
    Frame()->OnCommand(cmd::kRead);
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, kProgramInterrupt);
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::Ok);
    EXPECT_EQ(m_messages[0].icon, radio::MessageIcon::Exclamation);
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(Document()->GetImage(), before);
    EXPECT_EQ(Grid().TextMatrix(3, 1), "");
    EXPECT_EQ(Dialog()->m_progress->value(), 2);
}

// The port path names a file that does not exist. The title and caption are Chinese, while the
// message text is English, followed by a newline and the path.
TEST_F(TransferWindowTest, MissingPortSaysWhyAndEndsTheDialog) {
    ASSERT_TRUE(Start(Model::Wren, "Chinese"));
    SetProfile("Port1", Path("no-such-tty"));
    Frame()->OnCommand(cmd::kWrite);
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "写数据");
    PressOkAndRun();
    ASSERT_EQ(m_messages.size(), 1u);
    // ProgramWren has no language library: its messages stay English.
    const std::string& text = m_messages[0].text;
    ASSERT_EQ(text.substr(0, kCannotOpenPort.size() + 1), kCannotOpenPort + "\n");
    EXPECT_NE(text.find("no-such-tty"), std::string::npos) << text;
    EXPECT_EQ(m_messages[0].caption, "测试电台");
    EXPECT_FALSE(Dialog()->IsWindow());
}

// While the Read dialog exists, Write only commits the editor: m_bWrite stays false and the title
// stays "Read Data". A second Read leaves the same dialog open.
TEST_F(TransferWindowTest, ReadAndWriteDoNothingWhileTheDialogExists) {
    ASSERT_TRUE(Start(Model::WrenV3));
    UseSilentLine();
    Frame()->OnCommand(cmd::kRead);
    ClickCell(1, 1);
    TypeIntoEditor("150");
    Frame()->OnCommand(cmd::kWrite);
    // The editor was committed, nothing else changed.
    EXPECT_EQ(Grid().TextMatrix(1, 1), "150.00000");
    EXPECT_FALSE(LinkState().m_bWrite);
    EXPECT_EQ(Dialog()->windowTitle().toStdString(), "Read Data");
    Frame()->OnCommand(cmd::kRead);
    EXPECT_TRUE(Dialog()->IsWindow());

    // Cancel before OK: the window goes and no port is opened.
    QTest::mouseClick(Dialog()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(Dialog()->IsWindow());
    // Posted events are run before the port count is checked, so a transfer that was queued would
    // have shown up here.
    RunPosted();
    EXPECT_EQ(m_line.opens, 0);

    // Esc is Cancel too; the next dialog starts afresh.
    Frame()->OnCommand(cmd::kWrite);
    // A new dialog starts with m_bCancel cleared, whatever the previous dialog left behind.
    EXPECT_FALSE(Dialog()->m_bCancel);
    EXPECT_TRUE(LinkState().m_bWrite);
    QTest::keyClick(Dialog(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_EQ(m_line.opens, 0);
}

// Return starts the transfer and disables OK. A direct accept must not queue a second one. Cancel
// only sets m_bCancel, and the transfer closes the window at its first poll: one open, one close
// and no attempts.
TEST_F(TransferWindowTest, EnterStartsAndCancelAfterOkStopsAtTheFirstPoll) {
    ASSERT_TRUE(Start(Model::Wren));
    UseSilentLine();
    Frame()->OnCommand(cmd::kRead);
    QTest::keyClick(Dialog(), Qt::Key_Return);
    EXPECT_FALSE(Dialog()->OkButton()->isEnabled());
    // A second OK must not post a second transfer.
    QMetaObject::invokeMethod(Dialog(), "accept");
    QTest::mouseClick(Dialog()->CancelButton(), Qt::LeftButton);
    // The running transfer ends the window, not Cancel.
    EXPECT_TRUE(Dialog()->IsWindow());
    EXPECT_TRUE(Dialog()->m_bCancel);
    RunPosted();
    EXPECT_FALSE(Dialog()->IsWindow());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_line.opens, 1);
    EXPECT_EQ(m_line.closes, 1);
    EXPECT_EQ(m_line.attempts, 0);
}

// Expected progress maxima for each model, read and then write. m_app.reset() drops the previous
// application before the next Start, and Lark runs in Chinese to check its title.
TEST_F(TransferWindowTest, ProgressRangeFollowsTheProgrammerAndDirection) {
    struct Case {
        Model model;
        int read;
        int write;
    };
    for (const Case& c : {Case{Model::Lark, 60, 51}, Case{Model::Wren, 256, 256},
                          Case{Model::WrenV2, 256, 256}, Case{Model::WrenV3, 305, 305}}) {
        m_app.reset();
        ASSERT_TRUE(Start(c.model, c.model == Model::Lark ? "Chinese" : "English"));
        Frame()->OnCommand(cmd::kRead);
        EXPECT_EQ(Dialog()->m_progress->minimum(), 0);
        EXPECT_EQ(Dialog()->m_progress->maximum(), c.read);
        EXPECT_EQ(Dialog()->m_progress->value(), 0);
        EXPECT_EQ(Dialog()->CountLabel()->text(), "0");
        if (c.model == Model::Lark) {
            EXPECT_EQ(Dialog()->windowTitle().toStdString(), "读数据");
        }
        Dialog()->reject();
        Frame()->OnCommand(cmd::kWrite);
        EXPECT_EQ(Dialog()->m_progress->maximum(), c.write);
        Dialog()->reject();
    }
}

// At progress 2 of a read, each listed command reports itself handled but does nothing: no file is
// saved, neither window closes, and the dummy command does not run. Write starts no second
// transfer, and Help still runs with kHelp as its context.
TEST_F(TransferWindowTest, WhileATransferRunsNothingTakesTheDocumentAway) {
    const radio::ModelVariant& v = radio::VariantFor(Model::Wren);
    const radio::Image radioMemory = RadioImage(v);
    ASSERT_TRUE(StartWithRadio(Model::Wren, radioMemory));
    CChildFrame* child = Frame()->ActiveChild();
    m_nextFile = Path("other.dat");
    // A command nobody marked as allowed during a transfer, added later.
    constexpr int kDummy = 40000;
    int dummyRuns = 0;
    Frame()->Commands().Add({.id = kDummy, .run = [&dummyRuns] { ++dummyRuns; }});
    bool tried = false;
    QObject::connect(Dialog()->m_progress, &QProgressBar::valueChanged, [&](int value) {
        if (value != 2) {
            return;
        }
        tried = true;
        EXPECT_TRUE(LinkState().m_bTransferring);
        for (int command : {cmd::kFileNew, cmd::kFileOpen, cmd::kFileClose, cmd::kLanguage,
                            cmd::kAppExit, cmd::kFileSave, cmd::kFileSaveAs}) {
            EXPECT_TRUE(Frame()->OnCommand(command)) << command;
        }
        // Saving would hold the transfer up in its file dialog.
        EXPECT_FALSE(std::filesystem::exists(Path("other.dat")));
        EXPECT_FALSE(child->close());
        EXPECT_FALSE(Frame()->close());
        EXPECT_FALSE(Frame()->statusBar()->currentMessage().isEmpty());
        EXPECT_TRUE(Frame()->OnCommand(kDummy));
        EXPECT_EQ(dummyRuns, 0);
        // Read and Write are no second transfer either.
        Frame()->OnCommand(cmd::kWrite);
        EXPECT_FALSE(LinkState().m_bWrite);
        // Help still answers.
        EXPECT_TRUE(Frame()->OnCommand(cmd::kHelp));
        EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{cmd::kHelp});
    });
    Frame()->OnCommand(cmd::kRead);
    PressOkAndRun();
    EXPECT_TRUE(tried);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Frame()->ActiveChild(), child);
    EXPECT_FALSE(child->isHidden());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(GridDifference(Grid(), v, radioMemory), "");

    // Once it is over, they work again.
    EXPECT_FALSE(LinkState().m_bTransferring);
    EXPECT_TRUE(Frame()->OnCommand(kDummy));
    EXPECT_EQ(dummyRuns, 1);
    Frame()->OnCommand(cmd::kFileClose);
    EXPECT_TRUE(child->isHidden());
    // What was read is unsaved: New asks about it, then warns.
    AnswerWith({radio::MessageResult::Discard, radio::MessageResult::Ok});
    EXPECT_TRUE(Frame()->OnCommand(cmd::kFileNew));
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::SaveDiscardCancel);
    EXPECT_NE(Frame()->ActiveChild(), child);
}

// Each key press needs the frame to be the active window, so the Ctrl+R and Ctrl+W shortcuts reach
// it. R opens a read dialog and W opens a write dialog.
TEST_F(TransferWindowTest, ShortcutsOpenTheDialog) {
    ASSERT_TRUE(Start(Model::WrenV2));
    QApplication::setActiveWindow(Frame());
    QTest::keyClick(Frame(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(Dialog()->IsWindow());
    EXPECT_FALSE(LinkState().m_bWrite);
    Dialog()->reject();
    QApplication::setActiveWindow(Frame());
    QTest::keyClick(Frame(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(Dialog()->IsWindow());
    EXPECT_TRUE(LinkState().m_bWrite);
}

} // namespace
