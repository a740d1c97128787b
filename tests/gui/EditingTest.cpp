// SPDX-License-Identifier: GPL-3.0-or-later
// Editing many channels in the real window: undo and redo of every kind of
// change, channels as rows, and many cells at once.
#include "GuiTestSupport.h"

#include "dialogs/ProductInfoDlg.h"
#include "editor/ChannelEditDialogs.h"
#include "image/ChannelGrid.h"
#include "shell/core/CommandIds.h"

#include <cstdio>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidgetSelectionRange>
#include <QTest>

namespace {

using radio::Model;
using Row = std::vector<std::string>;

// The helpers take grid coordinates, where row 0 is the heading row and column 0 the channel
// label, so data starts at row 1 column 1.
class EditingTest : public ProgrammerTest {
protected:
    // Keys reach the window's commands only while it is the active window.
    void Activate() {
        // An ASSERT inside a void helper returns only from Activate, so a caller goes on after a
        // failed wait.
        Frame()->resize(1000, 600);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // Enter commits and moves the cursor on, so each call clicks its own cell first and never
    // depends on where the last one left off.
    void Type(int row, int col, const std::string& text) {
        ClickCell(row, col);
        TypeIntoEditor(text);
        PressKey(Qt::Key_Return);
    }
    // QTableWidgetSelectionRange takes widget indices, one less than grid coordinates in both
    // directions: Select(3, 1, 3, 1) marks widget cell (2, 0).
    void Select(int top, int left, int bottom, int right) {
        Grid().clearSelection();
        Grid().setRangeSelected(
            QTableWidgetSelectionRange(top - 1, left - 1, bottom - 1, right - 1), true);
    }
    // Columns 1 through Cols() - 1 are every data column, so a selected row covers a whole
    // channel.
    void SelectRows(int top, int bottom) { Select(top, 1, bottom, Grid().Cols() - 1); }
    // OnCommand returns whether the command was handled; the id is printed on failure.
    void Run(int id) { ASSERT_TRUE(Frame()->OnCommand(id)) << id; }
    std::string Rx(int row) const { return Grid().TextMatrix(row, 1); }
    // A '*' in the child window's title marks unsaved changes.
    bool Starred() const { return ChildTitle().find('*') != std::string::npos; }
};

TEST_F(EditingTest, UndoAndRedoGiveBackExactTextsBytesAndTheCleanMark) {
    // Opening the example file means undo must get back bytes read from disk, not a new document.
    ASSERT_TRUE(
        Start(Model::WrenV3, "English", {QStringLiteral(RADIO_EXAMPLES_DIR "/wren-v3.dat")}));
    const radio::Image opened = Document()->GetImage();
    const Row row2 = RowTexts(2);
    EXPECT_FALSE(Frame()->Action(cmd::kEditUndo)->isEnabled());
    EXPECT_FALSE(Frame()->Action(cmd::kEditRedo)->isEnabled());

    Type(2, 1, "146.5");
    EXPECT_TRUE(Starred());
    // Tab-separated, so the paste fills Rx and Tx of the row it starts on; the current cell set
    // below is where it starts.
    QGuiApplication::clipboard()->setText(QStringLiteral("147.5\t147.5"));
    Select(3, 1, 3, 1);
    Grid().SetRow(3);
    Grid().SetCol(1);
    View()->PasteClipboard();
    EXPECT_EQ(Rx(3), "147.50000");
    // The labels are refreshed here after the paste; after each Run below they are read without
    // this call, so running undo or redo leaves them current.
    Frame()->UpdateCommandStates();
    EXPECT_EQ(Frame()->Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Paste"));

    Run(cmd::kEditUndo);
    EXPECT_NE(Rx(3), "147.50000");
    EXPECT_EQ(Frame()->Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Typing"));
    EXPECT_EQ(Frame()->Action(cmd::kEditRedo)->text(), QStringLiteral("&Redo Paste"));
    // The second undo takes back the typing, the first of the two steps.
    Run(cmd::kEditUndo);
    // Back where the file is: texts, bytes and no unsaved mark.
    EXPECT_EQ(RowTexts(2), row2);
    EXPECT_EQ(Document()->GetImage(), opened);
    EXPECT_FALSE(Starred());
    EXPECT_FALSE(Document()->IsModified());
    Run(cmd::kEditRedo);
    EXPECT_EQ(Rx(2), "146.50000");
    EXPECT_TRUE(Starred());

    // Saved: that is the clean state now; undo goes on past it.
    m_nextFile = Path("saved.dat");
    Run(cmd::kFileSaveAs);
    EXPECT_FALSE(Starred());
    Run(cmd::kEditUndo);
    EXPECT_TRUE(Starred());
    Run(cmd::kEditRedo);
    EXPECT_FALSE(Starred());
    // The keys: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
    Activate();
    // Ctrl+Z undoes the typing that remains after the redo above, Ctrl+Shift+Z redoes it, and
    // Ctrl+Y redoes it again after the next Ctrl+Z.
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(2), row2);
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Rx(2), "146.50000");
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Rx(2), "146.50000");
}

// In Chinese, the product dialog's second type moves the band's lower limit from 13600000 to
// 40000000; undo restores the bytes, title, band and a stored Type of 0, and redo brings back 1.
TEST_F(EditingTest, DialogsAreUndoneWithTheirTitleAndBandAndNewDocumentsStartEmpty) {
    ASSERT_TRUE(Start(Model::WrenV3, "Chinese"));
    const radio::Image fresh = Document()->GetImage();
    const QString title = Frame()->windowTitle();
    OnNextDialog<CProductInfoDlg>([](CProductInfoDlg& dialog) {
        dialog.TypeBox()->setCurrentIndex(1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    Run(cmd::kProductInformation);
    EXPECT_EQ(View()->GetBandLimits().lower, 40000000);
    EXPECT_EQ(Frame()->Action(cmd::kEditUndo)->text(), QStringLiteral("撤销类型设置(&U)"));
    Run(cmd::kEditUndo);
    EXPECT_EQ(Document()->GetImage(), fresh);
    EXPECT_EQ(Frame()->windowTitle(), title);
    EXPECT_EQ(View()->GetBandLimits().lower, 13600000);
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Type"), 0u);
    Run(cmd::kEditRedo);
    EXPECT_EQ(View()->GetBandLimits().lower, 40000000);
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Type"), 1u);

    // A new document starts with no undo history, so Undo is disabled.
    Frame()->NewDocument();
    EXPECT_FALSE(Frame()->Action(cmd::kEditUndo)->isEnabled());
}

// Rows 2 and 3 are channels 1 and 2 with names, so whole-row moves are checked by comparing all
// eight texts.
TEST_F(EditingTest, ChannelsAreInsertedDeletedAndMovedWholeButNeverThePrRow) {
    ASSERT_TRUE(Start(Model::WrenV3));
    Type(2, 1, "145");
    Type(2, 8, "ONE");
    Type(3, 1, "146");
    Type(3, 8, "TWO");
    const Row one = RowTexts(2);
    const Row two = RowTexts(3);

    // From the grid's context menu.
    EXPECT_TRUE(Grid().actions().contains(Frame()->Action(cmd::kInsertChannel)));
    EXPECT_EQ(Grid().contextMenuPolicy(), Qt::ActionsContextMenu);
    SelectRows(2, 2);
    // Triggering the action from the grid's own action list is what the context menu does;
    // inserting at row 2 leaves it empty and pushes both channels down by one.
    Frame()->Action(cmd::kInsertChannel)->trigger();
    EXPECT_EQ(RowTexts(2), Row(8, ""));
    EXPECT_EQ(RowTexts(3), one);
    EXPECT_EQ(RowTexts(4), two);

    // Two channels up by one, with Alt+Up; the selection follows.
    Activate();
    SelectRows(3, 4);
    Grid().setFocus();
    // Alt+Up moves rows 3 and 4 to rows 2 and 3, the empty row ends up below them, and the
    // selection moves with the channels.
    QTest::keyClick(&Grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(RowTexts(2), one);
    EXPECT_EQ(RowTexts(3), two);
    EXPECT_EQ(RowTexts(4), Row(8, ""));
    EXPECT_EQ(Grid().Selection().top, 2);
    EXPECT_EQ(Grid().Selection().bottom, 3);

    // Ctrl+Delete removes; the plain Delete key keeps clearing.
    SelectRows(2, 2);
    // Ctrl+Delete removes channel 1 and moves the rest up, leaving row 3 empty; one undo puts both
    // back.
    QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(2), two);
    EXPECT_EQ(RowTexts(3), Row(8, ""));
    Run(cmd::kEditUndo);
    EXPECT_EQ(RowTexts(2), one);
    EXPECT_EQ(RowTexts(3), two);

    // The "Pr" row takes part in none of them.
    Type(1, 1, "146.52");
    // With a channel in the "Pr" row, a wrong insert or move would show: insert on it is refused
    // with a message naming "Pr", and moving row 2 up leaves both rows where they were.
    const Row pr = RowTexts(1);
    SelectRows(1, 1);
    m_messages.clear();
    Run(cmd::kInsertChannel);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("\"Pr\""), std::string::npos) << m_messages[0].text;
    SelectRows(2, 2);
    Run(cmd::kMoveChannelsUp);
    EXPECT_EQ(RowTexts(1), pr);
    EXPECT_EQ(RowTexts(2), one);

    // Nothing is pushed off the end.
    Type(200, 1, "147");
    // Row 200 is the last channel, 199; with it in use, inserting at row 5 would push it off, so
    // the insert is refused with a message naming channel 199 and row 200 keeps 147.
    SelectRows(5, 5);
    m_messages.clear();
    Run(cmd::kInsertChannel);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("Channel 199"), std::string::npos) << m_messages[0].text;
    EXPECT_EQ(Rx(200), "147.00000");
}

// Column 6 of the Lark is backed by a bitmap, and moving a channel must carry its bit, checked
// both in the grid and in the bytes.
TEST_F(EditingTest, ScanAddBitsMoveWithTheirLarkChannel) {
    ASSERT_TRUE(Start(Model::Lark));
    Type(1, 1, "145");
    Type(2, 1, "146");
    const std::string second = Grid().TextMatrix(2, 6);
    // Channel 1 gets the other choice than channel 2.
    ClickCell(1, 6);
    auto* scan = qobject_cast<QComboBox*>(ShownEditor());
    ASSERT_NE(scan, nullptr);
    // Channel 1 gets the opposite of channel 2's choice by one step in the list, so the swap after
    // the move is visible.
    QTest::keyClick(scan, second == "Yes" ? Qt::Key_Down : Qt::Key_Up);
    PressKey(Qt::Key_Return);
    const std::string first = Grid().TextMatrix(1, 6);
    ASSERT_NE(first, second);
    SelectRows(1, 1);
    Run(cmd::kMoveChannelsDown);
    EXPECT_EQ(Rx(2), "145.00000");
    EXPECT_EQ(Grid().TextMatrix(2, 6), first);
    EXPECT_EQ(Grid().TextMatrix(1, 6), second);
    // What Save writes: the bitmap bit moved too.
    View()->GridToImage();
    radio::CellTable shown = radio::MakeChannelTable(View()->Variant(), radio::Language::English);
    radio::ImageToGrid(View()->Variant(), Document()->GetImage(), shown, radio::Language::English);
    EXPECT_EQ(shown.TextMatrix(2, 6), first);
}

TEST_F(EditingTest, SortFillDownFillSeriesAndCtrlEnterGoThroughTheRules) {
    ASSERT_TRUE(Start(Model::WrenV3));
    Type(2, 1, "147");
    Type(3, 1, "145");
    Type(4, 1, "146");
    SelectRows(2, 2); // one row: the whole table
    // The first sort key orders by Rx: 147, 145 and 146 become 145, 146 and 147 in rows 2 to 4,
    // and the empty row 5 stays after them.
    OnNextDialog<CSortChannelsDlg>([](CSortChannelsDlg& dialog) {
        dialog.KeyBox()->setCurrentIndex(0);
        dialog.accept();
    });
    Run(cmd::kSortChannels);
    EXPECT_EQ(Rx(2), "145.00000");
    EXPECT_EQ(Rx(3), "146.00000");
    EXPECT_EQ(Rx(4), "147.00000");
    EXPECT_EQ(Rx(5), "");

    // Fill Down: channel 1's tone into channels 2 and 3 (Ctrl+D).
    Activate();
    // Row 2 is channel 1; one Down step picks a tone other than None, which Ctrl+D copies from the
    // top of the selection into rows 3 and 4.
    ClickCell(2, 3);
    auto* tone = qobject_cast<QComboBox*>(ShownEditor());
    ASSERT_NE(tone, nullptr);
    QTest::keyClick(tone, Qt::Key_Down);
    PressKey(Qt::Key_Return);
    const std::string picked = Grid().TextMatrix(2, 3);
    ASSERT_NE(picked, "None");
    Select(2, 3, 4, 3);
    Grid().setFocus();
    QTest::keyClick(&Grid(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Grid().TextMatrix(3, 3), picked);
    EXPECT_EQ(Grid().TextMatrix(4, 3), picked);
    EXPECT_EQ(Frame()->Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Fill Down"));

    // Fill Series from channel 5: the last one is out of the band and is
    // refused whole, in one message.
    Grid().SetRow(6);
    // Row 6 is channel 5. With a step of 12.5 the series is 173.9875, 174.0000 and 174.0125; the
    // third is above 174, so Tx follows Rx in rows 6 and 7 only, row 8 stays empty and one message
    // reports it.
    Grid().SetCol(1);
    OnNextDialog<CFillSeriesDlg>([](CFillSeriesDlg& dialog) {
        dialog.StartEdit()->setText(QStringLiteral("173.9875"));
        dialog.StepEdit()->setText(QStringLiteral("12.5"));
        dialog.CountBox()->setValue(3);
        dialog.accept();
    });
    m_messages.clear();
    Run(cmd::kFillSeries);
    EXPECT_EQ(Rx(6), "173.98750");
    EXPECT_EQ(Grid().TextMatrix(6, 2), "173.98750");
    EXPECT_EQ(Rx(7), "174.00000");
    EXPECT_EQ(Rx(8), "");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("outside the band"), std::string::npos) << m_messages[0].text;

    // Ctrl+Enter: one name into the selected name cells.
    ClickCell(2, 8);
    // "rpt" stays uncommitted in the open name editor; Fill Selection takes it and writes it
    // uppercased into each selected name cell as one undo step, so one undo empties row 3 again.
    TypeIntoEditor("rpt");
    Select(2, 8, 4, 8);
    const QList<QKeySequence> keys = Frame()->Action(cmd::kFillSelection)->shortcuts();
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    Run(cmd::kFillSelection);
    EXPECT_EQ(Grid().TextMatrix(2, 8), "RPT");
    EXPECT_EQ(Grid().TextMatrix(3, 8), "RPT");
    EXPECT_EQ(Grid().TextMatrix(4, 8), "RPT");
    Run(cmd::kEditUndo);
    EXPECT_EQ(Grid().TextMatrix(3, 8), "");
}

TEST_F(EditingTest, FindGoToAndTheMarksOfACompare) {
    ASSERT_TRUE(Start(Model::WrenV3));
    Type(2, 1, "145.5");
    Type(4, 1, "146");
    Type(4, 8, "HOME");
    // Queues the text the next input dialog returns, so each Find below searches for it.
    const auto answer = [](const QString& text) {
        OnNextDialog<QInputDialog>([text](QInputDialog& dialog) {
            dialog.setTextValue(text);
            dialog.accept();
        });
    };
    Grid().SetRow(1);
    Grid().SetCol(1);
    // From row 1 column 1, 145.5 is found first in row 2's Rx; Find Next moves to the same value
    // in Tx and Find Previous back.
    answer(QStringLiteral("145.5"));
    Run(cmd::kFind);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), 1);
    Run(cmd::kFindNext); // its Tx
    EXPECT_EQ(Grid().Col(), 2);
    Run(cmd::kFindPrevious);
    EXPECT_EQ(Grid().Col(), 1);
    // Lowercase "ome" finds "HOME" in row 4's name, so a search matches part of a cell without
    // regard to case.
    answer(QStringLiteral("ome"));
    Run(cmd::kFind);
    EXPECT_EQ(Grid().Row(), 4);
    EXPECT_EQ(Grid().Col(), 8);
    answer(QStringLiteral("147"));
    m_messages.clear();
    Run(cmd::kFind);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("not found"), std::string::npos);

    // Channel 3 is row 4, one below its number because of the "Pr" row.
    OnNextDialog<QInputDialog>([](QInputDialog& dialog) {
        dialog.setIntValue(3);
        dialog.accept();
    });
    Run(cmd::kGoToChannel);
    EXPECT_EQ(Grid().Row(), 4);

    // Compare with the file as it was saved: the one changed cell is marked
    // with the file's text, and the document does not change.
    m_nextFile = Path("before.dat");
    Run(cmd::kFileSaveAs);
    // After the save one Rx changes from 145.50000 to 145.6, so exactly one cell differs from the
    // file.
    Type(2, 1, "145.6");
    const radio::Image image = Document()->GetImage();
    m_messages.clear();
    Run(cmd::kCompareWithFile);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "1 cells, 0 options and 0 other bytes differ");
    EXPECT_EQ(Grid().CellMark(2, 1), "In before.dat: \"145.50000\"");
    EXPECT_EQ(Grid().CellMark(4, 1), "");
    EXPECT_EQ(Document()->GetImage(), image);
    Run(cmd::kClearMarks);
    EXPECT_EQ(Grid().CellMark(2, 1), "");
}

TEST_F(EditingTest, ChannelListsComeInAsOneStepAndGoOut) {
    ASSERT_TRUE(Start(Model::WrenV3));
    Type(5, 1, "150");
    const std::string list = Path("list.csv");
    std::FILE* file = std::fopen(list.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The second row's "-" duplex with a 0.6 offset gives a Tx of 145.6 - 0.6, shown as 145.00000;
    // the first row's name is uppercased to HOME.
    std::fputs("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\r\n"
               "1,home,146.520000,,0.600000,Tone,88.5,FM,High\r\n"
               "2,Repeater 1,145.600000,-,0.600000,,88.5,NFM,5W\r\n",
               file);
    std::fclose(file);
    m_nextFile = list;
    // Accepting the placement dialog with its defaults replaces the whole table, so the 150 in row
    // 5 is gone; one undo brings it back and removes the import.
    OnNextDialog<CListPlacementDlg>([](CListPlacementDlg& dialog) { dialog.accept(); });
    m_messages.clear();
    Run(cmd::kImportChannelList);
    EXPECT_EQ(Rx(2), "146.52000");
    EXPECT_EQ(Grid().TextMatrix(2, 8), "HOME");
    EXPECT_EQ(Rx(3), "145.60000");
    EXPECT_EQ(Grid().TextMatrix(3, 2), "145.00000");
    EXPECT_EQ(Rx(5), ""); // the whole table was replaced
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("2 of 2 rows imported"), std::string::npos)
        << m_messages[0].text;
    EXPECT_TRUE(Document()->IsModified());
    Run(cmd::kEditUndo);
    EXPECT_EQ(Rx(2), "");
    EXPECT_EQ(Rx(5), "150.00000");

    // Cancel changes nothing.
    OnNextDialog<CListPlacementDlg>([](CListPlacementDlg& dialog) { dialog.reject(); });
    Run(cmd::kImportChannelList);
    EXPECT_EQ(Rx(5), "150.00000");

    // Export writes to the path the file dialog returns; only its first line, the header, is
    // checked.
    m_nextFile = Path("out.csv");
    Run(cmd::kExportChannelList);
    std::FILE* out = std::fopen(Path("out.csv").c_str(), "rb");
    ASSERT_NE(out, nullptr);
    // Zeroed buffer; fgets reads at most 199 characters of the first line plus the NUL.
    char head[200] = {};
    ASSERT_NE(std::fgets(head, sizeof head, out), nullptr);
    std::fclose(out);
    EXPECT_EQ(std::string(head).rfind("Location,Name,Frequency,Duplex", 0), 0u) << head;
}

} // namespace

// Rows 2, 5 and 8 hold channels 1, 4 and 7; row 3 is kept as an empty row to compare against.
TEST_F(EditingTest, HideEmptyChannelsKeepsNumbersAndEditingActsOnTheChannelsShown) {
    ASSERT_TRUE(Start(Model::WrenV3));
    Type(2, 1, "145");
    Type(2, 8, "ONE");
    Type(5, 1, "146");
    Type(5, 8, "TWO");
    Type(8, 1, "147");
    Type(8, 8, "THREE");
    const Row one = RowTexts(2);
    const Row two = RowTexts(5);
    const Row three = RowTexts(8);
    const Row empty = RowTexts(3);

    // The choice is stored as 1 under "Hide Empty Channels", which is what the restart at the end
    // reads.
    Run(cmd::kHideEmptyChannels);
    EXPECT_TRUE(Frame()->Action(cmd::kHideEmptyChannels)->isChecked());
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Hide Empty Channels"), 1u);
    const auto hidden = [this](int row) { return Grid().isRowHidden(row - 1); };
    EXPECT_FALSE(hidden(1)); // "Pr" is no channel and always shows
    EXPECT_FALSE(hidden(2));
    EXPECT_TRUE(hidden(3));
    EXPECT_TRUE(hidden(4));
    EXPECT_FALSE(hidden(5));
    EXPECT_FALSE(hidden(9)); // the current row, where Enter went
    EXPECT_TRUE(hidden(10));
    // Row 5's label still names channel 4: its first non-space character is the '4', so hiding
    // does not renumber.
    EXPECT_EQ(Grid().TextMatrix(5, 0).find_first_not_of(' '), Grid().TextMatrix(5, 0).find('4'));

    // Enter at the end of a row goes to the next channel shown.
    Type(2, 8, "UNO");
    EXPECT_EQ(Grid().Row(), 5);
    EXPECT_EQ(Grid().Col(), 1);

    // Moving swaps with the next channel shown; the hidden ones stay.
    SelectRows(2, 2);
    Run(cmd::kMoveChannelsDown);
    EXPECT_EQ(Grid().TextMatrix(5, 8), "UNO");
    EXPECT_EQ(RowTexts(2), two);
    EXPECT_EQ(RowTexts(3), empty);
    EXPECT_EQ(Grid().Selection().top, 5);

    // A copy takes the rows shown; a paste fills one shown channel after
    // another, and past the last one the empty channels after it.
    SelectRows(2, 5);
    Run(cmd::kEditUndo); // back to ONE/UNO, TWO
    SelectRows(2, 5);
    // Rows 3 and 4 are hidden, so the copy of rows 2 to 5 holds two lines.
    View()->CopySelection();
    const QStringList copied =
        QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(copied.size(), 2);
    SelectRows(8, 8);
    View()->PasteClipboard();
    // Pasting at row 8 fills it, then the empty row 9 after the last shown channel, which stays
    // shown once it holds a channel.
    EXPECT_EQ(Grid().TextMatrix(8, 8), "UNO");
    EXPECT_EQ(RowTexts(9), two);
    EXPECT_FALSE(hidden(9));
    Run(cmd::kEditUndo);
    EXPECT_EQ(RowTexts(8), three);
    m_messages.clear();
    // Row 200 has room for one of the two copied channels, so a message says it has only 1.
    SelectRows(200, 200);
    View()->PasteClipboard();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("has only 1"), std::string::npos) << m_messages[0].text;
    // From row 5 the second line goes to row 8, the next shown channel, and the hidden row 6 stays
    // empty.
    SelectRows(5, 5);
    View()->PasteClipboard();
    EXPECT_EQ(Grid().TextMatrix(5, 8), "UNO");
    EXPECT_EQ(RowTexts(8), two);
    EXPECT_EQ(RowTexts(6), empty);
    Run(cmd::kEditUndo);

    // Fill Down over the block fills the channels shown only.
    Select(2, 3, 8, 3);
    // The top cell's tone reaches the shown row 5 while the hidden rows 3 and 7 stay empty.
    Run(cmd::kFillDown);
    EXPECT_EQ(Grid().TextMatrix(5, 3), Grid().TextMatrix(2, 3));
    EXPECT_EQ(RowTexts(3), empty);
    EXPECT_EQ(RowTexts(7), empty);

    // Deleting a channel moves the shown ones below up; the freed one hides.
    Grid().SetRow(2);
    // The current row stays shown, as row 9 did above, so it is moved to row 2 first; deleting row
    // 5 then frees row 8, which hides.
    SelectRows(5, 5);
    Run(cmd::kDeleteChannels);
    EXPECT_EQ(Rx(5), "147.00000");
    EXPECT_EQ(Rx(8), "");
    EXPECT_TRUE(hidden(8));
    Run(cmd::kEditUndo);
    EXPECT_EQ(Rx(8), "147.00000");
    EXPECT_FALSE(hidden(8));

    // Go To shows a hidden channel; Insert keeps its new channel in view.
    OnNextDialog<QInputDialog>([](QInputDialog& dialog) {
        dialog.setIntValue(10);
        dialog.accept();
    });
    // Channel 10 is row 11, hidden until Go To makes it current.
    Run(cmd::kGoToChannel);
    EXPECT_EQ(Grid().Row(), 11);
    EXPECT_FALSE(hidden(11));
    SelectRows(5, 5);
    // Inserting at row 5 moves 146 to row 6; both the new empty row and the moved channel stay
    // shown, and the empty row takes a typed value.
    Run(cmd::kInsertChannel);
    EXPECT_EQ(Rx(5), "");
    EXPECT_FALSE(hidden(5));
    EXPECT_EQ(Rx(6), "146.00000");
    EXPECT_FALSE(hidden(6));
    Type(5, 1, "148");
    EXPECT_EQ(Rx(5), "148.00000");

    // Off again: every row shows; the choice is kept for the next start.
    Run(cmd::kHideEmptyChannels);
    EXPECT_FALSE(hidden(3));
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Hide Empty Channels"), 0u);
    // Turned on again before restarting, so the new Lark window in Chinese must open with the item
    // checked.
    Run(cmd::kHideEmptyChannels);
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    EXPECT_TRUE(Frame()->Action(cmd::kHideEmptyChannels)->isChecked());
    // In the View menu by its letter, and F1 on the item opens its topic.
    QMenu* view = Frame()->Menu(QStringLiteral("查看(&V)"));
    ASSERT_NE(view, nullptr);
    QAction* item = Frame()->Action(cmd::kHideEmptyChannels);
    EXPECT_TRUE(view->actions().contains(item));
    EXPECT_EQ(item->text(), QStringLiteral("隐藏空信道(&H)"));
    view->popup(QPoint(0, 0));
    view->setActiveAction(item);
    m_help.contexts.clear();
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{cmd::kHideEmptyChannels});
    view->hide();
    EXPECT_TRUE(View()->HideEmpty());
    EXPECT_TRUE(hidden(2));
    // The fresh Lark document has no channels, so only the current row is shown and row 2 is
    // hidden.
    EXPECT_EQ(View()->Shown().Visible(), 1); // the current channel only
}
