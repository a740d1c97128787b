// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's command table, menus, toolbar, status bar and navigation bar.
#include "shell/frame/MainFrame.h"
#include "shell/services/QtText.h"

#include "editor/ChannelCopy.h"
#include "editor/ChannelView.h"
#include "link/ui/TransferCommands.h"
#include "shell/core/IniFile.h"
#include "shell/core/ProductSelection.h"
#include "shell/core/Strings.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/Document.h"
#include "shell/frame/MdiClientWnd.h"
#include "shell/frame/NavigationBar.h"
#include "shell/services/AppContext.h"
#include "shell/services/ControlId.h"
#include "shell/services/MessageBoxes.h"
#include "shell/services/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cstdint>
#include <optional>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Looks the text up in the "CMainFrame" context, the same context the QT_TRANSLATE_NOOP marks use.
// The untranslated text stored in the table is therefore the lookup key.
QString Translated(const std::string& text) {
    return QCoreApplication::translate("CMainFrame", text.c_str());
}

// The settings value of the navigation bar's width.
constexpr char kBarWidthValue[] = "Control Bar Width";
// ... and of Hide Empty Channels.
constexpr char kHideEmptyValue[] = "Hide Empty Channels";

// The tree's three items, in their order.
constexpr radio::TextPair kTreeItems[] = {
    {"Product Information", "类型设置"},
    {"Channel Information", "信道信息"},
    {"Optional Features", "可选功能"},
};

} // namespace

// Builds the whole command table, which CreateMenus, MakeAction, keyPressEvent and OnCommand all
// read. It runs in the constructor before any bar exists.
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
        // The untranslated pop-up title; "" leaves the command out of every menu.
        const char* menu;
        bool separator = false;
    };
    // frame passes no enabled or checked function, so those fields keep the Command defaults.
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
        // The link is looked up at each run rather than captured, so the command follows whichever
        // document is shown. With no link the run does nothing, and the enabled test already greys
        // the command out.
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
    // bar is a function called at each run rather than a stored pointer. m_toolBar and
    // m_navigationBar are still null while AddCommands runs, because the bars are made afterwards.
    // The check mark shows while the bar is not hidden.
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
    // AddListCommands adds its three File commands to the table at this point, under the same File
    // title.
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
    // Exit calls close(), so it goes through closeEvent with the transfer check and the
    // unsaved-changes question.
    frame(cmd::kAppExit, {file, true}, QT_TRANSLATE_NOOP("CMainFrame", "E&xit"), "",
          QT_TRANSLATE_NOOP("CMainFrame", "Quit the application; prompts to save documents\nExit"),
          [this] { close(); });
    // The editing commands of the channel table go under Edit, ahead of the three commands that
    // follow.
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
    // Scan Info exists only in variants that have scan information. In other variants no menu or
    // key has it, and Action returns null for it.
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
    // Kept with the program's other settings, for every document shown.
    m_bHideEmptyChannels = m_app.Settings()
                               .ReadDword(m_app.ProfileText("Setup", "AppName"), kHideEmptyValue)
                               .value_or(0) != 0;
    // The flag was read just above from the program's settings: a missing value counts as 0 (off)
    // and any nonzero value as on. This command flips it, and OnHideEmptyChannels writes it back.
    m_commands.Add(Command{
        .id = cmd::kHideEmptyChannels,
        .text = QT_TRANSLATE_NOOP("CMainFrame", "&Hide Empty Channels"),
        .menu = view,
        .separatorBefore = true,
        .prompt = QT_TRANSLATE_NOOP(
            "CMainFrame", "Show only the channels that have a frequency\nHide Empty Channels"),
        .run = [this] { OnHideEmptyChannels(); },
        .checked = [this] { return m_bHideEmptyChannels; }});
    link(cmd::kComSetup, {setup}, QT_TRANSLATE_NOOP("CMainFrame", "&Com Setup"), "",
         QT_TRANSLATE_NOOP("CMainFrame", "Choose the serial port of the radio\nCom Setup"),
         &CViewLink::OnComSetup);
    // Language is enabled whenever a child frame exists, because the dialog it opens belongs to
    // that frame rather than to the link.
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
    // These two commands have no menu but do have keys, so CreateMenus puts their actions on the
    // window itself.
    frame(cmd::kPrevPane, {""}, "", "Shift+F6", "", [this] { OnNextPane(false); });
    // F1 outside the view and the dialogs; help works during a transfer.
    m_commands.Add(Command{.id = cmd::kHelp,
                           .shortcut = "F1",
                           .keyWhenUnhandled = true,
                           .allowedWhileTransferring = true,
                           .run = [this] { m_app.ShowHelp(cmd::kHelp); }});
}

QAction* CMainFrame::MakeAction(int commandId) {
    // commandId must already be in the table, because the result is used without a null check.
    const radio::Command* command = m_commands.Find(commandId);
    auto* action = new QAction(Translated(command->text), this);
    action->setData(commandId);
    // F1 over its menu item opens the command's topic.
    action->setProperty(radio::kControlId, commandId);
    if (!command->shortcut.empty()) {
        // "Ctrl+Y; Ctrl+Shift+Z": the first is the one the menu shows.
        action->setShortcuts(
            QKeySequence::listFromString(QString::fromStdString(command->shortcut)));
    }
    // The prompt is split at "\n". For example, "Create a new document\nNew" gives the status tip
    // "Create a new document" and the tooltip "New". A prompt without "\n" gives both the same
    // text, and an empty prompt sets neither.
    const QStringList prompt = Translated(command->prompt).split(QLatin1Char('\n'));
    if (!command->prompt.empty()) {
        action->setStatusTip(prompt.front());
        action->setToolTip(prompt.back());
    }
    // An action is checkable exactly when its command has a checked function; UpdateCommandStates
    // relies on this.
    action->setCheckable(static_cast<bool>(command->checked));
    // Every trigger goes through OnCommand, so menu items, toolbar buttons and keys all share the
    // transfer check and the state refresh.
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    // One action per id. UpdateCommandStates, Action and CreateToolBar all read this map.
    m_actions[commandId] = action;
    return action;
}

void CMainFrame::CreateMenus() {
    // The pop-ups by their untranslated titles.
    std::map<std::string, QMenu*> menus;
    for (const int id : m_commands.Ids()) {
        const radio::Command* command = m_commands.Find(id);
        // A command with no menu gets an action on the window only if it has a key and is not
        // keyWhenUnhandled. F1 is left to keyPressEvent, and kFilePrintDirect gets no action.
        if (command->menu.empty()) {
            // A key of the whole window (F6); F1 comes by keyPressEvent.
            if (!command->shortcut.empty() && !command->keyWhenUnhandled) {
                addAction(MakeAction(id));
            }
            continue;
        }
        // The first time a title is seen, menus[] creates a null slot, and the pop-up is added to
        // the menu bar then. Each pop-up therefore appears in the order of its first command in
        // Ids().
        QMenu*& menu = menus[command->menu];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(Translated(command->menu));
        }
        if (command->separatorBefore) {
            menu->addSeparator();
        }
        menu->addAction(MakeAction(id));
    }

    // The pop-ups made above are children of the menu bar, so findChildren finds them. Each one
    // refreshes the states as it opens, so its enabled and check marks are current.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::CreateToolBar() {
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(18, 19));
    // 0 marks a separator. Every other id must already have an action, since m_actions.at throws
    // for an id it does not have.
    const int layout[] = {cmd::kFileNew,
                          cmd::kFileOpen,
                          cmd::kFileSave,
                          0,
                          cmd::kEditUndo,
                          cmd::kEditRedo,
                          cmd::kFind,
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
        // Each icon comes from ToolbarImage by command id, so the same command always shows the
        // same picture.
        action->setIcon(QIcon(QPixmap::fromImage(radio::ToolbarImage(id))));
        m_toolBar->addAction(action);
    }
    // The menu keeps its check mark in step with the bar, however it went.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateStatusBar() {
    // The status line starts out blank.
    statusBar()->showMessage(QString());
#ifdef _WIN32
    // Only where the system tells the lock keys' state: no pane rather
    // than a wrong one.
    for (const auto& [key, text] : {std::pair{VK_CAPITAL, "CAP"}, std::pair{VK_NUMLOCK, "NUM"},
                                    std::pair{VK_SCROLL, "SCRL"}}) {
        // Each label becomes a permanent pane at the right of the status bar, kept under its
        // virtual key in m_lockIndicators.
        auto* label = new QLabel(QString::fromLatin1(text), statusBar());
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(label);
        m_lockIndicators[key] = label;
    }
    // Filtering every application event is what lets eventFilter see key releases in any widget.
    // The destructor removes this filter.
    qApp->installEventFilter(this);
    UpdateLockIndicators();
#endif
}

void CMainFrame::UpdateLockIndicators() {
#ifdef _WIN32
    for (const auto& [key, label] : m_lockIndicators) {
        // The low bit of GetKeyState is the toggle state. The label is greyed out while that lock
        // is off.
        label->setEnabled((GetKeyState(key) & 1) != 0);
    }
#endif
}

void CMainFrame::CreateNavigationBar() {
    const radio::Language lang = m_app.language.textLanguage;
    const std::string& section = m_app.language.languageSection;
    NavigationTexts texts;
    // The caption and root come from the current language's profile section. The children come
    // from kTreeItems in that order, which matches OnTreeItem's indexes 0 to 2.
    texts.caption = QString::fromStdString(m_app.ProfileText(section, "company"));
    texts.root = QString::fromStdString(m_app.ProfileText(section, "Company"));
    for (const radio::TextPair& item : kTreeItems) {
        texts.children << radio::FromUtf8(item.In(lang));
    }
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is given functions for the central widget's size rather than fixed numbers, so it
    // reads the current size whenever it calls them.
    m_navigationBar = new CNavigationBar(
        texts, [central] { return central->width(); }, [central] { return central->height(); },
        central);
    layout->addWidget(m_navigationBar);
    // With stretch 1, the MDI area takes all the width the navigation bar leaves.
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    // The width the user last dragged, kept with the program's other
    // settings under the profile's "AppName".
    const std::string appName = m_app.ProfileText("Setup", "AppName");
    // If no width is stored, the bar keeps its own default width.
    if (const std::optional<std::uint32_t> width =
            m_app.Settings().ReadDword(appName, kBarWidthValue)) {
        m_navigationBar->RestoreWidth(*width);
    }
    // Every width change is written back at once, under the same appName key it was read from.
    connect(m_navigationBar, &CNavigationBar::WidthChanged, this, [this, appName](int width) {
        m_app.Settings().WriteDword(appName, kBarWidthValue, static_cast<std::uint32_t>(width));
    });
    connect(m_navigationBar, &CNavigationBar::ItemChosen, this, &CMainFrame::OnTreeItem);
    // Hiding the bar this way does not go through the Control Bar command, so the check mark is
    // refreshed by hand.
    connect(m_navigationBar, &CNavigationBar::CloseClicked, this, [this] {
        m_navigationBar->hide();
        UpdateCommandStates();
    });
}

void CMainFrame::OnHideEmptyChannels() {
    m_bHideEmptyChannels = !m_bHideEmptyChannels;
    // The new state is stored as 1 or 0 under the program's AppName, where AddCommands reads it at
    // the next start.
    m_app.Settings().WriteDword(m_app.ProfileText("Setup", "AppName"), kHideEmptyValue,
                                m_bHideEmptyChannels ? 1 : 0);
    if (CChannelView* view = ActiveView()) {
        // Cell editors are closed before the rows change, and only then does the view hide or show
        // the empty channels.
        view->HideCellEditors();
        view->SetHideEmpty(m_bHideEmptyChannels);
    }
    UpdateCommandStates();
}
