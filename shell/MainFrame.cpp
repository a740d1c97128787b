// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include "AboutDlg.h"
#include "AppContext.h"
#include "AtomicFile.h"
#include "ChannelCopy.h"
#include "ChannelView.h"
#include "ChildFrame.h"
#include "CopyFromDlg.h"
#include "Document.h"
#include "FileDialogs.h"
#include "IniFile.h"
#include "LanguageDlg.h"
#include "MdiClientWnd.h"
#include "MessageBoxes.h"
#include "NavigationBar.h"
#include "OptionsDlg.h"
#include "Pictures.h"
#include "ProcessStarter.h"
#include "ProductInfoDlg.h"
#include "ProductSelection.h"
#include "RecoveryKeeper.h"
#include "ReportPainter.h"
#include "ScanInfoDlg.h"
#include "Strings.h"
#include "TransferCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The text is looked up in the "CMainFrame" context, the same one the QT_TRANSLATE_NOOP markers in
// AddCommands use. The English text is the key, and a text with no translation comes back
// unchanged.
QString Translated(const std::string& text) {
    return QCoreApplication::translate("CMainFrame", text.c_str());
}

// The explicit size lets a string_view that is not null-terminated be read only up to its end.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "%1" and "%2" ... of a code-supplied text, in the interface's language.
QString Fill(const radio::TextPair& text, radio::Language lang, const QStringList& values) {
    QString filled = FromUtf8(text.In(lang));
    // Each value replaces the lowest-numbered marker still left, and QString::arg replaces every
    // copy of that marker. So both "%3" in kLongerFile get the third value: with values {path,
    // "5000", "4096", name}, both read 4096.
    for (const QString& value : values) {
        filled = filled.arg(value);
    }
    return filled;
}

constexpr radio::TextPair kAskToSave{"Save changes to %1?", "是否保存对 %1 的更改？"};
// OpenDocumentFile fills this text as follows: %1 is the path, %2 the file's length, %3 the image
// size and %4 the program name.
constexpr radio::TextPair kLongerFile{
    "%1 holds %2 bytes, more than the %3 bytes of a %4 image: it may be the file of another "
    "radio. Only its first %3 bytes are shown, and saving keeps only those.",
    "文件 %1 有 %2 字节，多于 %4 数据的 %3 字节，可能是其他电台的文件。只显示前 %3 "
    "字节，保存时也只保留这些字节。"};
constexpr radio::TextPair kReplaceLonger{
    "%1 holds %2 bytes. Saving writes only the %3 bytes of this image, and the rest of the file "
    "is lost. Replace it?",
    "文件 %1 有 %2 字节。保存只写入本数据的 %3 字节，文件其余部分将丢失。是否替换？"};
constexpr radio::TextPair kExported{"Report exported to %1", "报表已导出到 %1"};
constexpr radio::TextPair kRestartFailed{"The program could not be started again.",
                                         "无法重新启动程序。"};

// The settings value of the navigation bar's width.
constexpr char kBarWidthValue[] = "Control Bar Width";

// The tree's three items, in their order.
constexpr radio::TextPair kTreeItems[] = {
    {"Product Information", "类型设置"},
    {"Channel Information", "信道信息"},
    {"Optional Features", "可选功能"},
};

} // namespace

// The order of the calls below matters. MakeAction looks commands up in m_commands, so AddCommands
// must run first. CreateToolBar takes actions made by CreateMenus. The toggle commands' checked
// callbacks read m_toolBar and m_navigationBar, which exist only after their Create calls.
CMainFrame::CMainFrame(radio::CAppContext& app, QWidget* parent)
    : QMainWindow(parent), m_app(app),
      m_mdiArea(new CMdiClientWnd(app.variant.tileBackgroundFile,
                                  app.language.programDirectory + "background.bmp")),
      m_optionsDlg(std::make_unique<COptionsDlg>(app, this)),
      m_productInfoDlg(std::make_unique<CProductInfoDlg>(app, this)),
      m_recovery(std::make_unique<CRecoveryKeeper>(app)) {
    // The title is set only by the product selection.
    resize(1000, 600);
    // Scroll bars appear only when the document window reaches past the area's edges.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AddCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateNavigationBar();
    // This runs last, so every action starts with the enabled and checked state its command
    // reports.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() { // NOLINT(modernize-use-equals-default): not empty on Windows
#ifdef _WIN32
    // This undoes the application-wide filter that CreateStatusBar installs, so no event reaches
    // the window after it is destroyed.
    qApp->removeEventFilter(this);
#endif
}

void CMainFrame::AddCommands() {
    using radio::Command;
    // The pop-up menus, in the order they show.
    const char* const file = QT_TRANSLATE_NOOP("CMainFrame", "&File");
    const char* const edit = QT_TRANSLATE_NOOP("CMainFrame", "&Edit");
    const char* const program = QT_TRANSLATE_NOOP("CMainFrame", "&Program");
    const char* const view = QT_TRANSLATE_NOOP("CMainFrame", "&View");
    const char* const setup = QT_TRANSLATE_NOOP("CMainFrame", "&Setup");
    const char* const help = QT_TRANSLATE_NOOP("CMainFrame", "&Help");
    // Where a command shows: its pop-up ("" for none) and whether a
    // separator comes before it.
    struct Place {
        const char* menu;
        bool separator = false;
    };
    // A command run by the frame itself. Its prompt holds the status-bar text and the tool tip,
    // split at '\n' by MakeAction.
    const auto frame = [this](int id, Place place, const char* text, const char* key,
                              const char* prompt, std::function<void()> run) {
        m_commands.Add(Command{.id = id,
                               .text = text,
                               .shortcut = key,
                               .menu = place.menu,
                               .separatorBefore = place.separator,
                               .prompt = prompt,
                               .run = std::move(run)});
    };
    // The commands of the channel view, answered by its radio link.
    const auto link = [this](int id, Place place, const char* text, const char* key,
                             const char* prompt, void (CViewLink::*run)()) {
        // The member is called on whichever child's link is active when the command runs, not when
        // it is registered. With no document window, the command is disabled and does nothing.
        m_commands.Add(Command{.id = id,
                               .text = text,
                               .shortcut = key,
                               .menu = place.menu,
                               .separatorBefore = place.separator,
                               .prompt = prompt,
                               .run =
                                   [this, run] {
                                       if (CViewLink* l = ActiveLink()) {
                                           (l->*run)();
                                       }
                                   },
                               .enabled = [this] { return ActiveLink() != nullptr; }});
    };
    // The bar comes through a getter, not a pointer, because the toolbar and navigation bar do not
    // exist yet when AddCommands runs. Running flips visibility, and the check mark reports it.
    const auto toggle = [this, view](int id, const char* text, const char* prompt,
                                     const std::function<QWidget*()>& bar) {
        m_commands.Add(Command{.id = id,
                               .text = text,
                               .menu = view,
                               .prompt = prompt,
                               .run = [bar] { bar()->setVisible(bar()->isHidden()); },
                               .checked = [bar] { return !bar()->isHidden(); }});
    };

    frame(cmd::kFileNew, {file}, QT_TRANSLATE_NOOP("CMainFrame", "&New"), "Ctrl+N",
          QT_TRANSLATE_NOOP("CMainFrame", "Create a new document\nNew"), [this] { OnFileNew(); });
    frame(cmd::kFileOpen, {file}, QT_TRANSLATE_NOOP("CMainFrame", "&Open..."), "Ctrl+O",
          QT_TRANSLATE_NOOP("CMainFrame", "Open an existing document\nOpen"),
          [this] { OnFileOpen(); });
    frame(cmd::kCopyChannelsFrom, {file}, QT_TRANSLATE_NOOP("CMainFrame", "Copy Channels &From..."),
          "",
          QT_TRANSLATE_NOOP("CMainFrame",
                            "Copy the channels of another radio's file into this one\nCopy "
                            "Channels From"),
          [this] { OnCopyChannelsFrom(); });
    AddListCommands(file);
    frame(cmd::kFileClose, {file}, QT_TRANSLATE_NOOP("CMainFrame", "&Close"), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Close the active document\nClose"),
          [this] { OnFileClose(); });
    frame(cmd::kFileSave, {file}, QT_TRANSLATE_NOOP("CMainFrame", "&Save"), "Ctrl+S",
          QT_TRANSLATE_NOOP("CMainFrame", "Save the active document\nSave"),
          [this] { OnFileSave(); });
    frame(cmd::kFileSaveAs, {file}, QT_TRANSLATE_NOOP("CMainFrame", "Save &As..."), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Save the active document with a new name\nSave As"),
          [this] { OnFileSaveAs(); });
    frame(cmd::kFilePrint, {file, true}, QT_TRANSLATE_NOOP("CMainFrame", "&Print..."), "Ctrl+P",
          QT_TRANSLATE_NOOP("CMainFrame", "Print the active document\nPrint"),
          [this] { OnFilePrint(); });
    frame(cmd::kFilePrintPreview, {file}, QT_TRANSLATE_NOOP("CMainFrame", "Print Pre&view"), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Display full pages\nPrint Preview"),
          [this] { OnFilePrintPreview(); });
    frame(cmd::kFilePrintSetup, {file}, QT_TRANSLATE_NOOP("CMainFrame", "P&rint Setup..."), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Change the printer and printing options\nPrint Setup"),
          [this] { OnFilePrintSetup(); });
    // Printing without the dialog: the framework's command, in no menu.
    frame(cmd::kFilePrintDirect, {""}, "", "", "", [this] { OnFilePrintDirect(); });
    frame(cmd::kFileExportPdf, {file}, QT_TRANSLATE_NOOP("CMainFrame", "Export P&DF..."), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Save the printed report as a PDF file\nExport PDF"),
          [this] { OnExportPdf(); });
    frame(cmd::kAppExit, {file, true}, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Quit the application; prompts to save documents\nExit"),
          [this] { close(); });
    AddEditCommands(edit);
    frame(cmd::kProductInformation, {edit, true},
          QT_TRANSLATE_NOOP("CMainFrame", "&Product Information"), "",
          QT_TRANSLATE_NOOP("CMainFrame",
                            "Choose the radio type and its frequency band\nProduct Information"),
          [this] { OnProductInformation(); });
    frame(cmd::kChannelInformation, {edit}, QT_TRANSLATE_NOOP("CMainFrame", "&Channel Information"),
          "", QT_TRANSLATE_NOOP("CMainFrame", "Show the channel table\nChannel Information"),
          [this] { OnChannelInformation(); });
    frame(cmd::kOptionalFeatures, {edit}, QT_TRANSLATE_NOOP("CMainFrame", "&Optional Features"), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Edit the radio's general settings\nOptional Features"),
          [this] { OnOptionalFeatures(); });
    link(cmd::kRead, {program}, QT_TRANSLATE_NOOP("CMainFrame", "&Read"), "Ctrl+R",
         QT_TRANSLATE_NOOP("CMainFrame", "Read Data From Radio\nRead"), &CViewLink::OnRead);
    link(cmd::kWrite, {program}, QT_TRANSLATE_NOOP("CMainFrame", "&Write"), "Ctrl+W",
         QT_TRANSLATE_NOOP("CMainFrame", "Write Data To Radio\nWrite"), &CViewLink::OnWrite);
    link(cmd::kWriteSeveral, {program},
         QT_TRANSLATE_NOOP("CMainFrame", "Write to &several radios..."), "",
         QT_TRANSLATE_NOOP("CMainFrame",
                           "Write the same data into one radio after another\nWrite to several "
                           "radios"),
         &CViewLink::OnWriteSeveral);
    // For a variant without scan information, this command is never registered, so no menu item or
    // action for it exists.
    if (m_app.variant.hasScanInformation) {
        frame(cmd::kScanInfo, {program}, QT_TRANSLATE_NOOP("CMainFrame", "Scan Info"), "",
              QT_TRANSLATE_NOOP("CMainFrame", "Edit the priority scan settings\nScan Info"),
              [this] { OnScanInfo(); });
    }
    toggle(cmd::kViewToolbar, QT_TRANSLATE_NOOP("CMainFrame", "&Toolbar"),
           QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the toolbar\nToggle ToolBar"),
           [this] { return m_toolBar; });
    toggle(cmd::kViewStatusBar, QT_TRANSLATE_NOOP("CMainFrame", "&Status Bar"),
           QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the status bar\nToggle StatusBar"),
           [this] { return statusBar(); });
    toggle(cmd::kControlBar, QT_TRANSLATE_NOOP("CMainFrame", "&Control Bar"),
           QT_TRANSLATE_NOOP("CMainFrame", "Show or hide the navigation bar\nControl Bar"),
           [this] { return m_navigationBar; });
    link(cmd::kComSetup, {setup}, QT_TRANSLATE_NOOP("CMainFrame", "&Com Setup"), "",
         QT_TRANSLATE_NOOP("CMainFrame", "Choose the serial port of the radio\nCom Setup"),
         &CViewLink::OnComSetup);
    // Language is enabled only while a document window exists, because OnLanguage takes its dialog
    // from the child frame.
    m_commands.Add(Command{
        .id = cmd::kLanguage,
        .text = QT_TRANSLATE_NOOP("CMainFrame", "&Language"),
        .menu = setup,
        .prompt = QT_TRANSLATE_NOOP("CMainFrame", "Choose the interface language\nLanguage"),
        .run = [this] { OnLanguage(); },
        .enabled = [this] { return m_pChild != nullptr; }});
    frame(cmd::kAppAbout, {help}, QT_TRANSLATE_NOOP("CMainFrame", "&About..."), "",
          QT_TRANSLATE_NOOP("CMainFrame",
                            "Display program information, version number and copyright\nAbout"),
          [this] { OnAppAbout(); });
    // Keys of the whole window without a menu item.
    frame(cmd::kNextPane, {""}, "", "F6", "", [this] { OnNextPane(true); });
    // F6 and Shift+F6 have no menu. CreateMenus adds their actions to the window itself so that
    // the keys still work.
    frame(cmd::kPrevPane, {""}, "", "Shift+F6", "", [this] { OnNextPane(false); });
    // F1 outside the view and the dialogs; help works during a transfer.
    m_commands.Add(Command{.id = cmd::kHelp,
                           .shortcut = "F1",
                           .keyWhenUnhandled = true,
                           .allowedWhileTransferring = true,
                           .run = [this] { m_app.ShowHelp(cmd::kHelp); }});
}

// The id must be registered, because Find's result is used without a check. The id is stored as
// the action's data so eventFilter can map a highlighted menu item to its help topic.
QAction* CMainFrame::MakeAction(int commandId) {
    const radio::Command* command = m_commands.Find(commandId);
    auto* action = new QAction(Translated(command->text), this);
    action->setData(commandId);
    if (!command->shortcut.empty()) {
        // "Ctrl+Y; Ctrl+Shift+Z": the first is the one the menu shows.
        action->setShortcuts(
            QKeySequence::listFromString(QString::fromStdString(command->shortcut)));
    }
    // Example: "Create a new document\nNew" gives the status tip "Create a new document" and the
    // tool tip "New". A prompt without '\n' gives the same text to both. The split is made on the
    // translated text, so a translation must keep the '\n'.
    const QStringList prompt = Translated(command->prompt).split(QLatin1Char('\n'));
    if (!command->prompt.empty()) {
        action->setStatusTip(prompt.front());
        action->setToolTip(prompt.back());
    }
    // An action is checkable exactly when its command has a checked callback. UpdateCommandStates
    // sets check marks only on those actions.
    action->setCheckable(static_cast<bool>(command->checked));
    // Every trigger goes through OnCommand, so menu items, toolbar buttons, shortcuts and the
    // grid's context menu all get the same transfer check and state refresh.
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    // Each id has exactly one action, and the toolbar and the grid's context menu reuse it.
    m_actions[commandId] = action;
    return action;
}

void CMainFrame::CreateMenus() {
    // The pop-ups by their untranslated titles.
    std::map<std::string, QMenu*> menus;
    for (const int id : m_commands.Ids()) {
        const radio::Command* command = m_commands.Find(id);
        // A command with no menu and no shortcut (Print Direct) gets no action at all. Action()
        // returns nullptr for it, and it runs only through OnCommand.
        if (command->menu.empty()) {
            // A key of the whole window (F6); F1 comes by keyPressEvent.
            if (!command->shortcut.empty() && !command->keyWhenUnhandled) {
                addAction(MakeAction(id));
            }
            continue;
        }
        QMenu*& menu = menus[command->menu];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(Translated(command->menu));
        }
        if (command->separatorBefore) {
            menu->addSeparator();
        }
        menu->addAction(MakeAction(id));
    }

    // The filter lets F1 over a menu item open help. aboutToShow refreshes enabled and checked
    // states just before each menu opens.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(18, 19));
    // 0 marks a separator. at() throws for an id with no action, so every id here must have been
    // given an action by CreateMenus.
    const int layout[] = {cmd::kFileNew,
                          cmd::kFileOpen,
                          cmd::kFileSave,
                          0,
                          cmd::kEditUndo,
                          cmd::kEditRedo,
                          0,
                          cmd::kRead,
                          cmd::kWrite,
                          0,
                          cmd::kFilePrint,
                          0,
                          cmd::kAppAbout};
    for (const int id : layout) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.at(id);
        action->setIcon(QIcon(QPixmap::fromImage(radio::ToolbarImage(id))));
        m_toolBar->addAction(action);
    }
    // The menu keeps its check mark in step with the bar, however it went.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateStatusBar() {
    // This creates the status bar at once, with no message, so it exists before the toggle command
    // reads it.
    statusBar()->showMessage(QString());
#ifdef _WIN32
    // Only where the system tells the lock keys' state: no pane rather
    // than a wrong one.
    for (const auto& [key, text] : {std::pair{VK_CAPITAL, "CAP"}, std::pair{VK_NUMLOCK, "NUM"},
                                    std::pair{VK_SCROLL, "SCRL"}}) {
        auto* label = new QLabel(QString::fromLatin1(text), statusBar());
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(label);
        // The labels are kept by key so UpdateLockIndicators can refresh them without searching.
        m_lockIndicators[key] = label;
    }
    // The filter is set on the whole application because lock-key releases go to whichever widget
    // has focus.
    qApp->installEventFilter(this);
    UpdateLockIndicators();
#endif
}

void CMainFrame::UpdateLockIndicators() {
#ifdef _WIN32
    for (const auto& [key, label] : m_lockIndicators) {
        // The low bit of GetKeyState is the key's toggle state: a lit lock shows its label
        // enabled, an unlit one shows it greyed.
        label->setEnabled((GetKeyState(key) & 1) != 0);
    }
#endif
}

void CMainFrame::CreateNavigationBar() {
    const radio::Language lang = m_app.language.textLanguage;
    const std::string& section = m_app.language.languageSection;
    NavigationTexts texts;
    // The caption and the root item come from the profile's language section, under two keys that
    // differ only in case.
    texts.caption = QString::fromStdString(m_app.ProfileText(section, "company"));
    texts.root = QString::fromStdString(m_app.ProfileText(section, "Company"));
    for (const radio::TextPair& item : kTreeItems) {
        texts.children << FromUtf8(item.In(lang));
    }
    // One central widget holds the bar and the MDI area side by side. The area's stretch of 1
    // gives it all the extra width.
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is given the central widget's current size through callbacks, read whenever the bar
    // asks, not as a fixed number.
    m_navigationBar = new CNavigationBar(
        texts, [central] { return central->width(); }, [central] { return central->height(); },
        central);
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    // The width the user last dragged, kept with the program's other
    // settings under the profile's "AppName".
    const std::string appName = m_app.ProfileText("Setup", "AppName");
    // With no stored width, the bar keeps the width it was created with.
    if (const std::optional<std::uint32_t> width =
            m_app.Settings().ReadDword(appName, kBarWidthValue)) {
        m_navigationBar->RestoreWidth(*width);
    }
    connect(m_navigationBar, &CNavigationBar::WidthChanged, this, [this, appName](int width) {
        // Every change is written at once, so the width survives even an abnormal exit.
        m_app.Settings().WriteDword(appName, kBarWidthValue, static_cast<std::uint32_t>(width));
    });
    connect(m_navigationBar, &CNavigationBar::ItemChosen, this, &CMainFrame::OnTreeItem);
    // Close only hides the bar. The state refresh clears the Control Bar check mark, which reads
    // isHidden().
    connect(m_navigationBar, &CNavigationBar::CloseClicked, this, [this] {
        m_navigationBar->hide();
        UpdateCommandStates();
    });
}

void CMainFrame::OnTreeItem(int child) {
    static constexpr int kCommands[] = {cmd::kProductInformation, cmd::kChannelInformation,
                                        cmd::kOptionalFeatures};
    // Children 0, 1 and 2 are the tree items in kTreeItems order. Any other index, such as the
    // root's, is ignored.
    if (child >= 0 && child < 3) {
        // Going through OnCommand refuses tree clicks during a transfer, just as the menu does.
        OnCommand(kCommands[child]);
    }
}

// The result is true when the command was handled, including one refused for a transfer. It is
// false when the command is disabled or unknown. States are refreshed after every outcome, since
// any command may change the document, the view or the bars.
bool CMainFrame::OnCommand(int commandId) {
    const radio::CommandOutcome outcome = m_commands.Run(commandId, IsTransferring());
    UpdateCommandStates();
    switch (outcome) {
    case radio::CommandOutcome::Ran:
        return true;
    case radio::CommandOutcome::Refused:
        RefuseWhileTransferring();
        return true;
    case radio::CommandOutcome::Disabled:
    case radio::CommandOutcome::Unknown:
        break;
    }
    return false;
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : m_actions) {
        // Enabled and checked states are read fresh from the commands' callbacks each time, not
        // kept in the actions.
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

// The comparison is against the displayed, translated text with its '&'. A caller passes, for
// example, the translation of "&File", not the plain word.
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
    // This and the two getters below give nullptr whenever no document window is shown.
    return m_pChild != nullptr ? m_pChild->GetDocument() : nullptr;
}

CChannelView* CMainFrame::ActiveView() const {
    return m_pChild != nullptr ? m_pChild->GetView() : nullptr;
}

CViewLink* CMainFrame::ActiveLink() const {
    return m_pChild != nullptr ? m_pChild->GetLink() : nullptr;
}

// The result is false when the user cancels either question. With no document window, a new
// document is made without any question.
bool CMainFrame::OnFileNew() {
    if (m_pChild != nullptr) {
        // Unsaved edits are asked about first, as Exit and Open do; the
        // warning that everything is cleared follows.
        if (!SaveModified()) {
            return false;
        }
        if (m_app.ShowMessage(this, m_app.LoadString(radio::ids::kDataWillBeCleared),
                              m_app.language.displayName, radio::MessageIcon::Exclamation,
                              radio::MessageButtons::OkCancel) != radio::MessageResult::Ok) {
            return false;
        }
    }
    NewDocument();
    return true;
}

void CMainFrame::NewDocument() {
    // OnNewDocument runs before ShowDocument, so the view's first update already sees the new
    // image.
    std::unique_ptr<CProgrammerDoc> document = CreateDocument(m_app);
    document->OnNewDocument();
    ShowDocument(std::move(document));
}

// The result is true only for OK. Cancel, or a box closed another way, counts as no.
bool CMainFrame::AskOkCancel(const std::string& text) {
    return m_app.ShowMessage(this, text, m_app.language.displayName,
                             radio::MessageIcon::Exclamation,
                             radio::MessageButtons::OkCancel) == radio::MessageResult::Ok;
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
    std::unique_ptr<CProgrammerDoc> document = CreateDocument(m_app);
    std::string error;
    // The file is read into a separate document first. A failed read leaves the shown document
    // untouched and asks nothing about saving it.
    if (!document->OnOpenDocument(path, error)) {
        ShowFileError(false, error);
        return false;
    }
    const std::size_t imageSize = document->GetImage().size();
    // Example: a 5000-byte file for a 4096-byte image asks first; Cancel returns false and the
    // current document stays. A file of exactly 4096 bytes, or a shorter one, is not asked about.
    if (document->FileLength() > imageSize &&
        !AskOkCancel(Fill(kLongerFile, m_app.language.textLanguage,
                          {QString::fromStdString(path), QString::number(document->FileLength()),
                           QString::number(imageSize), FromUtf8(m_app.variant.programName)})
                         .toStdString())) {
        return false;
    }
    // The save question comes only after the new file has been read and accepted. Cancel here
    // throws away the loaded document, and the old one stays.
    if (!SaveModified()) {
        return false;
    }
    // Opening a file makes its product the remembered one.
    m_app.freshDocument = false;
    ShowDocument(std::move(document));
    // What the product cannot hold is pointed out, never changed.
    if (CChannelView* view = ActiveView()) {
        view->ReviewImage();
    }
    return true;
}

void CMainFrame::ShowDocument(std::unique_ptr<CProgrammerDoc> document) {
    // The program keeps one document window: the new one replaces the old.
    if (m_pChild != nullptr) {
        // m_pChild is cleared before the old window is removed, so anything run during the removal
        // finds no active document or view.
        CChildFrame* old = m_pChild;
        m_pChild = nullptr;
        m_mdiArea->removeSubWindow(old);
        delete old;
    }
    auto* child = new CChildFrame(m_app, std::move(document));
    m_mdiArea->addSubWindow(child);
    m_pChild = child;
    // The one document window is placed at the area's top-left corner.
    child->move(0, 0);
    child->ResizeParentToFit();
    child->show();
    child->GetView()->OnInitialUpdate();
    // Undo and Redo follow every step, not only the commands.
    connect(&child->GetView()->History(), &CEditHistory::Changed, this,
            &CMainFrame::UpdateCommandStates);
    // The recovery keeper follows the new view and document from here on.
    m_recovery->Watch(child->GetView(), child->GetDocument());
    // The grid's context menu: the channel operations of the Edit menu.
    CMSFlexGrid& grid = child->GetView()->Grid();
    // With ActionsContextMenu, the grid's right-click menu is its own action list. These are the
    // Edit menu's QActions, so their enabled states follow UpdateCommandStates.
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const int id : {cmd::kEditUndo, cmd::kEditRedo, 0, cmd::kInsertChannel,
                         cmd::kDeleteChannels, cmd::kMoveChannelsUp, cmd::kMoveChannelsDown,
                         cmd::kSortChannels, 0, cmd::kFillDown, cmd::kFillSeries}) {
        if (id == 0) {
            auto* separator = new QAction(&grid);
            separator->setSeparator(true);
            grid.addAction(separator);
        } else if (QAction* action = Action(id)) {
            grid.addAction(action);
        }
    }
    UpdateCommandStates();
}

bool CMainFrame::OnFileSave() {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return false;
    }
    // A document that was never saved goes through Save As instead.
    if (!document->HasFile()) {
        return OnFileSaveAs();
    }
    return SaveDocument(document->GetPathName());
}

bool CMainFrame::OnFileSaveAs() {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return false;
    }
    // The current path is offered as the proposal. Cancel gives no path, and the result is false.
    const std::optional<std::string> path = m_app.FileDialogs().AskDatFileName(
        this, radio::FileDialogKind::Save, document->GetPathName());
    return path && SaveDocument(*path);
}

bool CMainFrame::SaveDocument(const std::string& path) {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return false;
    }
    // The file it came from is longer than the image: saving would cut it.
    const std::size_t imageSize = document->GetImage().size();
    // Only overwriting the very file the document came from asks first. Example: a 5000-byte file
    // shown as a 4096-byte image asks on Save, but Save As to a new name writes the 4096 bytes
    // without asking.
    if (document->HasFile() && path == document->GetPathName() &&
        document->FileLength() > imageSize &&
        !AskOkCancel(Fill(kReplaceLonger, m_app.language.textLanguage,
                          {QString::fromStdString(path), QString::number(document->FileLength()),
                           QString::number(imageSize)})
                         .toStdString())) {
        return false;
    }
    std::string error;
    if (!document->OnSaveDocument(path, error)) {
        ShowFileError(true, error);
        return false;
    }
    // Undo and redo go on from here; back here, nothing is unsaved.
    m_pChild->GetView()->History().SetClean();
    // The title is refreshed so it shows the new name and no unsaved mark.
    m_pChild->UpdateTitle();
    return true;
}

// The result is true when it is fine to go on: no document, nothing changed, saved, or discarded.
// It is false for Cancel, and for a save that failed or whose Save As was cancelled.
bool CMainFrame::SaveModified() {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return true;
    }
    // What is still being typed counts as a change too.
    if (CChannelView* view = ActiveView()) {
        view->CommitCellEditor();
    }
    if (!document->IsModified()) {
        return true;
    }
    const QString text = Fill(kAskToSave, m_app.language.textLanguage,
                              {QString::fromStdString(document->GetTitle())});
    switch (m_app.ShowMessage(this, text.toStdString(), m_app.language.displayName,
                              radio::MessageIcon::Exclamation,
                              radio::MessageButtons::SaveDiscardCancel)) {
    case radio::MessageResult::Save:
        // This may open Save As, and its result decides whether the caller goes on.
        return OnFileSave();
    case radio::MessageResult::Discard:
        return true;
    // Cancel, and a box closed any other way, stop the caller.
    default:
        break;
    }
    return false;
}

void CMainFrame::ShowFileError(bool saving, const std::string& error) {
    // A first line in the interface's language; the system's details follow.
    static constexpr radio::TextPair kNotOpened{"The file could not be opened.",
                                                "无法打开该文件。"};
    static constexpr radio::TextPair kNotSaved{"The file could not be saved.", "无法保存该文件。"};
    // saving picks the headline; the error text from the document or writer follows on its own
    // line.
    const std::string headline((saving ? kNotSaved : kNotOpened).In(m_app.language.textLanguage));
    m_app.ShowMessage(this, headline + "\n" + error, m_app.language.displayName,
                      radio::MessageIcon::Exclamation, radio::MessageButtons::Ok);
}

void CMainFrame::OnFileClose() {
    // The window is only hidden: the document stays loaded, and Channel Information shows it
    // again.
    if (m_pChild != nullptr) {
        m_pChild->hide();
    }
}

void CMainFrame::OnChannelInformation() {
    if (m_pChild != nullptr) {
        // showNormal brings back a window that was hidden by Close or minimized.
        m_pChild->showNormal();
        m_mdiArea->setActiveSubWindow(m_pChild);
    }
}

void CMainFrame::OnProductInformation() {
    CChannelView* view = ActiveView();
    if (view == nullptr) {
        return;
    }
    // The dialog runs through EditImage with an empty name, inside this outer step named Product
    // Information. So the image edit and the view changes after it happen within that step.
    view->RecordChange(tr("Product Information"), [this, view] {
        EditImage({}, [this](radio::Image& image) { m_productInfoDlg->DoModal(image); });
        const std::optional<radio::ProductOutcome>& outcome = m_productInfoDlg->Outcome();
        // With no outcome, only the dialog's image edit, if any, remains. The band, the limits and
        // the title stay as they were.
        if (!outcome) {
            return;
        }
        view->SetProduct(outcome->limits, outcome->bandText);
        setWindowTitle(QString::fromStdString(outcome->title));
        // The new band may take channels the old one did not, and refuse
        // others: the marks follow, with a notice only for what is newly out
        // of place.
        view->GridToImage();
        view->ReviewImage(CChannelView::ReviewNotice::NewOnly);
    });
}

void CMainFrame::EditImage(const QString& name, const std::function<void(radio::Image&)>& edit) {
    // Both the document and the view must exist; otherwise nothing runs and nothing is recorded.
    CProgrammerDoc* document = ActiveDocument();
    CChannelView* view = ActiveView();
    if (document == nullptr || view == nullptr) {
        return;
    }
    view->RecordChange(name, [&] {
        // The image is copied before the dialog and compared after it. So Cancel, or OK with
        // nothing changed, leaves the document unmodified.
        const radio::Image before = document->GetImage();
        edit(document->GetImage());
        if (document->GetImage() != before) {
            document->SetModifiedFlag(true);
        }
    });
}

void CMainFrame::OnOptionalFeatures() {
    EditImage(tr("Optional Features"),
              [this](radio::Image& image) { m_optionsDlg->DoModal(image); });
}

void CMainFrame::OnScanInfo() {
    CChannelView* view = ActiveView();
    // m_pChild is not null here, because a view exists only with a child frame. A child without a
    // scan dialog makes this do nothing.
    if (view == nullptr || m_pChild->ScanInfoDialog() == nullptr) {
        return;
    }
    // The dialog checks the channels as the grid shows them.
    view->GridToImage();
    EditImage(tr("Scan Information"),
              [this](radio::Image& image) { m_pChild->ScanInfoDialog()->DoModal(image); });
}

// The result is nullptr without a view or document, and every print and export command stops
// there.
std::unique_ptr<radio::CChannelReport> CMainFrame::Report() const {
    CChannelView* view = ActiveView();
    CProgrammerDoc* document = ActiveDocument();
    if (view == nullptr || document == nullptr) {
        return nullptr;
    }
    // The channels as the grid shows them now, the options from the image.
    return std::make_unique<radio::CChannelReport>(
        m_app.variant, view->Grid(), document->GetImage(), m_app.language.textLanguage,
        m_app.ProfileText(m_app.language.languageSection, "Copyrights Owner"));
}

QPrinter& CMainFrame::Printer() {
    // The printer is made on first use and then kept, so choices made in Print, Preview and Page
    // Setup carry over between those commands.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

void CMainFrame::PrintReport(QPrinter& printer) {
    const std::unique_ptr<radio::CChannelReport> report = Report();
    // The range is the one chosen in the print dialog; both values are 0 when none was set.
    // Nothing is shown when there is no report.
    if (report && !radio::PaintReport(printer, *report, printer.fromPage(), printer.toPage())) {
        static constexpr radio::TextPair kNotPrinted{"The report could not be printed.",
                                                     "无法打印报表。"};
        m_app.ShowMessage(this, std::string(kNotPrinted.In(m_app.language.textLanguage)),
                          m_app.language.displayName, radio::MessageIcon::Exclamation);
    }
}

void CMainFrame::OnFilePrint() {
    std::unique_ptr<radio::CChannelReport> report = Report();
    if (!report) {
        return;
    }
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, this);
    // The range is limited to pages that exist: for a three-page report, 1 to 3.
    dialog.setMinMax(1, report->PageCount());
    if (dialog.exec() == QDialog::Accepted) {
        PrintReport(printer);
    }
}

void CMainFrame::OnFilePrintDirect() {
    if (QPrinterInfo::defaultPrinter().isNull()) {
        static constexpr radio::TextPair kNoPrinter{
            "No printer is set up on this computer. Export PDF saves the report as a file.",
            "本机没有设置打印机。可用“导出PDF”把报表保存为文件。"};
        m_app.ShowMessage(this, std::string(kNoPrinter.In(m_app.language.textLanguage)),
                          m_app.language.displayName, radio::MessageIcon::Exclamation);
        return;
    }
    // A separate printer is made for the default device, so the kept printer's settings, including
    // Page Setup's, do not apply here.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PrintReport(printer);
}

void CMainFrame::OnFilePrintPreview() {
    // The report is built here only to check that there is something to print. Each repaint of the
    // preview builds it again through PrintReport.
    if (!Report()) {
        return;
    }
    // The preview draws on the kept printer, so its page settings apply.
    QPrintPreviewDialog preview(&Printer(), this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintReport(*printer); });
    preview.resize(900, 700);
    preview.exec();
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void CMainFrame::OnExportPdf() {
    // document cannot be null after the report check below, because Report() needs it too.
    CProgrammerDoc* document = ActiveDocument();
    std::unique_ptr<radio::CChannelReport> report = Report();
    if (!report) {
        return;
    }
    const std::string proposed =
        std::filesystem::path(document->GetTitle()).replace_extension(".pdf").string();
    const std::optional<std::string> path = m_app.FileDialogs().AskPdfFileName(this, proposed);
    if (!path) {
        return;
    }
    // The paper size comes from the kept printer, so Page Setup's choice also applies to the PDF.
    const QByteArray pdf = radio::ReportPdf(*report, Printer().pageLayout().pageSize(),
                                            QString::fromStdString(document->GetTitle()));
    // An empty PDF is treated as a failure with this text. Both it and a failed write end in the
    // saving form of ShowFileError.
    std::string error = pdf.isEmpty() ? "the report could not be drawn" : "";
    if (error.empty() &&
        radio::WriteFileAtomically(
            *path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
            error)) {
        statusBar()->showMessage(
            Fill(kExported, m_app.language.textLanguage, {QString::fromStdString(*path)}), 10000);
        return;
    }
    ShowFileError(true, error);
}

void CMainFrame::OnCopyChannelsFrom() {
    CChannelView* view = ActiveView();
    CProgrammerDoc* document = ActiveDocument();
    if (view == nullptr || document == nullptr) {
        return;
    }
    const std::optional<std::string> path =
        m_app.FileDialogs().AskDatFileName(this, radio::FileDialogKind::Open, {});
    if (!path) {
        return;
    }
    std::error_code ec;
    // A file whose size cannot be read gives 0 to the guess, so the dialog then starts from a
    // guess made without the file's size.
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    CCopyFromDlg ask(CCopyFromDlg::Guess(ec ? 0 : size, m_app.variant.model), this);
    if (ask.exec() != QDialog::Accepted) {
        return;
    }
    const radio::ModelVariant& from = radio::VariantFor(ask.Model());
    radio::Image source;
    std::string error;
    // The source file is read before anything changes, so a failure leaves the document and its
    // history untouched.
    if (!radio::LoadDat(from, *path, source, error)) {
        ShowFileError(false, error);
        return;
    }
    radio::CopyReport report;
    // The grid is written to the image first, so edits still on screen are kept. Then the channels
    // are copied, and the image is shown in the grid again.
    view->RecordChange(tr("Copy Channels From"), [&] {
        radio::Image& image = document->GetImage();
        // The rest of the document as the grid shows it; the channels are replaced.
        view->GridToImage();
        const radio::CProductCatalogue catalogue(m_app.profile, m_app.language.languageSection);
        // The band names come from the image's type byte. A band byte past the list gives an empty
        // name: for a type with two bands, band byte 5 gives "".
        const std::vector<std::string> bands =
            catalogue.Bands(image[static_cast<std::size_t>(m_app.variant.typeOffset)]);
        const std::size_t band = image[static_cast<std::size_t>(m_app.variant.bandOffset)];
        report = radio::CopyChannels(from, source, m_app.variant, image, view->GetBandLimits(),
                                     band < bands.size() ? bands[band] : std::string());
        view->ImageToGrid();
        document->SetModifiedFlag(true);
    });
    // Each line of the report comes first, then the summary. The icon is Information only when the
    // copy was complete.
    std::string notice;
    for (const std::string& line : report.lines) {
        notice += line + "\n";
    }
    notice += report.Summary();
    m_app.ShowMessage(this, notice, m_app.language.displayName,
                      report.Complete() ? radio::MessageIcon::Information
                                        : radio::MessageIcon::Exclamation);
}

void CMainFrame::OnFileOpen() {
    // Cancel in the file dialog does nothing. Any failure to open is reported by OpenDocumentFile.
    if (const std::optional<std::string> path =
            m_app.FileDialogs().AskDatFileName(this, radio::FileDialogKind::Open, {})) {
        OpenDocumentFile(*path);
    }
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about(m_app, this);
    about.exec();
}

void CMainFrame::OnLanguage() {
    CLanguageDlg* dialog = m_pChild != nullptr ? m_pChild->LanguageDialog() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    const int result = dialog->DoModal();
    // The program restarts only after OK with the changed flag set.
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
        // The path is made absolute so it does not depend on the current directory. If that fails,
        // the path is passed on as stored.
        const std::filesystem::path file = std::filesystem::absolute(document->GetPathName(), ec);
        arguments.push_back(ec ? document->GetPathName() : file.string());
    }
    // The new instance must read the new language.
    m_app.profile.Save();
    std::string error;
    if (!m_app.Processes().StartDetached(m_app.programFile, arguments, error)) {
        // The message has no parent, because the main window is already closed.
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
    // When focus is in neither pane, current stays the last one. So forward goes to the first
    // pane, and backward to the one before the last.
    std::size_t current = panes.size() - 1;
    for (std::size_t i = 0; i < panes.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && (focus == panes[i] || panes[i]->isAncestorOf(focus) ||
                                 (i + 1 == panes.size() && ActiveView()->isAncestorOf(focus)))) {
            current = i;
            break;
        }
    }
    const std::size_t next =
        forward ? (current + 1) % panes.size() : (current + panes.size() - 1) % panes.size();
    panes[next]->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::IsTransferring() const {
    const CChannelView* view = ActiveView();
    // A transfer counts only in the active view. With no view, nothing is transferring.
    return view != nullptr && view->m_bTransferring;
}

// During a transfer, the result is true and the status bar says so for 10 seconds. Otherwise the
// result is false and nothing is shown.
bool CMainFrame::RefuseWhileTransferring() {
    if (!IsTransferring()) {
        return false;
    }
    static constexpr radio::TextPair kTransferRunning{
        "A transfer with the radio is running. Cancel it first.",
        "正在与电台传送数据，请先取消传送。"};
    statusBar()->showMessage(FromUtf8(kTransferRunning.In(m_app.language.textLanguage)), 10000);
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The transfer check comes first, so no save question is asked while the radio is busy.
    // Ignoring the event keeps the window open and makes close() return false.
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
    // The lock lights are refreshed on every key release and whenever the application becomes
    // active again, since the keys may have changed in another program.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ApplicationActivate) {
        UpdateLockIndicators();
    }
#endif
    // F1 over a menu item opens the topic of its command.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // The data is the command id that MakeAction stored. Separators, and items without an id,
        // go on to the default handling.
        if (QAction* action = menu->activeAction(); action != nullptr && action->data().isValid()) {
            m_app.ShowHelp(action->data().toUInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    // Only keys that no focused widget used reach the window. So a keyWhenUnhandled command such
    // as F1 fires only when the focused widget and the dialogs left the key alone.
    const QKeySequence pressed(event->keyCombination());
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
