// SPDX-License-Identifier: GPL-3.0-or-later
// The channel view driven through its real widgets: clicks on cells, typing
// into the editors, Enter and F1.
#include "GuiTestSupport.h"

#include "ChannelGrid.h"
#include "Strings.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace {

using radio::Model;
using Row = std::vector<std::string>;

using ChannelViewTest = ProgrammerTest;

// The 201 rows are the heading row, the "Pr" row and channels 1 to 199, whose last label is "199";
// the 9 columns are the label column and eight data columns. The band limits are the title's 136 -
// 174MHz written as 13600000 and 17400000.
TEST_F(ChannelViewTest, GridShowsHeadingsLabelsAndTheFirstBand) {
    ASSERT_TRUE(Start(Model::WrenV3));
    CMSFlexGrid& grid = Grid();
    EXPECT_EQ(grid.Rows(), 201);
    EXPECT_EQ(grid.Cols(), 9);
    EXPECT_EQ(grid.TextMatrix(0, 0), "CH");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Rx Frequency");
    EXPECT_EQ(grid.TextMatrix(0, 8), "Cha Name");
    EXPECT_EQ(grid.TextMatrix(1, 0), "Pr");
    EXPECT_EQ(grid.TextMatrix(200, 0), "199");
    EXPECT_EQ(grid.ColWidth(0), 32); // half the default width
    EXPECT_EQ(grid.ColWidth(1), 83);
    EXPECT_EQ(View()->GetBandLimits(), (radio::BandLimits{13600000, 17400000}));
    EXPECT_EQ(Frame()->windowTitle().toStdString(),
              "Test Programmer  [ Type:T-1  Fre:136 - 174MHz ]");
    EXPECT_EQ(View()->ToneNames().size(), 261u);
}

// Lark has no "Pr" row, so row 1 is channel 1, its label padded to two characters as " 1", and row
// 16 is the last channel.
TEST_F(ChannelViewTest, ChineseGridTextsAndTitle) {
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    EXPECT_EQ(Grid().TextMatrix(0, 0), "信道");
    EXPECT_EQ(Grid().TextMatrix(0, 7), "繁忙锁定");
    EXPECT_EQ(Grid().TextMatrix(1, 0), " 1");
    EXPECT_EQ(Grid().TextMatrix(16, 0), "16");
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "测试编程  [ 类型:T-1  频率:136 - 174MHz ]");
    EXPECT_EQ(ChildTitle(), "信道信息");
    auto* power = qobject_cast<QComboBox*>(View()->EditorOfColumn(5));
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->itemText(0).toStdString(), "高");
}

// Row 3 column 1 is the Rx editor, whose control id 2127 is also the help context F1 gives for it.
// A typed 145.5 fills Rx and Tx with five decimals and the default settings, and Enter moves on to
// Tx with its editor already open on the new text.
TEST_F(ChannelViewTest, TypedFrequencyMakesANewChannelAndEnterWalksOn) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(3, 1);
    QWidget* editor = ShownEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("controlId").toInt(), 2127);
    TypeIntoEditor("145.5");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(RowTexts(3),
              (Row{"145.50000", "145.50000", "None", "None", "High", "Lock", "Yes", ""}));
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 2);
    auto* tx = qobject_cast<QLineEdit*>(ShownEditor());
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->text().toStdString(), "145.50000");
    EXPECT_TRUE(m_messages.empty());
}

// 146 is accepted first so the row holds a channel; 174.00001 lies just above the band's top of
// 174, so Enter shows the caution, leaves the row as it was and keeps the cursor on Rx with no
// editor open.
TEST_F(ChannelViewTest, RefusedFrequencyByEnterKeepsTheCellAndStays) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("146");
    PressKey(Qt::Key_Return);
    ClickCell(2, 1);
    TypeIntoEditor("174.00001");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Out of range,please input again.");
    EXPECT_EQ(m_messages[0].caption, "Caution");
    EXPECT_EQ(m_messages[0].icon, radio::MessageIcon::Exclamation);
    EXPECT_EQ(RowTexts(2),
              (Row{"146.00000", "146.00000", "None", "None", "High", "Lock", "Yes", ""}));
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_EQ(ShownEditor(), nullptr);
}

// The Lark's default settings differ from the WrenV3's, as its expected row shows. A Tx of
// 150.0025 is refused with the off-step message when the click leaves, the row keeps a Tx of 150,
// and the click still moves the cursor to row 6 column 3.
TEST_F(ChannelViewTest, RefusedTxWhenLeavingByMouseKeepsTheRow) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(4, 1);
    TypeIntoEditor("150");
    PressKey(Qt::Key_Return); // now on Tx
    TypeIntoEditor("150.0025");
    ClickCell(6, 3);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, std::string(radio::LoadResString(radio::ids::kOffStep)));
    EXPECT_EQ(RowTexts(4),
              (Row{"150.00000", "150.00000", "None", "None", "High", "No", "Off", "Wide"}));
    EXPECT_EQ(Grid().Row(), 6);
    EXPECT_EQ(Grid().Col(), 3);
}

// 440 lies outside the first band, so Rx stays empty and no channel is made; 150 then makes one
// whose power list opens on High, and one Down step picks Middle.
TEST_F(ChannelViewTest, ListEditorOpensOnTheCellTextAndCommitsTheChoice) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("440");
    PressKey(Qt::Key_Return); // out of the first band
    EXPECT_EQ(Grid().TextMatrix(2, 1), "");
    m_messages.clear();
    ClickCell(2, 1);
    TypeIntoEditor("150");
    PressKey(Qt::Key_Return);
    ClickCell(2, 5);
    auto* power = qobject_cast<QComboBox*>(ShownEditor());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->currentText().toStdString(), "High");
    QTest::keyClick(power, Qt::Key_Down);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 5), "Middle");
    // An empty row keeps no settings; its list opens on the first item.
    ClickCell(5, 6);
    auto* lock = qobject_cast<QComboBox*>(ShownEditor());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->currentIndex(), 0);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(5, 6), "");
}

// The name is uppercased and cut to six characters: "home1234" becomes "HOME12".
TEST_F(ChannelViewTest, ChannelNameIsUpperCaseAndShort) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("150");
    PressKey(Qt::Key_Return);
    ClickCell(2, 8);
    TypeIntoEditor("home1234");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 8), "HOME12");
    // Enter on the last column goes on at the first data column of the next row.
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 1);
}

// Row 16 column 8 is the Lark's last cell, so Enter goes round to row 1 column 1 and opens its
// editor there.
TEST_F(ChannelViewTest, EnterOnTheLastCellWrapsToTheFirst) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(16, 8);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_NE(ShownEditor(), nullptr);
}

// An empty Rx removes the channel, so all eight data cells of the row are cleared, not only Rx.
TEST_F(ChannelViewTest, EmptyingRxDeletesTheChannel) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(1, 1);
    TypeIntoEditor("145");
    PressKey(Qt::Key_Return);
    ClickCell(1, 1);
    TypeIntoEditor("");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(RowTexts(1), Row(8, ""));
}

TEST_F(ChannelViewTest, ScrollHidesTheEditorAndDropsWhatWasTyped) {
    ASSERT_TRUE(Start(Model::Wren));
    ClickCell(1, 1);
    TypeIntoEditor("145");
    // Scrolling by five steps hides the editor and drops the typed 145, so the later
    // CommitCellEditor finds nothing to write.
    Grid().verticalScrollBar()->setValue(Grid().verticalScrollBar()->value() + 5);
    EXPECT_EQ(ShownEditor(), nullptr);
    View()->CommitCellEditor();
    EXPECT_EQ(Grid().TextMatrix(1, 1), "");
    // A click on the current cell shows its editor again.
    ClickCell(1, 1);
    EXPECT_NE(ShownEditor(), nullptr);
}

// Each F1 adds the help context of what has focus: the Rx, column 4 and name editors, then the
// grid itself, in that order.
TEST_F(ChannelViewTest, F1GivesTheFocusedControlsContext) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(1, 1);
    PressKey(Qt::Key_F1);
    ClickCell(1, 4);
    PressKey(Qt::Key_F1);
    ClickCell(1, 8);
    PressKey(Qt::Key_F1);
    QTest::keyClick(&Grid(), Qt::Key_F1);
    EXPECT_EQ(m_help.contexts, (std::vector<std::uint32_t>{2127, 2133, 1128, 1000}));
}

// With the Edit menu open and one item active, F1 gives one context for that item and none for the
// window behind it.
TEST_F(ChannelViewTest, F1OverAMenuItemGivesItsCommand) {
    ASSERT_TRUE(Start(Model::WrenV3));
    QMenu* edit = Frame()->Menu(QStringLiteral("&Edit"));
    ASSERT_NE(edit, nullptr);
    edit->popup(QPoint(0, 0));
    edit->setActiveAction(Frame()->Action(cmd::kProductInformation));
    QTest::keyClick(edit, Qt::Key_F1);
    edit->hide();
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{32786});
}

TEST_F(ChannelViewTest, EscapeTakesTypingBackAndAnUntouchedEditorLeavesItsCell) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("150");
    PressKey(Qt::Key_Return);
    // Marks the document clean after setup, so the checks at the end show that Escape and passing
    // through editors changed nothing.
    Document()->SetModifiedFlag(false);

    ClickCell(2, 1);
    TypeIntoEditor("151.5");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(ShownEditor(), nullptr);
    ClickCell(3, 1); // leaving the cell commits nothing after Escape
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    ClickCell(2, 5);
    auto* power = qobject_cast<QComboBox*>(ShownEditor());
    ASSERT_NE(power, nullptr);
    QTest::keyClick(power, Qt::Key_Down);
    PressKey(Qt::Key_Escape);
    // Escape drops a list editor's choice just as it drops typing, so one Down step followed by
    // Escape leaves High.
    EXPECT_EQ(Grid().TextMatrix(2, 5), "High");

    // A name longer than the editor takes is shown whole and kept when its
    // editor is only passed through, by mouse, Enter or Tab.
    Grid().SetTextMatrix(2, 8, "SIMPLEX");
    // SIMPLEX has seven characters, one more than the six a committed name keeps; the first pass
    // leaves by a click on another cell, the other two by Enter and Tab, and none of them may cut
    // it.
    for (const Qt::Key leave : {Qt::Key_unknown, Qt::Key_Return, Qt::Key_Tab}) {
        ClickCell(2, 8);
        auto* name = qobject_cast<QLineEdit*>(ShownEditor());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("SIMPLEX"));
        if (leave == Qt::Key_unknown) {
            ClickCell(2, 1);
        } else {
            PressKey(leave);
        }
        EXPECT_EQ(Grid().TextMatrix(2, 8), "SIMPLEX") << leave;
    }
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(ChildTitle().find('*'), std::string::npos);
    EXPECT_TRUE(m_messages.empty());
}

// Letters are uppercased and other characters such as '#', '@', '!', 'é' and space are dropped:
// "a#@!" gives "A" and "b-_ z9" gives "B-_Z9", so the editor holds "AB-_Z9".
TEST_F(ChannelViewTest, NameEditorTakesOnlyWhatTheRadioStores) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("150");
    PressKey(Qt::Key_Return);
    ClickCell(2, 8);
    TypeIntoEditor("a#@!");
    // A letter no key of QTest's has, as a keyboard layout sends it.
    QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(ShownEditor(), &accent);
    QTest::keyClicks(ShownEditor(), QStringLiteral("b-_ z9"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(ShownEditor())->text(), QStringLiteral("AB-_Z9"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 8), "AB-_Z9");
    // What is shown is what the file keeps.
    View()->GridToImage();
    // GridToImage writes the grid into the document's bytes and ImageToGrid reads them into a new
    // table, so the check sees what the bytes hold, not the grid's own text.
    radio::CellTable table = radio::MakeChannelTable(View()->Variant(), radio::Language::English);
    radio::ImageToGrid(View()->Variant(), Document()->GetImage(), table, radio::Language::English);
    EXPECT_EQ(table.TextMatrix(2, 8), "AB-_Z9");
    // A pasted value is filtered the same way.
    ClickCell(2, 8);
    TypeIntoEditor("");
    QGuiApplication::clipboard()->setText(QStringLiteral("x.y"));
    QTest::keyClick(ShownEditor(), Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 8), "XY");
}

// Tab commits 146.1 into Rx and moves right; Shift+Tab then commits 146.2 into Tx and moves left.
TEST_F(ChannelViewTest, TabAndShiftTabCommitAndMove) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(1, 1);
    TypeIntoEditor("146.1");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Grid().TextMatrix(1, 1), "146.10000");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), 2);
    ASSERT_NE(ShownEditor(), nullptr);
    TypeIntoEditor("146.2");
    QTest::keyClick(ShownEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid().TextMatrix(1, 2), "146.20000");
    EXPECT_EQ(Grid().Col(), 1);
    // Shift+Tab from the first cell goes round to the last; a refused value
    // keeps the cell where it is.
    QTest::keyClick(ShownEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Grid().Row(), Grid().Rows() - 1);
    EXPECT_EQ(Grid().Col(), Grid().Cols() - 1);
    ClickCell(2, 1);
    // 999 is out of the band, so Tab shows one message, stays on column 1 and leaves the cell
    // empty.
    TypeIntoEditor("999");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "");
}

} // namespace
