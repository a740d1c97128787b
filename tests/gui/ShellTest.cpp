// SPDX-License-Identifier: GPL-3.0-or-later
// The shell around the channel window: start-up in each language with its
// language library, About, the Language dialog and its restart, the
// navigation bar, the questions that keep unsaved work, and the bundled
// examples.
#include "GuiTestSupport.h"

#include "dialogs/ProductInfoDlg.h"
#include "editor/CellEditRules.h"
#include "shell/core/Strings.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/LanguageDlg.h"
#include "shell/frame/MdiClientWnd.h"
#include "shell/frame/NavigationBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <fstream>
#include <map>
#include <set>

namespace {

using radio::MessageButtons;
using radio::MessageResult;
using radio::Model;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// both iterators are then at end.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes in binary mode, replacing any earlier contents of the file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ShellTest : public ProgrammerTest {
protected:
    // The texts of the top-level menus, with their & shortcut markers, in menu bar order.
    QStringList MenuTitles() const {
        QStringList titles;
        for (QAction* action : Frame()->menuBar()->actions()) {
            titles << action->text();
        }
        return titles;
    }

    // The tree's single top-level item followed by its direct children, one level deep.
    QStringList TreeTexts() const {
        QStringList texts;
        const QTreeWidgetItem* root = Bar()->Tree()->topLevelItem(0);
        texts << root->text(0);
        for (int i = 0; i < root->childCount(); ++i) {
            texts << root->child(i)->text(0);
        }
        return texts;
    }

    CNavigationBar* Bar() const { return Frame()->NavigationBar(); }

    // The main window on the (offscreen) screen at its start-up size.
    void ShowFrame() {
        // The size is fixed so that the bar's splitter limit (half the parent width) and the mouse
        // positions in the drag tests come out the same on every run.
        Frame()->resize(1000, 600);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }

    // A negative index clicks the root item. The click goes to the centre of the item's rectangle
    // in the viewport, as a real pointer click would.
    void ClickTreeItem(int child) {
        QTreeWidget* tree = Bar()->Tree();
        QTreeWidgetItem* item =
            child < 0 ? tree->topLevelItem(0) : tree->topLevelItem(0)->child(child);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }

    // Typing 150 into row 2, column 1 marks the document modified. The grid then shows it as
    // 150.00000, which later checks use to see whether the edit survived.
    void EditACell() {
        ClickCell(2, 1);
        TypeIntoEditor("150");
        PressKey(Qt::Key_Return);
    }

    // The raw profile file of the model as it is on disk, to check what the Language command wrote
    // or did not write.
    std::string ProfileOnDisk(Model model) const {
        return ReadFile(Path(std::string(radio::VariantFor(model).profileFile)));
    }

    // Drags the bar's splitter from its strip to `x`.
    void DragBarTo(int x) {
        // The press lands one pixel inside the strip's left edge, the only place a drag can start.
        // The move and release then set the width.
        const QRect strip = Bar()->SplitterStrip();
        const int y = strip.center().y();
        QTest::mousePress(Bar(), Qt::LeftButton, {}, QPoint(strip.left() + 1, y));
        QTest::mouseMove(Bar(), QPoint(x, y));
        QTest::mouseRelease(Bar(), Qt::LeftButton, {}, QPoint(x, y));
    }

    // The Language dialog, where Chinese (or English) is clicked and OK.
    void ChooseLanguage(bool chinese) {
        // The handler clicks the radio button and then OK, so the command goes on to its restart
        // or unsaved-changes question.
        OnNextDialog<CLanguageDlg>([chinese](CLanguageDlg& dialog) {
            QTest::mouseClick(chinese ? dialog.ChineseButton() : dialog.EnglishButton(),
                              Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        Frame()->OnCommand(cmd::kLanguage);
    }

    // A menu's items as shown: "-" for a separator.
    static QStringList MenuItems(const QMenu* menu) {
        // Separators appear as "-" so the expected lists also check where the groups are split.
        QStringList items;
        for (const QAction* action : menu->actions()) {
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return items;
    }
};

// The four programmers, for tests that loop over all of them within one test.
constexpr Model kAllModels[] = {Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3};

TEST_F(ShellTest, EnglishAndChineseLibrariesSetMenusMessagesAndQtsOwnTexts) {
    ASSERT_TRUE(Start(Model::WrenV3, "English"));
    EXPECT_EQ(App().language.helpFile, "enHelp.chm");
    EXPECT_EQ(App().language.languageLibrary, "EnglishWrenV3.rcc");
    // An English start names its menus, strings and tree from the English library of
    // ProgramWrenV3.
    EXPECT_EQ(MenuTitles(),
              (QStringList{"&File", "&Edit", "&Program", "&View", "&Setup", "&Help"}));
    EXPECT_EQ(App().LoadString(radio::ids::kCaution), "Caution");
    EXPECT_EQ(TreeTexts(), (QStringList{"Test Radio", "Product Information", "Channel Information",
                                        "Optional Features"}));

    ASSERT_TRUE(Start(Model::WrenV3, "Chinese"));
    EXPECT_TRUE(App().language.chinese);
    EXPECT_EQ(App().language.helpFile, "chHelp.chm");
    EXPECT_EQ(App().language.displayName, "测试电台");
    EXPECT_EQ(MenuTitles().front(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(App().LoadString(radio::ids::kCaution), "注意");
    EXPECT_EQ(Frame()->Action(cmd::kRead)->statusTip(), QStringLiteral("从电台读取数据"));
    // Qt's standard buttons follow the library's language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(TreeTexts(), (QStringList{"测试电台", "类型设置", "信道信息", "可选功能"}));
    EXPECT_EQ(Frame()->Action(cmd::kAppAbout)->text(), QStringLiteral("关于测试"));

    // The next start in English leaves no Chinese behind.
    ASSERT_TRUE(Start(Model::WrenV3, "English"));
    EXPECT_EQ(MenuTitles().front(), QStringLiteral("&File"));
    // A later English start must remove that translation again, or Qt's buttons would stay
    // Chinese.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(ShellTest, EveryMessageAndMenuTextIsTranslated) {
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    // Every message id must have an English resource, and under Chinese its loaded text must
    // differ from that English.
    for (const int* id = radio::MessageIdsBegin(); id != radio::MessageIdsEnd(); ++id) {
        const std::string english = radio::LoadResString(*id);
        ASSERT_FALSE(english.empty()) << *id;
        EXPECT_NE(App().LoadString(*id), english) << *id;
    }
    for (const int id : Frame()->Commands().Ids()) {
        const radio::Command* command = Frame()->Commands().Find(id);
        QAction* action = Frame()->Action(id);
        // Commands with no text, and commands without an action, are not checked.
        if (command->text.empty() || action == nullptr) {
            continue;
        }
        EXPECT_NE(action->text().toStdString(), command->text) << id;
        if (!command->prompt.empty()) {
            // Only the prompt's first line, up to any '\n', is compared with the status tip. A
            // prompt without a newline is compared whole.
            const std::string status = command->prompt.substr(0, command->prompt.find('\n'));
            EXPECT_NE(action->statusTip().toStdString(), status) << id;
        }
    }
}

TEST_F(ShellTest, LowerCaseChineseIsAnotherLanguageWhoseLibraryIsMissing) {
    // Language names are compared case-sensitively, so "chinese" is not Chinese. It names a
    // library that does not exist, and the start fails with one English OK message without an
    // icon.
    EXPECT_FALSE(Start(Model::WrenV2, "chinese"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Load language DLL fail");
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(m_messages[0].icon, radio::MessageIcon::None);
}

TEST_F(ShellTest, MissingLibrarySaysSoInTheProfilesLanguage) {
    // A folder where the library should be: it cannot be loaded.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("ChineseLark.rcc"))));
    EXPECT_FALSE(Start(Model::Lark, "Chinese"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "加载语言链接库失败");
}

TEST_F(ShellTest, WithoutAProfileProgramWrenStartsInEnglishAndTheOthersSeekAnUnprefixedLibrary) {
    // Started with an empty language and false. ProgramWren starts anyway, in English with no
    // library and no display name.
    ASSERT_TRUE(Start(Model::Wren, "", {}, false));
    EXPECT_FALSE(App().language.chinese);
    EXPECT_EQ(App().language.displayName, "");
    EXPECT_EQ(App().language.helpFile, "enHelp.chm");
    EXPECT_EQ(App().language.languageLibrary, "");

    // ProgramLark, started the same way, looks for a library with no language prefix, and the
    // start fails.
    EXPECT_FALSE(Start(Model::Lark, "", {}, false));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "Load language DLL fail");
}

TEST_F(ShellTest, ProgramWrenInChineseKeepsItsOwnEnglishResources) {
    ASSERT_TRUE(Start(Model::Wren, "Chinese"));
    EXPECT_TRUE(App().language.chinese);
    EXPECT_EQ(MenuTitles().front(), QStringLiteral("&File"));
    // ProgramWren keeps English menus and resource strings under Chinese. Only the texts its code
    // supplies itself, such as the tree and the child title, follow the Chinese flag.
    EXPECT_EQ(App().LoadString(radio::ids::kOutOfRange), "Out of range,please input again.");
    // What the code supplies follows the flag.
    EXPECT_EQ(TreeTexts().at(2), QStringLiteral("信道信息"));
    EXPECT_EQ(ChildTitle(), "信道信息");
}

TEST_F(ShellTest, AboutShowsTheProfilesTextsAndAnIcon) {
    ASSERT_TRUE(StartWithProfile(Model::WrenV2, TestProfile("Chinese") +
                                                    "Version=版本 2.0\nCopyrights=版权 2026\n"
                                                    "Copyrights Owner=测试公司\n"));
    CAboutDlg about(App(), Frame());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于测试"));
    EXPECT_EQ(about.Line(1001)->text(), QStringLiteral("版本 2.0"));
    EXPECT_EQ(about.Line(1002)->text(), QStringLiteral("版权 2026"));
    EXPECT_EQ(about.Line(1003)->text(), QStringLiteral("测试公司"));
    EXPECT_FALSE(about.IconLabel()->pixmap().isNull());
}

TEST_F(ShellTest, ChoosingTheActiveLanguageWritesNothingAndDoesNotRestart) {
    ASSERT_TRUE(Start(Model::WrenV3, "English"));
    const std::string before = ProfileOnDisk(Model::WrenV3);
    bool ran = false;
    OnNextDialog<CLanguageDlg>([&](CLanguageDlg& dialog) {
        ran = true;
        EXPECT_TRUE(dialog.EnglishButton()->isChecked());
        // F1 in the Language dialog records help context 32799.
        QTest::keyClick(&dialog, Qt::Key_F1);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    Frame()->OnCommand(cmd::kLanguage);
    ASSERT_TRUE(ran);
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{32799});
    // Confirming the language already in use starts no process, leaves the changed flag clear, and
    // does not write the profile back to disk.
    EXPECT_TRUE(m_processes.starts.empty());
    EXPECT_FALSE(Frame()->ActiveChild()->LanguageDialog()->m_bChanged);
    EXPECT_EQ(App().profile.GetValue("Setup", "Language", ""), "English");
    EXPECT_EQ(ProfileOnDisk(Model::WrenV3), before);
}

TEST_F(ShellTest, AnotherLanguageSavesTheProfileThenStartsTheProgramAgain) {
    ASSERT_TRUE(Start(Model::WrenV3, "English"));
    ShowFrame();

    // Unsaved edits: Cancel in the question keeps this instance and starts none.
    EditACell();
    // With unsaved edits, the Language command first asks Save/Discard/Cancel. Cancel stops it
    // before anything is written or started.
    m_answer = MessageResult::Cancel;
    ChooseLanguage(true);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_TRUE(m_processes.starts.empty());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");

    // Discard: the window closes and the new instance finds the new language.
    m_answer = MessageResult::Discard;
    ChooseLanguage(true);
    // Discard closes the window and starts the program again from the test folder with no
    // arguments. The profile on disk already says Chinese when that start happens, so it is
    // written before the restart.
    EXPECT_FALSE(Frame()->isVisible());
    ASSERT_EQ(m_processes.starts.size(), 1u);
    EXPECT_EQ(m_processes.starts[0].program, Path("ProgramWrenV3"));
    EXPECT_TRUE(m_processes.starts[0].arguments.empty());
    EXPECT_NE(m_processes.starts[0].profileOnDisk.find("Language=Chinese"), std::string::npos);
}

TEST_F(ShellTest, AMouseClickOnAChoiceOrItsTextChoosesTheLanguage) {
    for (const Model model : kAllModels) {
        ASSERT_TRUE(Start(model, "English"));
        bool ran = false;
        // Run for every model, so each programmer's Language dialog is checked the same way.
        OnNextDialog<CLanguageDlg>([&](CLanguageDlg& dialog) {
            ran = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            // Through the window, as the pointer clicks: whatever lies on top
            // at that point gets the click.
            const auto click = [&](QRadioButton* button, bool onText) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QStyle::SubElement part =
                    onText ? QStyle::SE_RadioButtonContents : QStyle::SE_RadioButtonIndicator;
                const QRect rect = button->style()->subElementRect(part, &option, button);
                // A click on the text lands half the text's width to the right of the contents
                // rectangle's left edge, and a click on the circle lands at the indicator's
                // centre.
                const QPoint at =
                    onText ? QPoint(rect.left() +
                                        button->fontMetrics().horizontalAdvance(button->text()) / 2,
                                    rect.center().y())
                           : rect.center();
                QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(&dialog, at));
            };
            click(dialog.ChineseButton(), false);
            EXPECT_TRUE(dialog.ChineseButton()->isChecked()) << static_cast<int>(model);
            click(dialog.EnglishButton(), true);
            EXPECT_TRUE(dialog.EnglishButton()->isChecked()) << static_cast<int>(model);
            click(dialog.ChineseButton(), true);
            EXPECT_TRUE(dialog.ChineseButton()->isChecked()) << static_cast<int>(model);
            // Cancel ends each dialog without a restart, so no process is started for any model.
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
        Frame()->OnCommand(cmd::kLanguage);
        ASSERT_TRUE(ran);
        EXPECT_TRUE(m_processes.starts.empty());
    }
}

TEST_F(ShellTest, TheRestartedProgramOpensTheFileThatWasShown) {
    ASSERT_TRUE(Start(Model::WrenV3, "English"));
    // A copy of the example file, so the test can change the copy and compare it with its original
    // bytes.
    WriteFile(Path("mine.dat"), ReadFile(RADIO_EXAMPLES_DIR "/wren-v3.dat"));
    const std::string onDisk = ReadFile(Path("mine.dat"));
    ASSERT_TRUE(Frame()->OpenDocumentFile(Path("mine.dat")));
    ShowFrame();

    // Discard: the file as it is on disk.
    EditACell();
    m_answer = MessageResult::Discard;
    ChooseLanguage(true);
    ASSERT_EQ(m_processes.starts.size(), 1u);
    // The restart is given the file that was shown. After Discard, that file on disk keeps its
    // original bytes.
    EXPECT_EQ(m_processes.starts[0].arguments, std::vector<std::string>{Path("mine.dat")});
    EXPECT_EQ(ReadFile(Path("mine.dat")), onDisk);
    // Launch plays the part of the restarted program, opening the file in the language just
    // chosen.
    ASSERT_TRUE(Launch(Model::WrenV3, {QString::fromStdString(Path("mine.dat"))}));
    EXPECT_TRUE(App().language.chinese);
    EXPECT_EQ(ChildTitle(), "mine.dat");
    EXPECT_NE(Grid().TextMatrix(2, 1), "150.00000");

    // Save: the file with the edit.
    ShowFrame();
    EditACell();
    // With Save, the edit is written first, so the relaunched program shows 150.00000.
    m_answer = MessageResult::Save;
    ChooseLanguage(false);
    ASSERT_EQ(m_processes.starts.size(), 2u);
    EXPECT_EQ(m_processes.starts[1].arguments, std::vector<std::string>{Path("mine.dat")});
    ASSERT_TRUE(Launch(Model::WrenV3, {QString::fromStdString(Path("mine.dat"))}));
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");

    // A new document saved by the question: the name it was saved under.
    Frame()->NewDocument();
    ShowFrame();
    EditACell();
    m_nextFile = Path("new.dat");
    // m_answer is still Save. The untitled document therefore goes through Save As to new.dat, and
    // the restart is given that name.
    ChooseLanguage(true);
    ASSERT_EQ(m_processes.starts.size(), 3u);
    EXPECT_EQ(m_processes.starts[2].arguments, std::vector<std::string>{Path("new.dat")});
}

TEST_F(ShellTest, TheNavigationBarKeepsItsWidthForTheNextStart) {
    ASSERT_TRUE(Start(Model::Lark));
    ShowFrame();
    // The dragged width is stored, and a later start with another language picks it up. The tree
    // is 13 pixels narrower than the bar.
    DragBarTo(150);
    ASSERT_EQ(Bar()->BarWidth(), 150);
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    ShowFrame();
    EXPECT_EQ(Bar()->BarWidth(), 150);
    EXPECT_EQ(Bar()->width(), 150);
    EXPECT_EQ(Bar()->Tree()->width(), 150 - 13);

    // A width that no drag gives is not taken.
    for (const std::uint32_t stored : {0u, 10u, 100000u}) {
        m_store.WriteDword("RadioCloneTest", "Control Bar Width", stored);
        ASSERT_TRUE(Start(Model::Lark));
        EXPECT_EQ(Bar()->BarWidth(), CNavigationBar::kInitialWidth) << stored;
    }
}

TEST_F(ShellTest, RestartThatCannotStartSaysWhy) {
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    // Makes the process start fail. The message then joins the Chinese sentence with the reason
    // the failed start gave.
    m_processes.fail = true;
    ChooseLanguage(false);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("无法重新启动程序"), std::string::npos);
    EXPECT_NE(m_messages[0].text.find("no such file"), std::string::npos);
}

TEST_F(ShellTest, UnsavedChangesAreAskedAboutBeforeExitAndOpen) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ShowFrame();
    EXPECT_EQ(ChildTitle(), "Channel Information");
    // With nothing changed there is no question and the close succeeds.
    EXPECT_TRUE(Frame()->close()); // nothing changed: no question
    ASSERT_TRUE(Start(Model::WrenV3));
    ShowFrame();
    EditACell();
    EXPECT_EQ(ChildTitle(), "Channel Information*");

    // Cancel keeps everything.
    m_answer = MessageResult::Cancel;
    // Cancel refuses the close. The Open that follows asks again, which is the second message, and
    // Cancel keeps the edit and the window.
    EXPECT_FALSE(Frame()->close());
    m_nextFile = RADIO_EXAMPLES_DIR "/wren-v3.dat";
    Frame()->OnCommand(cmd::kFileOpen);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    EXPECT_TRUE(Frame()->isVisible());

    // Discard opens the file; it comes unmodified.
    m_answer = MessageResult::Discard;
    Frame()->OnCommand(cmd::kFileOpen);
    EXPECT_EQ(ChildTitle(), "wren-v3.dat");
    EXPECT_FALSE(Document()->IsModified());

    // Save runs Save As for a document without a file, then exits.
    Frame()->NewDocument();
    EditACell();
    m_answer = MessageResult::Save;
    m_nextFile = Path("kept.dat");
    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(ReadFile(Path("kept.dat")).size(), 8192u);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(ChildTitle(), "kept.dat");
}

TEST_F(ShellTest, NewAsksAboutUnsavedChangesThenItsOwnQuestion) {
    ASSERT_TRUE(Start(Model::Lark));
    EditACell();
    // Cancel in the save question: nothing else is asked, nothing changes.
    m_answer = MessageResult::Cancel;
    // Cancel in the save question stops New before its own warning, so only one message is shown.
    Frame()->OnCommand(cmd::kFileNew);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    EXPECT_TRUE(Document()->IsModified());

    // Discard, then Cancel in the warning: the edits stay too.
    m_messages.clear();
    // AnswerWith queues the answers in order: the first goes to the save question, the second to
    // New's own warning.
    AnswerWith({MessageResult::Discard, MessageResult::Cancel});
    Frame()->OnCommand(cmd::kFileNew);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1].text, "All data will be Cleared!");
    EXPECT_EQ(m_messages[1].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(Grid().TextMatrix(2, 1), "150.00000");
    EXPECT_TRUE(Document()->IsModified());

    // Save (as a new file), then OK: the edits are in the file and the
    // window shows a new document.
    m_messages.clear();
    // Save writes the 1024-byte ProgramLark image to before-new.dat. OK then clears the grid and
    // leaves a document with no file.
    AnswerWith({MessageResult::Save, MessageResult::Ok});
    m_nextFile = Path("before-new.dat");
    Frame()->OnCommand(cmd::kFileNew);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(ReadFile(Path("before-new.dat")).size(), 1024u);
    EXPECT_EQ(ChildTitle(), "Channel Information");
    EXPECT_EQ(Grid().TextMatrix(2, 1), "");
    EXPECT_FALSE(Document()->HasFile());
}

TEST_F(ShellTest, MenusKeepTheirOrderAndListCopyChannelsFromUnderOpen) {
    ASSERT_TRUE(Start(Model::Lark));
    // Copy Channels From sits right under Open. The full lists also fix the order of every other
    // item and where the separators fall.
    EXPECT_EQ(MenuItems(Frame()->Menu("&File")),
              (QStringList{"&New", "&Open...", "Copy Channels &From...", "&Import Channel List...",
                           "Expor&t Channel List...", "Co&mpare With File...", "&Close", "&Save",
                           "Save &As...", "-", "&Print...", "Print Pre&view", "P&rint Setup...",
                           "Export P&DF...", "-", "E&xit"}));
    EXPECT_EQ(MenuItems(Frame()->Menu("&Edit")), (QStringList{"&Undo",
                                                              "&Redo",
                                                              "-",
                                                              "&Insert Channel",
                                                              "&Delete Channels",
                                                              "Mov&e Up",
                                                              "Move Do&wn",
                                                              "Sor&t Channels...",
                                                              "-",
                                                              "Fi&ll Down",
                                                              "Fill &Series...",
                                                              "-",
                                                              "&Find...",
                                                              "Find &Next",
                                                              "Find Pre&vious",
                                                              "&Go To Channel...",
                                                              "Clear &Marks",
                                                              "-",
                                                              "&Product Information",
                                                              "&Channel Information",
                                                              "&Optional Features"}));
    EXPECT_EQ(MenuItems(Frame()->Menu("&Program")),
              (QStringList{"&Read", "&Write", "Write to &several radios...", "Scan Info"}));
    EXPECT_EQ(
        MenuItems(Frame()->Menu("&View")),
        (QStringList{"&Toolbar", "&Status Bar", "&Control Bar", "-", "&Hide Empty Channels"}));
    EXPECT_EQ(MenuItems(Frame()->Menu("&Setup")), (QStringList{"&Com Setup", "&Language"}));
    EXPECT_EQ(MenuItems(Frame()->Menu("&Help")), (QStringList{"About Test"}));

    ASSERT_TRUE(Start(Model::WrenV3, "Chinese"));
    // The Chinese File menu keeps the same position for Copy Channels From.
    const QStringList file = MenuItems(Frame()->Menu(QStringLiteral("文件(&F)")));
    ASSERT_GE(file.size(), 3);
    EXPECT_EQ(file[2], QStringLiteral("从文件复制信道(&F)..."));
}

TEST_F(ShellTest, EveryCommandIsReachableFromAMenuTheToolbarOrAKey) {
    for (const Model model : kAllModels) {
        ASSERT_TRUE(Start(model));
        ShowFrame();
        Frame()->activateWindow();
        // An active window is needed so the key clicks below reach the frame's shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        std::set<QAction*> items; // of the menus and the toolbar
        for (QAction* popup : Frame()->menuBar()->actions()) {
            for (QAction* item : popup->menu()->actions()) {
                items.insert(item);
            }
        }
        for (QAction* button : Frame()->ToolBar()->actions()) {
            items.insert(button);
        }
        radio::CCommandTable& table = Frame()->Commands();
        std::map<int, int> runs;
        // Walks a copy of the ids, so the commands put back with table.Add do not change the
        // sequence being walked.
        for (const int id : std::vector<int>(table.Ids())) {
            // The framework's print without the dialog is reached by no
            // user input; it is kept for what starts it from outside.
            if (id == cmd::kFilePrintDirect) {
                continue;
            }
            // The command as reached counts its runs.
            radio::Command counted = *table.Find(id);
            counted.run = [&runs, id] { ++runs[id]; };
            counted.enabled = {};
            table.Add(counted);
            Frame()->UpdateCommandStates();
            QAction* action = Frame()->Action(id);
            // A command in a menu or on the toolbar is triggered through its action. Any other
            // command must have a shortcut, and the first key of its first sequence is pressed.
            if (action != nullptr && items.count(action) != 0) {
                action->trigger();
            } else {
                ASSERT_FALSE(counted.shortcut.empty())
                    << static_cast<int>(model) << ": " << id << " cannot be reached";
                // The first of the command's keys ("Ctrl+Y; Ctrl+Shift+Z").
                const QKeySequence key =
                    QKeySequence::listFromString(QString::fromStdString(counted.shortcut)).front();
                QTest::keyClick(Frame(), key[0].key(), key[0].keyboardModifiers());
            }
            // Exactly one run: zero means the input did not reach the command, and two would mean
            // two bindings fired.
            EXPECT_EQ(runs[id], 1) << static_cast<int>(model) << ": " << id;
        }
    }
}

TEST_F(ShellTest, ALongerFileOpensOnlyAfterSayingSoAndSavingOverItAsks) {
    ASSERT_TRUE(Start(Model::Lark));
    const std::string wren = ReadFile(RADIO_EXAMPLES_DIR "/wren-v3.dat");
    ASSERT_EQ(wren.size(), 8192u);
    WriteFile(Path("other.dat"), wren);

    m_answer = MessageResult::Cancel;
    // Opening an 8192-byte file in the 1024-byte ProgramLark asks first, naming both sizes. Cancel
    // fails the open and keeps the fresh untitled document.
    EXPECT_FALSE(Frame()->OpenDocumentFile(Path("other.dat")));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("8192 bytes"), std::string::npos) << m_messages[0].text;
    EXPECT_NE(m_messages[0].text.find("1024 bytes"), std::string::npos) << m_messages[0].text;
    EXPECT_TRUE(App().freshDocument);
    EXPECT_EQ(ChildTitle(), "Channel Information");

    m_answer = MessageResult::Ok;
    ASSERT_TRUE(Frame()->OpenDocumentFile(Path("other.dat")));
    EXPECT_EQ(ChildTitle(), "other.dat");
    // After OK the image is only the file's first 1024 bytes.
    EXPECT_EQ(Document()->GetImage(), radio::Image(wren.begin(), wren.begin() + 1024));

    m_answer = MessageResult::Cancel;
    // Saving over the longer file asks as well. Cancel leaves all 8192 bytes, and OK cuts the file
    // to 1024.
    Frame()->OnCommand(cmd::kFileSave);
    EXPECT_EQ(ReadFile(Path("other.dat")), wren);
    m_answer = MessageResult::Ok;
    Frame()->OnCommand(cmd::kFileSave);
    EXPECT_EQ(ReadFile(Path("other.dat")).size(), 1024u);
    // Now it is a file of this programmer: no more questions.
    const std::size_t asked = m_messages.size();
    Frame()->OnCommand(cmd::kFileSave);
    // Once the file has this programmer's size, Save asks no more questions.
    EXPECT_EQ(m_messages.size(), asked);
}

TEST_F(ShellTest, SplitterDragClampsTheMarkButKeepsTheReleasedWidth) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ShowFrame();
    CNavigationBar* bar = Bar();
    EXPECT_EQ(bar->BarWidth(), 220);
    EXPECT_EQ(bar->width(), 220);
    // Start-up geometry: the bar is 220 wide, the close button is 16 by 15, the tree starts at (5,
    // 31), and the splitter strip is 7 wide.
    EXPECT_EQ(bar->CloseRect().size(), QSize(16, 15));
    EXPECT_EQ(bar->Tree()->geometry().topLeft(), QPoint(5, 31));
    EXPECT_EQ(bar->Tree()->width(), 220 - 13);
    const int half = bar->parentWidget()->width() / 2;
    const QRect strip = bar->SplitterStrip();
    EXPECT_EQ(strip.width(), 7);
    const int y = strip.center().y();

    // Pressing outside the strip drags nothing.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, y));
    EXPECT_FALSE(bar->IsDragging());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, y));

    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(strip.left() + 2, y));
    EXPECT_TRUE(bar->IsDragging());
    QTest::mouseMove(bar, QPoint(50, y));
    // While dragging, the tracker mark stays between 80 and half the parent width. The width taken
    // on release is not clamped that way, so releasing at 50 gives a width of 50, and the mark
    // shows -1 once the drag ends.
    EXPECT_EQ(bar->TrackerX(), 80);
    QTest::mouseMove(bar, QPoint(half + 200, y));
    EXPECT_EQ(bar->TrackerX(), half);
    QTest::mouseMove(bar, QPoint(50, y));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, y));
    EXPECT_EQ(bar->TrackerX(), -1);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->BarWidth(), 50);
    EXPECT_EQ(bar->width(), 50);

    // Released widths still have limits of their own: at least 11 and at most half the parent
    // width.
    DragBarTo(5);
    EXPECT_EQ(bar->BarWidth(), 11);
    DragBarTo(half + 300);
    EXPECT_EQ(bar->BarWidth(), half);
    DragBarTo(300);
    EXPECT_EQ(bar->BarWidth(), 300);
    EXPECT_EQ(bar->Tree()->width(), 300 - 13);
}

TEST_F(ShellTest, CloseButtonHidesOnlyWhenReleasedOverItAndControlBarBringsItBack) {
    ASSERT_TRUE(Start(Model::Wren));
    ShowFrame();
    CNavigationBar* bar = Bar();
    QAction* controlBar = Frame()->Action(cmd::kControlBar);
    Frame()->UpdateCommandStates();
    EXPECT_TRUE(controlBar->isChecked());
    const QPoint close = bar->CloseRect().center();

    // The close button looks pressed only while the held pointer is over it. It is never hot while
    // pressed, and a release away from it does not hide the bar.
    QTest::mousePress(bar, Qt::LeftButton, {}, close);
    EXPECT_TRUE(bar->IsPressed());
    QTest::mouseMove(bar, close + QPoint(0, 60));
    EXPECT_FALSE(bar->IsPressed());
    QTest::mouseMove(bar, close);
    EXPECT_TRUE(bar->IsPressed());
    EXPECT_FALSE(bar->IsHot());
    QTest::mouseMove(bar, close + QPoint(0, 60));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, close + QPoint(0, 60));
    EXPECT_FALSE(bar->isHidden());

    // Hovering with the button up raises it.
    QMouseEvent hover(QEvent::MouseMove, QPointF(close), bar->mapToGlobal(QPointF(close)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &hover);
    EXPECT_TRUE(bar->IsHot());

    // A narrower bar, closed and shown again, keeps its width.
    const QRect s = bar->SplitterStrip();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(s.left() + 1, s.center().y()));
    // Pressing on the strip and releasing at x 150 is enough to set the width; no move is needed
    // in between.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, s.center().y()));
    ASSERT_EQ(bar->BarWidth(), 150);
    const QPoint newClose = bar->CloseRect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, newClose);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, newClose);
    EXPECT_TRUE(bar->isHidden());
    // Control Bar follows the bar's visibility. Showing the bar again restores the width of 150 it
    // had before it was closed.
    Frame()->UpdateCommandStates();
    EXPECT_FALSE(controlBar->isChecked());
    controlBar->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(controlBar->isChecked());
    EXPECT_EQ(bar->width(), 150);
    controlBar->trigger();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(ShellTest, TreeItemsActAndTheSameItemActsAgain) {
    ASSERT_TRUE(Start(Model::WrenV2));
    ShowFrame();
    CChildFrame* child = Frame()->ActiveChild();
    Frame()->OnCommand(cmd::kFileClose);
    ASSERT_TRUE(child->isHidden());
    // Clicking Channel Information shows the closed child again.
    ClickTreeItem(1); // Channel Information
    EXPECT_FALSE(child->isHidden());
    // After acting, the selection goes back to the root. A later click on the same item is then a
    // new selection, so it acts again.
    EXPECT_EQ(Bar()->Tree()->currentItem(), Bar()->Tree()->topLevelItem(0));
    child->close();
    ClickTreeItem(1);
    EXPECT_FALSE(child->isHidden());

    int opened = 0;
    const auto closeProductDialog = [&] {
        OnNextDialog<CProductInfoDlg>([&](CProductInfoDlg& dialog) {
            ++opened;
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        });
    };
    closeProductDialog();
    // One click opens the product dialog once, even though the pointer still rests on the item
    // when the root is selected again.
    ClickTreeItem(0);
    // Once, though the pointer still rests on the item when the root is
    // selected again.
    EXPECT_EQ(opened, 1);
    closeProductDialog();
    ClickTreeItem(0);
    EXPECT_EQ(opened, 2);

    // The root does nothing.
    Frame()->OnCommand(cmd::kFileClose);
    // Clicking the root does nothing, so the closed child stays hidden.
    ClickTreeItem(-1);
    EXPECT_TRUE(child->isHidden());
}

TEST_F(ShellTest, ChineseTreeLabelsAct) {
    ASSERT_TRUE(Start(Model::WrenV3, "Chinese"));
    ShowFrame();
    CChildFrame* child = Frame()->ActiveChild();
    Frame()->OnCommand(cmd::kFileClose);
    // The Chinese tree texts act as the English ones do.
    ClickTreeItem(1);
    EXPECT_FALSE(child->isHidden());
}

TEST_F(ShellTest, BackgroundComesFromBesideTheProgramWhateverTheWorkingFolder) {
    ASSERT_TRUE(Start(Model::WrenV2));
    // The program directory is the test folder with a trailing slash.
    EXPECT_EQ(App().language.programDirectory, m_dir.path().toStdString() + "/");
    // No file there yet: the built-in tile.
    EXPECT_EQ(Frame()->MdiClient()->Tile().size(), QSize(238, 157));
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::darkCyan);
    ASSERT_TRUE(own.save(QString::fromStdString(Path("background.bmp"))));
    // The file is picked up without a new start.
    EXPECT_EQ(Frame()->MdiClient()->Tile().size(), QSize(20, 10));

    // ProgramWren stretches its own picture and reads no file.
    ASSERT_TRUE(Start(Model::Wren));
    // ProgramWren ignores a background.bmp in the same folder and keeps its built-in picture.
    EXPECT_EQ(Frame()->MdiClient()->Tile().size(), QSize(238, 157));
}

TEST_F(ShellTest, F6MovesTheKeyboardBetweenTreeAndTable) {
    ASSERT_TRUE(Start(Model::WrenV3));
    ShowFrame();
    Frame()->activateWindow();
    Grid().setFocus();
    // Next and previous pane move keyboard focus back and forth between the tree and the grid.
    Frame()->OnCommand(cmd::kNextPane);
    EXPECT_EQ(QApplication::focusWidget(), Bar()->Tree());
    Frame()->OnCommand(cmd::kNextPane);
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    Frame()->OnCommand(cmd::kPrevPane);
    EXPECT_EQ(QApplication::focusWidget(), Bar()->Tree());
}

// Each bundled example names a product of its programmer's shipped
// catalogue, and every channel in it could be typed again as it is shown.
class ExampleTest : public ProgrammerTest, public ::testing::WithParamInterface<Model> {};

TEST_P(ExampleTest, NamesAProductAndEveryChannelPassesItsBand) {
    const radio::ModelVariant& variant = radio::VariantFor(GetParam());
    // The shipped profile and the example named after the programmer's command-line name. Opening
    // the example is what gives the window its title.
    const std::string profile = ReadFile(RADIO_PROFILES_DIR "/" + std::string(variant.profileFile));
    const std::string example = RADIO_EXAMPLES_DIR "/" + std::string(variant.cliName) + ".dat";
    ASSERT_TRUE(StartWithProfile(GetParam(), profile, {QString::fromStdString(example)}));
    // The title must end with a product type and a frequency range in brackets, as in "Type:X
    // Fre:Y]". The regex requires at least one non-space character before and after the frequency
    // range.
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("Type:(\\S+)\\s+Fre:(\\S.*\\S)\\s*\\]$"))
            .match(Frame()->windowTitle());
    ASSERT_TRUE(title.hasMatch()) << Frame()->windowTitle().toStdString();
    const radio::BandLimits band = View()->GetBandLimits();
    ASSERT_GT(band.lower, 0);
    ASSERT_GT(band.upper, band.lower);
    int channels = 0;
    // Rows start at 1, and only columns 1 and 2 hold frequencies. Empty cells are skipped.
    for (int row = 1; row < Grid().Rows(); ++row) {
        for (const int col : {1, 2}) {
            const std::string text = Grid().TextMatrix(row, col);
            if (text.empty()) {
                continue;
            }
            ++channels;
            // Each shown frequency must pass the band check and come back from it unchanged, so
            // typing it again as shown gives the same channel.
            const radio::FrequencyCheck check = radio::CheckFrequency(text, band);
            EXPECT_TRUE(check.Accepted()) << "row " << row << ": " << text;
            EXPECT_EQ(check.text, text);
        }
    }
    // Each example holds at least eight filled frequency cells.
    EXPECT_GE(channels, 8);
}

INSTANTIATE_TEST_SUITE_P(AllProgrammers, ExampleTest,
                         ::testing::Values(Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3),
                         [](const ::testing::TestParamInfo<Model>& info) {
                             // Cases are named by program name alone, one case per programmer.
                             return std::string(radio::VariantFor(info.param).programName);
                         });

} // namespace
