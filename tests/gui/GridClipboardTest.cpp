// SPDX-License-Identifier: GPL-3.0-or-later
// The channel grid's clipboard driven through the real widgets: blocks and
// rows selected with the mouse, Ctrl+C, Ctrl+V and Delete sent to the widget
// that has the keyboard, the messages answered by the test.
#include "GuiTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

using radio::Model;
using Row = std::vector<std::string>;

// Input helpers on top of ProgrammerTest. Rows and columns are numbered from 1, as the grid's
// TextMatrix and CellRectOf take them.
class GridClipboardTest : public ProgrammerTest {
protected:
    // A key to the shown editor, else to the grid: where the keyboard is.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = ShownEditor();
        // The cast gives both arms of ?: the type QWidget*, since Grid() returns a CMSFlexGrid
        // reference rather than a pointer.
        QTest::keyClick(target != nullptr ? target : static_cast<QWidget*>(&Grid()), key,
                        modifiers);
    }
    void ShiftClickCell(int row, int col) {
        // The current cell is left where an earlier ClickCell put it, so the Shift modifier makes
        // this click the far corner of a block. The point is the cell's centre in viewport
        // coordinates.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          Grid().CellRectOf(row, col).center());
    }
    void ClickRowLabel(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        CMSFlexGrid& grid = Grid();
        // Scrolling first brings the row's header section into view, so the computed point lies on
        // a visible label. Header sections count from 0, so row 2 is section 1.
        grid.scrollTo(grid.model()->index(row - 1, 0));
        QHeaderView* labels = grid.verticalHeader();
        // The point is the middle of the label: x is half the header's width, y is the section's
        // top plus half its height.
        const QPoint at(labels->width() / 2, labels->sectionViewportPosition(row - 1) +
                                                 labels->sectionSize(row - 1) / 2);
        QTest::mouseClick(labels->viewport(), Qt::LeftButton, modifiers, at);
    }
    // Fills only column 1 and commits it with Return, so the row is no longer empty before a test
    // copies or deletes it.
    void TypeChannel(int row, const std::string& rx) {
        ClickCell(row, 1);
        TypeIntoEditor(rx);
        PressKey(Qt::Key_Return);
    }
    static void SetClipboard(const std::string& text) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
    bool Modified() const { return ChildTitle().back() == '*'; }
};

// Row 2 holds "145.5", shown as "145.50000", and column 2 shows the same value although only
// column 1 was typed. The copy has tab-separated cells and a newline after every row, the last one
// included.
TEST_F(GridClipboardTest, CopiesABlockOfCellsAsTheGridShowsThem) {
    ASSERT_TRUE(Start(Model::WrenV3));
    TypeChannel(2, "145.5");
    TypeChannel(3, "146");
    ClickCell(2, 1);
    ShiftClickCell(3, 3);
    // Checks that the shift-click really stretched the block to row 3 before Ctrl+C reads it.
    EXPECT_EQ(Grid().Selection().bottom, 3);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "145.50000\t145.50000\tNone\n146.00000\t146.00000\tNone\n");

    // One cell alone, from the grid or from a list editor.
    ClickCell(3, 5);
    Key(Qt::Key_C, Qt::ControlModifier);
    // A single cell copies as its text and one newline. No message box is raised for either copy.
    EXPECT_EQ(Clipboard(), "High\n");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(GridClipboardTest, CopiesWholeRowsChosenByTheirLabels) {
    // With the Chinese profile, the list columns copy their Chinese texts, not the English ones.
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    TypeChannel(2, "150");
    ClickRowLabel(2);
    ClickRowLabel(3, Qt::ShiftModifier);
    // Only a selection made on the labels counts as whole rows, and the expected clipboard text
    // relies on that.
    ASSERT_TRUE(Grid().WholeRowsSelected());
    Key(Qt::Key_C, Qt::ControlModifier);
    // The empty channel 3 is copied as a row of empty cells.
    EXPECT_EQ(Clipboard(), "150.00000\t150.00000\t无\t无\t高\t无\t关\t宽\n\t\t\t\t\t\t\t\n");
}

// The pasted text uses CRLF line ends, as a spreadsheet gives them. Each line fills one row from
// the current cell rightward. An empty field leaves its cell empty, as column 2 of row 5 shows.
TEST_F(GridClipboardTest, PastesASpreadsheetsRowsFromTheCurrentCell) {
    ASSERT_TRUE(Start(Model::Wren));
    SetClipboard("145\t145.0125\tNone\t88.5\tLow\tUnlock\tNo\r\n"
                 "146\t\tD023N\tNone\tMiddle\tLock\tYes\r\n");
    ClickCell(4, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(RowTexts(4), (Row{"145.00000", "145.01250", "None", "88.5", "Low", "Unlock", "No"}));
    EXPECT_EQ(RowTexts(5), (Row{"146.00000", "", "D023N", "None", "Middle", "Lock", "Yes"}));
    // Modified() reads the "*" that ChildTitle puts after a modified window's title.
    EXPECT_TRUE(Modified());
    // The current cell stays; its editor no longer shows the old text.
    EXPECT_EQ(Grid().Row(), 4);
    // The current cell stays on row 4, and no editor is shown with the text from before the paste.
    EXPECT_EQ(ShownEditor(), nullptr);

    // What this grid copies goes back in unchanged elsewhere.
    ClickCell(4, 1);
    ShiftClickCell(5, 7);
    Key(Qt::Key_C, Qt::ControlModifier);
    ClickCell(10, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(10), RowTexts(4));
    EXPECT_EQ(RowTexts(11), RowTexts(5));
}

TEST_F(GridClipboardTest, ABlockOfSeveralCellsIsShownEvenWhereSingleCellsAreNot) {
    ASSERT_TRUE(Start(Model::Wren));
    // Highlight differs from Base only while the grid shows a selection highlight. A single
    // clicked cell leaves the two equal; a block of several cells does not.
    const auto highlighted = [this] {
        return Grid().palette().color(QPalette::Highlight) !=
               Grid().palette().color(QPalette::Base);
    };
    ClickCell(2, 2);
    EXPECT_FALSE(highlighted());
    ShiftClickCell(4, 3);
    EXPECT_TRUE(highlighted());
    ClickCell(6, 1);
    EXPECT_FALSE(highlighted());
}

TEST_F(GridClipboardTest, RowsWithARefusedCellStayAndOneMessageListsTheCells) {
    ASSERT_TRUE(Start(Model::WrenV3));
    TypeChannel(3, "150");
    const Row before = RowTexts(3);
    // The flag is cleared so that Modified() afterwards shows the partial paste marked the
    // document.
    Document()->SetModifiedFlag(false);
    SetClipboard("145\t145\tNone\tNone\tHigh\tLock\tYes\thome\n"
                 "440\t440.00625\tNone\tNone\tHigh\tLock\tYes\t\n"
                 "147\t147\tNone\tNone\tHigh\tLock\tYes\tWAY-TOO-LONG\n"
                 "148\t148\tNone\tNone\tLow\tLock\tYes\t\n");
    ClickCell(2, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(2),
              (Row{"145.00000", "145.00000", "None", "None", "High", "Lock", "Yes", "HOME"}));
    EXPECT_EQ(RowTexts(3), before);
    EXPECT_EQ(RowTexts(4), Row(8, ""));
    EXPECT_EQ(RowTexts(5)[4], "Low");
    EXPECT_TRUE(Modified());
    // Every refused cell of every refused row is listed in one Exclamation box, not one box per
    // cell.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].icon, radio::MessageIcon::Exclamation);
    EXPECT_EQ(m_messages[0].text,
              "2 of 4 rows were pasted. The rows with a refused cell were left as they were:\n"
              "Channel 2, Rx Frequency: \"440\": outside the band 136 - 174 MHz\n"
              "Channel 2, Tx Frequency: \"440.00625\": outside the band 136 - 174 MHz\n"
              "Channel 3, Cha Name: \"WAY-TOO-LONG\": longer than 6 characters");
}

// The pastes at rows 15 and 16 show that row 16 is the last row. A paste too tall or too wide for
// the rest of the table changes nothing and says why.
TEST_F(GridClipboardTest, TheLastRowsTakeAPasteThatFitsAndNoneBeyond) {
    ASSERT_TRUE(Start(Model::Lark));
    SetClipboard("145\n146\n");
    ClickCell(15, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Grid().TextMatrix(15, 1), "145.00000");
    EXPECT_EQ(Grid().TextMatrix(16, 1), "146.00000");
    EXPECT_TRUE(m_messages.empty());

    Document()->SetModifiedFlag(false);
    SetClipboard("150\n151\n");
    ClickCell(16, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Grid().TextMatrix(16, 1), "146.00000");
    // The refused paste leaves the cleared flag cleared.
    EXPECT_FALSE(Modified());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "The clipboard holds 2 rows, but from channel 16 down the "
                                  "table has only 1. Nothing was pasted.");

    SetClipboard("Off\tWide\tmore\n");
    ClickCell(16, 7);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(m_messages.size(), 2u);
    // From column 7 only columns 7 and 8 remain, so three fields are refused. The message names
    // the starting column by its header.
    EXPECT_EQ(m_messages[1].text, "The clipboard holds 3 columns, but from \"Busy Lock\" on "
                                  "the table has only 2. Nothing was pasted.");
}

// With a row selected by its label, a paste must span every column. Two fields leave row 6 empty;
// seven fields fill it.
TEST_F(GridClipboardTest, AtARowLabelOnlyWholeChannelsGoIn) {
    ASSERT_TRUE(Start(Model::Wren));
    SetClipboard("145\t145\n");
    ClickRowLabel(6);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(6), Row(7, ""));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              "With whole channels selected, only whole channels (7 columns) can be pasted, but "
              "the clipboard holds 2 columns. Click the cell to paste into instead.");

    SetClipboard("145\t145\tNone\tNone\tLow\tLock\tNo\n");
    ClickRowLabel(6);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(6), (Row{"145.00000", "145.00000", "None", "None", "Low", "Lock", "No"}));
    // The count stays at 1 because the full-width paste raises no message.
    EXPECT_EQ(m_messages.size(), 1u);
}

// A single value is typed into a shown line edit without its trailing CRLF, and the cell keeps ""
// until Return commits it. A list column instead checks the value and commits it at once.
TEST_F(GridClipboardTest, OneValueIntoAnEditBoxIsTypedNotCommitted) {
    ASSERT_TRUE(Start(Model::WrenV3));
    SetClipboard("150\r\n");
    ClickCell(2, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    auto* edit = qobject_cast<QLineEdit*>(ShownEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "150");
    EXPECT_EQ(Grid().TextMatrix(2, 1), "");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");

    // Into a list, one value is checked and goes in at once.
    SetClipboard("Low\n");
    ClickCell(2, 5);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Grid().TextMatrix(2, 5), "Low");
    SetClipboard("Loud\n");
    ClickCell(2, 5);
    Key(Qt::Key_V, Qt::ControlModifier);
    // "Loud" is refused, so the cell keeps "Low" and one message names the value.
    EXPECT_EQ(Grid().TextMatrix(2, 5), "Low");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("\"Loud\": not in the column's list"), std::string::npos)
        << m_messages[0].text;
}

// Clearing one row asks nothing. It leaves row 5 alone and still marks the document modified.
TEST_F(GridClipboardTest, DeleteClearsOneSelectedChannelWithoutAQuestion) {
    ASSERT_TRUE(Start(Model::WrenV2));
    TypeChannel(4, "150");
    TypeChannel(5, "151");
    Document()->SetModifiedFlag(false);
    ClickRowLabel(4);
    Key(Qt::Key_Delete);
    EXPECT_EQ(RowTexts(4), Row(7, ""));
    EXPECT_EQ(Grid().TextMatrix(5, 1), "151.00000");
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(Modified());
}

// Several rows ask a Yes/No question first. m_answer is set before each Delete, because Answer
// returns it when m_answers is empty.
TEST_F(GridClipboardTest, DeleteOnSeveralChannelsAsksFirst) {
    ASSERT_TRUE(Start(Model::WrenV3));
    for (const int row : {3, 4, 6}) {
        TypeChannel(row, "150");
    }
    Document()->SetModifiedFlag(false);
    ClickRowLabel(3);
    ClickRowLabel(7, Qt::ShiftModifier);
    m_answer = radio::MessageResult::No;
    Key(Qt::Key_Delete);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::YesNo);
    EXPECT_EQ(m_messages[0].text,
              "Clear the 3 selected channels (2 to 5)? Their settings are lost.");
    // The answer No leaves the typed rows and the cleared flag as they were.
    EXPECT_EQ(Grid().TextMatrix(6, 1), "150.00000");
    EXPECT_FALSE(Modified());

    m_answer = radio::MessageResult::Yes;
    Key(Qt::Key_Delete);
    EXPECT_EQ(m_messages.size(), 2u);
    for (const int row : {3, 4, 6}) {
        EXPECT_EQ(RowTexts(row), Row(8, "")) << row;
    }
    EXPECT_TRUE(Modified());
}

TEST_F(GridClipboardTest, DeleteWhileTypingStaysInTheEditBox) {
    ASSERT_TRUE(Start(Model::Wren));
    TypeChannel(2, "150");
    // The row's label opens the editor of its first cell; once the user
    // types there, Delete is the box's key.
    ClickRowLabel(2);
    auto* edit = qobject_cast<QLineEdit*>(ShownEditor());
    ASSERT_NE(edit, nullptr);
    // The cursor goes to 0, "1" is typed to make "1150.00000", and the cursor goes back to 0.
    // Delete then removes that "1", leaving "150.00000". A row clear would have emptied column 3
    // as well.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("1"));
    edit->setCursorPosition(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(edit->text().toStdString(), "150.00000");
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    EXPECT_EQ(Grid().TextMatrix(2, 3), "None");
    // A cell block that is not whole rows leaves Delete to the editor too.
    ClickCell(2, 1);
    ShiftClickCell(3, 6);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
