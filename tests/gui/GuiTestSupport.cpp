// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"

#include "shell/core/IniFile.h"
#include "shell/frame/ChildFrame.h"
#include "shell/services/LanguageLibrary.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

// The chosen language goes into [Setup]'s Language key. The [English] and [Chinese] sections are
// written whatever language is chosen.
std::string TestProfile(const std::string& language) {
    return "[Setup]\nLanguage=" + language +
           "\nAppName=RadioCloneTest\n"
           "Type1=T-1\nField1=136 - 174MHz|400 - 470MHz\nType2=T-2\nField2=400 - 470MHz\n"
           "[English]\nCompany=Test Radio\nAppName=Test Programmer\nAbout Title=About Test\n"
           "[Chinese]\nCompany=测试电台\nAppName=测试编程\nAbout Title=关于测试\n";
}

bool RecordingProcessStarter::StartDetached(const std::string& program,
                                            const std::vector<std::string>& arguments,
                                            std::string& error) {
    // The profile is read at each call, so each record holds the file as it was at that start. An
    // unreadable or missing file is recorded as "".
    QFile profile(QString::fromStdString(profilePath));
    std::string onDisk;
    if (profile.open(QIODevice::ReadOnly)) {
        onDisk = profile.readAll().toStdString();
    }
    // The start is recorded before `fail` is checked, so failed starts appear in `starts` too.
    starts.push_back({program, arguments, onDisk});
    if (fail) {
        error = program + ": no such file";
        return false;
    }
    return true;
}

std::string ProgrammerTest::ChildTitle() const {
    const QMdiSubWindow* child = Frame()->ActiveChild();
    QString title = child->windowTitle();
    // "[*]" is Qt's window-modified placeholder. It becomes "*" while the child is modified and is
    // removed otherwise. This needs an active child window.
    title.replace(QStringLiteral("[*]"),
                  child->isWindowModified() ? QStringLiteral("*") : QString());
    return title.toStdString();
}

void ProgrammerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The test doubles are wired into m_services before any Start, and Launch hands m_services to
    // the application.
    m_services.processes = &m_processes;
    m_services.settings = &m_store;
    m_services.messages = &m_messageBoxes;
    m_services.fileDialogs = &m_fileDialogs;
    m_services.help = &m_help;
    // Never the user's own recovery folder.
    m_services.recoveryFolder = Path("recovery");
}

void ProgrammerTest::TearDown() {
    m_app.reset();
}

radio::MessageResult ProgrammerTest::Answer(const radio::MessageRequest& request) {
    // Every request is recorded before it is answered, so m_messages counts boxes answered by the
    // default too.
    m_messages.push_back(request);
    if (m_answers.empty()) {
        return m_answer;
    }
    const radio::MessageResult answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool ProgrammerTest::Start(radio::Model model, const std::string& language,
                           const QStringList& arguments, bool writeProfile) {
    if (!writeProfile) {
        // Removes any profile left in the folder by an earlier start, so the program starts
        // without one.
        QFile::remove(
            QString::fromStdString(Path(std::string(radio::VariantFor(model).profileFile))));
        return Launch(model, arguments);
    }
    return StartWithProfile(model, TestProfile(language), arguments);
}

bool ProgrammerTest::StartWithProfile(radio::Model model, const std::string& profile,
                                      const QStringList& arguments) {
    // The profile goes into the test folder under the variant's profileFile name. The call returns
    // false, without launching, when the file cannot be written.
    QFile file(QString::fromStdString(Path(std::string(radio::VariantFor(model).profileFile))));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QByteArray::fromStdString(profile));
    file.close();
    return Launch(model, arguments);
}

bool ProgrammerTest::Launch(radio::Model model, const QStringList& arguments) {
    const radio::ModelVariant& variant = radio::VariantFor(model);
    // The language libraries the build made, beside the program as shipped.
    for (const char* name : {"English", "Chinese"}) {
        const std::string library =
            radio::CLanguageLibrary::FileName(name, std::string(variant.languageLibrarySuffix));
        // QFile::copy does not overwrite an existing file, so a second launch keeps the copies
        // made by the first.
        QFile::copy(QString::fromStdString(std::string(RADIO_BIN_DIR "/") + library),
                    QString::fromStdString(Path(library)));
    }
    m_processes.profilePath = Path(std::string(variant.profileFile));
    // The previous application is destroyed before the new one is constructed, so two never exist
    // at once.
    m_app.reset();
    m_app = std::make_unique<CProgrammerApp>(variant, Path(std::string(variant.programName)),
                                             m_services);
    if (!m_app->InitInstance(arguments, false)) {
        return false;
    }
    // The frame is shown only after InitInstance succeeded.
    Frame()->show();
    return true;
}

std::string ProgrammerTest::Path(const std::string& name) const {
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

void ProgrammerTest::ClickCell(int row, int col) {
    CMSFlexGrid& grid = Grid();
    // Scrolls the cell into view so its centre lies inside the viewport. Model indices count from
    // 0, so cell (4, 1) is index (3, 0).
    grid.scrollTo(grid.model()->index(row - 1, col - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRectOf(row, col).center());
}

QWidget* ProgrammerTest::ShownEditor() const {
    QWidget* editor = View()->EditorForColumn();
    // A hidden editor counts as none, so PressKey and the fixture's Key fall back to the grid.
    return editor != nullptr && !editor->isHidden() ? editor : nullptr;
}

void ProgrammerTest::TypeIntoEditor(const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(ShownEditor());
    ASSERT_NE(edit, nullptr);
    // Ctrl+A and Delete empty the editor, so the typed text replaces what it showed.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

void ProgrammerTest::PressKey(Qt::Key key) {
    QWidget* target = ShownEditor();
    QTest::keyClick(target != nullptr ? target : static_cast<QWidget*>(&Grid()), key);
}

std::vector<std::string> ProgrammerTest::RowTexts(int row) const {
    std::vector<std::string> texts;
    // Starts at column 1 and stops before Cols(), so element i holds column i + 1. For example,
    // RowTexts(5)[4] is column 5.
    for (int c = 1; c < Grid().Cols(); ++c) {
        texts.push_back(Grid().TextMatrix(row, c));
    }
    return texts;
}
