// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/MainFrame.h"
#include "shell/services/QtText.h"

#include "dialogs/OptionsDlg.h"
#include "dialogs/ProductInfoDlg.h"
#include "editor/ChannelView.h"
#include "link/ui/TransferCommands.h"
#include "shell/core/IniFile.h"
#include "shell/core/ProductSelection.h"
#include "shell/core/Strings.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/Document.h"
#include "shell/frame/LanguageDlg.h"
#include "shell/frame/MdiClientWnd.h"
#include "shell/frame/NavigationBar.h"
#include "shell/frame/RecoveryKeeper.h"
#include "shell/services/AppContext.h"
#include "shell/services/MessageBoxes.h"
#include "shell/services/Pictures.h"
#include "shell/services/ProcessStarter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTreeWidget>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr radio::TextPair kRestartFailed{"The program could not be started again.",
                                         "无法重新启动程序。"};

} // namespace

// The MDI client gets the variant's tile background and the background.bmp in the program
// directory. The options dialog, the product dialog and the recovery keeper are each made once
// here and live as long as the frame.
CMainFrame::CMainFrame(radio::CAppContext& app, QWidget* parent)
    : QMainWindow(parent), m_app(app),
      m_mdiArea(new CMdiClientWnd(app.variant.tileBackgroundFile,
                                  app.language.programDirectory + "background.bmp")),
      m_optionsDlg(std::make_unique<COptionsDlg>(app, this)),
      m_productInfoDlg(std::make_unique<CProductInfoDlg>(app, this)),
      m_recovery(std::make_unique<CRecoveryKeeper>(app)) {
    // The title is set only by the product selection.
    resize(1000, 600);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The order matters. Commands must be in the table before CreateMenus makes their actions, and
    // CreateToolBar looks up actions with m_actions.at, so it must follow CreateMenus.
    // UpdateCommandStates then sees every action.
    AddCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateNavigationBar();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() { // NOLINT(modernize-use-equals-default): not empty on Windows
#ifdef _WIN32
    // On Windows, CreateStatusBar installed this frame as the application-wide event filter. It is
    // removed here so that no event reaches a frame that is being destroyed.
    qApp->removeEventFilter(this);
#endif
}

void CMainFrame::OnTreeItem(int child) {
    static constexpr int kCommands[] = {cmd::kProductInformation, cmd::kChannelInformation,
                                        cmd::kOptionalFeatures};
    // child is the index of a tree item: 0, 1 and 2 run Product Information, Channel Information
    // and Optional Features. Any other index does nothing.
    if (child >= 0 && child < 3) {
        OnCommand(kCommands[child]);
    }
}

bool CMainFrame::OnCommand(int commandId) {
    // The table decides from the transfer state. States are refreshed after every attempt,
    // whatever the outcome, because a command may change what others allow.
    const radio::CommandOutcome outcome = m_commands.Run(commandId, IsTransferring());
    UpdateCommandStates();
    switch (outcome) {
    case radio::CommandOutcome::Ran:
        return true;
    case radio::CommandOutcome::Refused:
        // A refused command is still reported as handled (true); the status bar tells the user why
        // it did not run.
        RefuseWhileTransferring();
        return true;
    case radio::CommandOutcome::Disabled:
    case radio::CommandOutcome::Unknown:
        break;
    }
    return false;
}

// Every action takes its command's enabled state. Only checkable actions take a check state. The
// undo and redo texts are then brought up to date.
void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : m_actions) {
        action->setEnabled(m_commands.IsEnabled(id));
        if (action->isCheckable()) {
            action->setChecked(m_commands.IsChecked(id));
        }
    }
    UpdateUndoTexts();
}

QAction* CMainFrame::Action(int commandId) const {
    const auto it = m_actions.find(commandId);
    return it != m_actions.end() ? it->second : nullptr;
}

// The match is against the menu-bar entry's text as shown, so title must be the translated title,
// including its & marks.
QMenu* CMainFrame::Menu(const QString& title) const {
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

QMdiArea* CMainFrame::MdiArea() const {
    return m_mdiArea;
}

CProgrammerDoc* CMainFrame::ActiveDocument() const {
    return m_pChild != nullptr ? m_pChild->GetDocument() : nullptr;
}

CChannelView* CMainFrame::ActiveView() const {
    return m_pChild != nullptr ? m_pChild->GetView() : nullptr;
}

CViewLink* CMainFrame::ActiveLink() const {
    return m_pChild != nullptr ? m_pChild->GetLink() : nullptr;
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(m_app, this);
    about.DoModal();
}

void CMainFrame::OnLanguage() {
    // The dialog belongs to the child frame. Without a document window there is none, which
    // matches the Language command's enabled test.
    CLanguageDlg* dialog = m_pChild != nullptr ? m_pChild->LanguageDialog() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    const int result = dialog->DoModal();
    // The restart goes ahead only when the dialog was accepted and its changed flag is set.
    if (!dialog->m_bChanged || result != QDialog::Accepted) {
        return;
    }
    // The normal close, with its question about unsaved changes: Cancel
    // there keeps this instance and starts none.
    if (!close()) {
        return;
    }
    // The new instance opens the file shown here, which the close saved or
    // left as it is on disk; a document never saved has nothing to open.
    std::vector<std::string> arguments;
    if (const CProgrammerDoc* document = ActiveDocument();
        document != nullptr && document->HasFile()) {
        std::error_code ec;
        // An absolute path does not depend on the new process's working directory. If making it
        // absolute fails, the stored path is passed as it is.
        const std::filesystem::path file = std::filesystem::absolute(document->GetPathName(), ec);
        arguments.push_back(ec ? document->GetPathName() : file.string());
    }
    // The new instance must read the new language.
    m_app.profile.Save();
    std::string error;
    // The new process is started detached. A failure message has no parent window, because this
    // one has already closed.
    if (!m_app.Processes().StartDetached(m_app.programFile, arguments, error)) {
        m_app.ShowMessage(
            nullptr, std::string(kRestartFailed.In(m_app.language.textLanguage)) + "\n" + error,
            m_app.language.displayName, radio::MessageIcon::Exclamation);
    }
}

void CMainFrame::OnNextPane(bool forward) {
    // The panes: the navigation tree (while shown) and the channel table.
    std::vector<QWidget*> panes;
    if (!m_navigationBar->isHidden()) {
        panes.push_back(m_navigationBar->Tree());
    }
    if (CChannelView* view = ActiveView(); view != nullptr && !m_pChild->isHidden()) {
        panes.push_back(&view->Grid());
    }
    if (panes.empty()) {
        return;
    }
    // The default is the last pane. For example, with both the tree and the table shown and focus
    // in neither, F6 gives (1 + 1) % 2 = 0 and Shift+F6 gives (1 + 2 - 1) % 2 = 0, so both go to
    // the tree.
    std::size_t current = panes.size() - 1;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == panes[i] || panes[i]->isAncestorOf(focus) ||
                                 (i + 1 == panes.size() && ActiveView()->isAncestorOf(focus)))) {
            current = i;
            break;
        }
    }
    // Adding size - 1 instead of subtracting 1 keeps the unsigned index from wrapping below zero.
    // With two panes and current 0, backward gives (0 + 1) % 2 = 1.
    const std::size_t next =
        forward ? (current + 1) % panes.size() : (current + panes.size() - 1) % panes.size();
    panes[next]->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::IsTransferring() const {
    // Only the shown child's link counts. With no child there is no transfer.
    return m_pChild != nullptr && m_pChild->LinkState().m_bTransferring;
}

bool CMainFrame::RefuseWhileTransferring() {
    if (!IsTransferring()) {
        return false;
    }
    static constexpr radio::TextPair kTransferRunning{
        "A transfer with the radio is running. Cancel it first.",
        "正在与电台传送数据，请先取消传送。"};
    // The notice stays in the status bar for 10000 ms. The true result tells the caller to drop
    // its action.
    statusBar()->showMessage(radio::FromUtf8(kTransferRunning.In(m_app.language.textLanguage)),
                             10000);
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A running transfer blocks closing before the unsaved-changes question is asked. Cancel, or a
    // failed save in SaveModified, also keeps the window open.
    if (RefuseWhileTransferring() || !SaveModified()) {
        event->ignore();
        return;
    }
    // Saved or discarded: nothing is left to recover.
    m_recovery->Remove();
    QMainWindow::closeEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
#ifdef _WIN32
    // Key releases anywhere in the application, and the application becoming active again, both
    // re-read the lock keys. The keys may have been toggled while another program had focus.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ApplicationActivate) {
        UpdateLockIndicators();
    }
#endif
    // The event is never consumed here; it always goes on to the base class.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    // Only commands marked keyWhenUnhandled are tried, and only for key presses that no child
    // widget took. The first one whose shortcut equals the pressed combination runs, and the key
    // goes no further.
    for (const int id : m_commands.Ids()) {
        const radio::Command* command = m_commands.Find(id);
        if (command->keyWhenUnhandled &&
            QKeySequence(QString::fromStdString(command->shortcut)) == pressed) {
            OnCommand(id);
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}
