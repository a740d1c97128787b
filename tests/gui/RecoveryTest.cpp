// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits that survive a crash: the recovery copy while there are
// unsaved changes, and the question at the next start.
#include "GuiTestSupport.h"

#include "shell/core/CommandIds.h"
#include "shell/frame/RecoveryKeeper.h"

#include <QDir>

namespace {

using radio::Model;

// A process id no system hands out: its copies are orphans.
constexpr long kGoneProcess = 2147483000L;

class RecoveryTest : public ProgrammerTest {
protected:
    QStringList Copies() const {
        return QDir(QString::fromStdString(Path("recovery"))).entryList(QDir::Files, QDir::Name);
    }
    void Type(int row, int col, const std::string& text) {
        ClickCell(row, col);
        TypeIntoEditor(text);
        PressKey(Qt::Key_Return);
    }
};

TEST_F(RecoveryTest, ACopyIsKeptWhileChangesAreUnsavedAndGoesWithSaveOrUndo) {
    ASSERT_TRUE(Start(Model::WrenV3));
    EXPECT_TRUE(Copies().isEmpty());
    Type(2, 1, "145.5");
    EXPECT_TRUE(Frame()->Recovery().Pending());
    Frame()->Recovery().SaveNow(); // what the timer does 2 s after the change
    ASSERT_EQ(Copies().size(), 2);
    // The copy is what Save would write: the typed channel is in it.
    const std::vector<radio::RecoveryCopy> seen =
        radio::CRecoveryStore(Path("recovery"), "ProgramWrenV3", kGoneProcess, [](long) {
            return false;
        }).Orphans();
    ASSERT_EQ(seen.size(), 1u);
    View()->GridToImage();
    EXPECT_EQ(seen[0].image, Document()->GetImage());
    EXPECT_EQ(seen[0].documentPath, "");

    // Undo back to the unchanged document: nothing to recover.
    ASSERT_TRUE(Frame()->OnCommand(cmd::kEditUndo));
    EXPECT_TRUE(Copies().isEmpty());
    ASSERT_TRUE(Frame()->OnCommand(cmd::kEditRedo));
    Frame()->Recovery().SaveNow();
    EXPECT_EQ(Copies().size(), 2);
    m_nextFile = Path("saved.dat");
    ASSERT_TRUE(Frame()->OnCommand(cmd::kFileSaveAs));
    EXPECT_TRUE(Copies().isEmpty());
    // A normal exit leaves none either.
    Type(3, 1, "146");
    Frame()->Recovery().SaveNow();
    EXPECT_EQ(Copies().size(), 2);
    m_answer = radio::MessageResult::Discard;
    EXPECT_TRUE(Frame()->close());
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryTest, EditsOfAProgramThatDiedAreOfferedAtStart) {
    const radio::ModelVariant& v = radio::VariantFor(Model::WrenV3);
    radio::Image edited = radio::MakeDefaultImage(v);
    edited[static_cast<std::size_t>(v.RecordOffset(2))] = 0x00; // 145.00000 in BCD, low first
    edited[static_cast<std::size_t>(v.RecordOffset(2)) + 1] = 0x00;
    edited[static_cast<std::size_t>(v.RecordOffset(2)) + 2] = 0x50;
    edited[static_cast<std::size_t>(v.RecordOffset(2)) + 3] = 0x14;
    std::string error;
    radio::CRecoveryStore gone(Path("recovery"), "ProgramWrenV3", kGoneProcess);
    ASSERT_TRUE(gone.Save(edited, Path("customer.dat"), 1700000000, error)) << error;
    // Another programmer's copy is not this one's business.
    radio::CRecoveryStore other(Path("recovery"), "ProgramLark", kGoneProcess);
    ASSERT_TRUE(other.Save(radio::Image(1024, 0xFF), "", 1700000000, error)) << error;

    m_answer = radio::MessageResult::Yes;
    ASSERT_TRUE(Start(Model::WrenV3));
    ASSERT_GE(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find(Path("customer.dat")), std::string::npos)
        << m_messages[0].text;
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::YesNo);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "145.00000");
    EXPECT_EQ(ChildTitle(), "customer.dat*");
    EXPECT_TRUE(Document()->IsModified());
    // The old copy went; this program keeps its own, and the other
    // programmer's stays.
    const QStringList copies = Copies();
    EXPECT_FALSE(copies.contains(QStringLiteral("ProgramWrenV3-2147483000.dat")));
    EXPECT_TRUE(copies.contains(QStringLiteral("ProgramLark-2147483000.dat")));
    EXPECT_EQ(copies.filter(QStringLiteral("ProgramWrenV3-")).size(), 2);
}

TEST_F(RecoveryTest, NoRemovesTheCopy) {
    std::string error;
    radio::CRecoveryStore gone(Path("recovery"), "ProgramLark", kGoneProcess);
    ASSERT_TRUE(gone.Save(radio::Image(1024, 0x00), "", 1700000000, error)) << error;
    m_answer = radio::MessageResult::No;
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("新文档"), std::string::npos) << m_messages[0].text;
    EXPECT_TRUE(Copies().isEmpty());
    EXPECT_FALSE(Document()->IsModified());
}

} // namespace
