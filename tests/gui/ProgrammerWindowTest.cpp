// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer as a whole: start-up, documents and files, the channel
// window, the Product Information dialog and command routing.
#include "GuiTestSupport.h"

#include "dialogs/ProductInfoDlg.h"
#include "dialogs/ScanInfoDlg.h"
#include "image/MemoryImage.h"
#include "shell/core/Strings.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/NavigationBar.h"
#include "shell/services/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>

namespace {

using radio::Model;

using ProgrammerWindowTest = ProgrammerTest;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh document holds the 8192-byte default image. Byte 0x1FD6 holds the product type index,
// which ProductInformationSetsImageStoreTitleAndBand sets, so 0 means the first type. "Test Radio"
// is the display name of the test profile.
TEST_F(ProgrammerWindowTest, NewDocumentIsFreshWithTheDefaultImage) {
    ASSERT_TRUE(Start(Model::WrenV3));
    EXPECT_TRUE(App().freshDocument);
    EXPECT_EQ(Document()->GetTitle(), "Channel Information");
    EXPECT_EQ(Document()->GetPathName(), "RadioCloneTest");
    EXPECT_EQ(Document()->GetImage().size(), 8192u);
    EXPECT_EQ(Document()->GetImage()[0x1FD6], 0);
    EXPECT_EQ(App().language.displayName, "Test Radio");
    EXPECT_EQ(Frame()->Action(cmd::kAppAbout)->text().toStdString(), "About Test");
}

// Typing 145.0125 in Rx shows 145.01250 in both Rx and Tx. The first Save takes its name from
// m_nextFile and retitles the child. Reopening must reuse the single child window rather than add
// one.
TEST_F(ProgrammerWindowTest, SaveAndReopenGiveTheEditedChannel) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ClickCell(2, 1);
    TypeIntoEditor("145.0125");
    PressKey(Qt::Key_Return);
    // A new document's first Save asks for a name.
    const std::string file = Path("saved.dat");
    m_nextFile = file;
    ASSERT_TRUE(Frame()->OnCommand(cmd::kFileSave));
    const std::string bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(ChildTitle(), "saved.dat");

    Frame()->NewDocument();
    EXPECT_EQ(Grid().TextMatrix(2, 1), "");
    m_nextFile = file;
    ASSERT_TRUE(Frame()->OnCommand(cmd::kFileOpen));
    EXPECT_FALSE(App().freshDocument);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "145.01250");
    EXPECT_EQ(Grid().TextMatrix(2, 2), "145.01250");
    EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 1);

    // The second Save goes to the same file without asking.
    m_nextFile.reset();
    ClickCell(2, 2);
    TypeIntoEditor("146");
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(Frame()->OnCommand(cmd::kFileSave));
    radio::Image image;
    std::string error;
    ASSERT_TRUE(radio::LoadDat(radio::VariantFor(Model::WrenV3), file, image, error));
    radio::Image expected = Document()->GetImage();
    EXPECT_EQ(image, expected);
}

// Save is called while the editor is still open and no Enter was pressed, so it must commit "150"
// first. 150.00000 MHz is 15000000 tens of Hz, as BCD pairs 15 00 00 00. Stored least significant
// pair first, that is 00 00 00 15, so the record's byte 3 is 0x15.
TEST_F(ProgrammerWindowTest, WrenFamilySaveCommitsAnOpenEdit) {
    ASSERT_TRUE(Start(Model::Wren));
    ClickCell(1, 1);
    TypeIntoEditor("150");
    m_nextFile = Path("wren.dat");
    ASSERT_TRUE(Frame()->OnFileSave());
    EXPECT_EQ(Grid().TextMatrix(1, 1), "150.00000");
    const std::string bytes = ReadFile(Path("wren.dat"));
    ASSERT_EQ(bytes.size(), 8192u);
    // 150.00000 MHz as BCD, least significant pair first.
    const radio::ModelVariant& v = radio::VariantFor(Model::Wren);
    EXPECT_EQ(static_cast<unsigned char>(bytes[static_cast<std::size_t>(v.RecordOffset(1)) + 3]),
              0x15);
}

// A 1000-byte file is refused with one message that names its size, under the profile's display
// name as caption. The shown child, its typed 145 and the fresh state all stay as they were.
TEST_F(ProgrammerWindowTest, ShortFileIsRefusedAndTheShownDocumentStays) {
    ASSERT_TRUE(Start(Model::Lark));
    ClickCell(1, 1);
    TypeIntoEditor("145");
    PressKey(Qt::Key_Return);
    CChildFrame* shown = Frame()->ActiveChild();
    { std::ofstream(Path("short.dat"), std::ios::binary) << std::string(1000, '\0'); }
    m_nextFile = Path("short.dat");
    Frame()->OnCommand(cmd::kFileOpen);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("1000 bytes"), std::string::npos) << m_messages[0].text;
    EXPECT_EQ(m_messages[0].caption, "Test Radio");
    EXPECT_EQ(Frame()->ActiveChild(), shown);
    EXPECT_EQ(Grid().TextMatrix(1, 1), "145.00000");
    EXPECT_TRUE(App().freshDocument);
}

// Closing by command or by the close box only hides the child, which remains the active one.
// Channel Information shows it again with the edit intact.
TEST_F(ProgrammerWindowTest, CloseHidesAndChannelInformationShowsWithTheEdits) {
    ASSERT_TRUE(Start(Model::WrenV2));
    ClickCell(3, 1);
    TypeIntoEditor("160");
    PressKey(Qt::Key_Return);
    CChildFrame* child = Frame()->ActiveChild();
    Frame()->OnCommand(cmd::kFileClose);
    EXPECT_TRUE(child->isHidden());
    child->close(); // the close box hides too
    EXPECT_EQ(Frame()->ActiveChild(), child);
    Frame()->Action(cmd::kChannelInformation)->trigger();
    EXPECT_FALSE(child->isHidden());
    EXPECT_EQ(Grid().TextMatrix(3, 1), "160.00000");
}

// The example file gives channel 1 text, and nothing has been edited, so only the clear warning
// with OK and Cancel is asked. Cancel keeps the data. OK adds exactly one more message, the same
// warning, and empties the grid.
TEST_F(ProgrammerWindowTest, NewAsksBeforeDroppingTheDocument) {
    // Nothing unsaved: only the warning is asked.
    ASSERT_TRUE(Start(Model::WrenV3, "English", {RADIO_EXAMPLES_DIR "/wren-v3.dat"}));
    const std::string first = Grid().TextMatrix(1, 1);
    ASSERT_FALSE(first.empty());
    m_answer = radio::MessageResult::Cancel;
    Frame()->Action(cmd::kFileNew)->trigger();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "All data will be Cleared!");
    EXPECT_EQ(m_messages[0].buttons, radio::MessageButtons::OkCancel);
    EXPECT_EQ(Grid().TextMatrix(1, 1), first);
    m_answer = radio::MessageResult::Ok;
    Frame()->Action(cmd::kFileNew)->trigger();
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(Grid().TextMatrix(1, 1), "");
}

// A file given on the command line is loaded at start-up. The store's Type must then equal the
// product byte at 0x1FD6 of the loaded image.
TEST_F(ProgrammerWindowTest, CommandLineFileIsOpenedAndItsProductRemembered) {
    const std::string example = RADIO_EXAMPLES_DIR "/wren-v3.dat";
    ASSERT_TRUE(Start(Model::WrenV3, "English", {QString::fromStdString(example)}));
    EXPECT_FALSE(App().freshDocument);
    EXPECT_FALSE(Grid().TextMatrix(1, 1).empty());
    const radio::Image& image = Document()->GetImage();
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Type"), image[0x1FD6]);
    EXPECT_EQ(ChildTitle(), "wren-v3.dat");
}

// Start reports failure when a command-line file cannot be loaded, after one message.
TEST_F(ProgrammerWindowTest, StartUpEndsOnAFileThatCannotBeLoaded) {
    EXPECT_FALSE(Start(Model::Lark, "English", {QString::fromStdString(Path("missing.dat"))}));
    EXPECT_EQ(m_messages.size(), 1u);
}

// The dialog pointer comes before it is shown, so a zero-delay timer on it runs inside its modal
// loop. F1 on the band box records help context 1014. Down picks the second type, T-2, whose only
// band is selected. OK writes type 1 and band 0 to bytes 0x1FD6 and 0x1FD7 and to the store.
TEST_F(ProgrammerWindowTest, ProductInformationSetsImageStoreTitleAndBand) {
    ASSERT_TRUE(Start(Model::WrenV3));
    CProductInfoDlg* dialog = Frame()->ProductInfoDialog();
    bool ran = false;
    // Runs inside the dialog's modal loop, as soon as it is open.
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->TypeBox()->count(), 2);
        EXPECT_EQ(dialog->TypeBox()->currentIndex(), 0);
        EXPECT_EQ(dialog->BandBox()->count(), 2);
        QTest::keyClick(dialog->BandBox(), Qt::Key_F1);
        QTest::keyClick(dialog->TypeBox(), Qt::Key_Down); // T-2: one band, the first selected
        EXPECT_EQ(dialog->BandBox()->count(), 1);
        EXPECT_EQ(dialog->BandBox()->currentText().toStdString(), "400 - 470MHz");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    Frame()->Action(cmd::kProductInformation)->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{1014});
    EXPECT_EQ(Document()->GetImage()[0x1FD6], 1);
    EXPECT_EQ(Document()->GetImage()[0x1FD7], 0);
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Type"), 1u);
    EXPECT_EQ(m_store.ReadDword("RadioCloneTest", "Field"), 0u);
    EXPECT_EQ(Frame()->windowTitle().toStdString(),
              "Test Programmer  [ Type:T-2  Fre:400 - 470MHz ]");
    // The limits are in tens of Hz: 400 MHz is 40000000.
    EXPECT_EQ(View()->GetBandLimits(), (radio::BandLimits{40000000, 47000000}));
    // The new band rules the editor at once.
    ClickCell(2, 1);
    TypeIntoEditor("440");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "440.00000");
    EXPECT_TRUE(m_messages.empty());

    // A new document starts with the remembered product.
    Frame()->NewDocument();
    EXPECT_EQ(Document()->GetImage()[0x1FD6], 1);
    EXPECT_EQ(View()->GetBandLimits().lower, 40000000);
}

// For the Wren family, F1 gives help context 32786. Cancel after changing the type leaves byte
// 0x0E at 0 and writes no Type to the store.
TEST_F(ProgrammerWindowTest, ProductDialogCancelChangesNothingAndOtherFamiliesHelp) {
    ASSERT_TRUE(Start(Model::Wren));
    CProductInfoDlg* dialog = Frame()->ProductInfoDialog();
    QTimer::singleShot(0, dialog, [&] {
        QTest::keyClick(dialog->TypeBox(), Qt::Key_F1);
        QTest::keyClick(dialog->TypeBox(), Qt::Key_Down);
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    Frame()->OnCommand(cmd::kProductInformation);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{32786});
    EXPECT_EQ(Document()->GetImage()[0x0E], 0);
    EXPECT_FALSE(m_store.Has("RadioCloneTest", "Type"));
}

// Read, Write, Print and Scan Info are enabled, with their shortcuts. An id added to the command
// table is run by OnCommand, which returns true. An id the table lacks returns false.
TEST_F(ProgrammerWindowTest, MenusAndCommandsComeFromTheCommandTable) {
    ASSERT_TRUE(Start(Model::Lark));
    // The view's link answers Read and Write.
    EXPECT_TRUE(Frame()->Action(cmd::kRead)->isEnabled());
    EXPECT_TRUE(Frame()->Action(cmd::kWrite)->isEnabled());
    EXPECT_EQ(Frame()->Action(cmd::kRead)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    ASSERT_NE(Frame()->Action(cmd::kScanInfo), nullptr);
    EXPECT_TRUE(Frame()->Action(cmd::kScanInfo)->isEnabled());
    EXPECT_TRUE(Frame()->Action(cmd::kFilePrint)->isEnabled());
    EXPECT_EQ(Frame()->Action(cmd::kFilePrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // A command added to the table runs through the same door.
    constexpr int kDummy = 40000;
    int runs = 0;
    Frame()->Commands().Add({.id = kDummy, .run = [&runs] { ++runs; }});
    EXPECT_TRUE(Frame()->OnCommand(kDummy));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Frame()->OnCommand(kDummy + 1));

    // F1 on the frame is the help command.
    QTest::keyClick(Frame(), Qt::Key_F1);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{cmd::kHelp});
}

// F1 on the tree records only the frame's help command. F1 on any control of the Scan Info and
// About dialogs records nothing, so the list still has one entry at the end.
TEST_F(ProgrammerWindowTest, F1WhereNoTopicIsOwnIsTheFramesOrNothing) {
    ASSERT_TRUE(Start(Model::Lark));
    // The tree has a control id, but only the frame's help command answers
    // F1 there.
    QTest::keyClick(Frame()->NavigationBar()->Tree(), Qt::Key_F1);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{cmd::kHelp});
    // Dialogs without help of their own show none, whatever their controls.
    bool ran = false;
    OnNextDialog<CScanInfoDlg>([&](CScanInfoDlg& dialog) {
        QTest::keyClick(dialog.PriorityBox(), Qt::Key_F1);
        QTest::keyClick(dialog.OkButton(), Qt::Key_F1);
        dialog.reject();
        ran = true;
    });
    Frame()->OnCommand(cmd::kScanInfo);
    OnNextDialog<CAboutDlg>([&](CAboutDlg& dialog) {
        QTest::keyClick(dialog.OkButton(), Qt::Key_F1);
        dialog.reject();
    });
    Frame()->OnCommand(cmd::kAppAbout);
    EXPECT_TRUE(ran);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{cmd::kHelp});
}

// Only Lark's menu has the Scan Info command, so WrenV3 has no action for it.
TEST_F(ProgrammerWindowTest, OnlyLarkHasScanInfoInItsMenu) {
    ASSERT_TRUE(Start(Model::WrenV3));
    EXPECT_EQ(Frame()->Action(cmd::kScanInfo), nullptr);
}

// Each variant's shipped profile must set English in Setup, an AppName and a first type and band,
// with the band in MHz. Its English and Chinese sections must both hold all six text keys. Clear
// empties the object before the next profile is opened.
TEST_F(ProgrammerWindowTest, ShippedProfilesNameTheirCatalogue) {
    for (const radio::ModelVariant* variant : radio::AllVariants()) {
        radio::CIniFile profile;
        ASSERT_TRUE(
            profile.Open(std::string(RADIO_PROFILES_DIR "/") + std::string(variant->profileFile)));
        EXPECT_EQ(profile.GetValue("Setup", "Language", ""), "English");
        EXPECT_FALSE(profile.GetValue("Setup", "AppName", "").empty());
        EXPECT_FALSE(profile.GetValue("Setup", "Type1", "").empty());
        EXPECT_NE(profile.GetValue("Setup", "Field1", "").find("MHz"), std::string::npos);
        for (const char* section : {"English", "Chinese"}) {
            for (const char* key : {"Company", "AppName", "About Title", "Version", "Copyrights",
                                    "Copyrights Owner"}) {
                EXPECT_FALSE(profile.GetValue(section, key, "").empty())
                    << variant->profileFile << " " << section << " " << key;
            }
        }
        profile.Clear();
    }
}

} // namespace
