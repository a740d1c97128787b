// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu's commands of the channel table: undo and redo, channels as
// rows, and many cells at once. The view does the work; the frame offers it
// when a document is shown.
#include "shell/frame/MainFrame.h"

#include "editor/ChannelView.h"
#include "shell/core/CommandIds.h"
#include "shell/frame/ChildFrame.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// Looks the text up in the "CMainFrame" context, where QT_TRANSLATE_NOOP marked it, so strings
// kept untranslated are translated only when shown.
QString Translated(const char* text) {
    return QCoreApplication::translate("CMainFrame", text);
}

} // namespace

// Registers every Edit command in m_commands under the menu named by editMenu; the texts stay
// untranslated until shown.
void CMainFrame::AddEditCommands(const char* editMenu) {
    using radio::Command;
    // A command of the shown channel view, enabled while there is one (and
    // `when` says so).
    const auto viewCommand = [this, editMenu](int id, bool separator, const char* text,
                                              const char* key, const char* prompt,
                                              std::function<void(CChannelView&)> run,
                                              std::function<bool(CChannelView&)> when = {}) {
        // Each command carries its menu text, shortcut, separator flag and status prompt, with run
        // and enabled closures that both find the view anew.
        m_commands.Add(Command{.id = id,
                               .text = text,
                               .shortcut = key,
                               .menu = editMenu,
                               .separatorBefore = separator,
                               .prompt = prompt,
                               .run =
                                   [this, run] {
                                       // The view is looked up when the command runs, not when it
                                       // is added, so it acts on whichever view is shown; with no
                                       // view it does nothing.
                                       if (CChannelView* view = ActiveView()) {
                                           run(*view);
                                       }
                                   },
                               .enabled =
                                   [this, when] {
                                       CChannelView* view = ActiveView();
                                       // An empty `when` leaves the command enabled whenever a
                                       // view is shown.
                                       return view != nullptr && (!when || when(*view));
                                   }});
    };
    viewCommand(
        cmd::kEditUndo, false, QT_TRANSLATE_NOOP("CMainFrame", "&Undo"), "Ctrl+Z",
        QT_TRANSLATE_NOOP("CMainFrame", "Undo the last change\nUndo"),
        [](CChannelView& view) {
            // The cell editors are hidden before the history step, so no editor is left open over
            // a value the undo replaces.
            view.HideCellEditors();
            view.History().Undo();
        },
        [](CChannelView& view) { return view.History().CanUndo(); });
    viewCommand(
        cmd::kEditRedo, false, QT_TRANSLATE_NOOP("CMainFrame", "&Redo"), "Ctrl+Y; Ctrl+Shift+Z",
        QT_TRANSLATE_NOOP("CMainFrame", "Do the undone change again\nRedo"),
        [](CChannelView& view) {
            view.HideCellEditors();
            view.History().Redo();
        },
        [](CChannelView& view) { return view.History().CanRedo(); });
    // A separator before this item starts the channel group of the menu.
    viewCommand(
        cmd::kInsertChannel, true, QT_TRANSLATE_NOOP("CMainFrame", "&Insert Channel"), "Ins",
        QT_TRANSLATE_NOOP("CMainFrame", "Insert an empty channel; the channels below move down\n"
                                        "Insert Channel"),
        [](CChannelView& view) { view.InsertChannel(); });
    viewCommand(cmd::kDeleteChannels, false, QT_TRANSLATE_NOOP("CMainFrame", "&Delete Channels"),
                "Ctrl+Del",
                QT_TRANSLATE_NOOP("CMainFrame",
                                  "Remove the selected channels; the channels below move up\n"
                                  "Delete Channels"),
                [](CChannelView& view) { view.DeleteChannels(); });
    // The argument is the step: -1 moves the selection up by one, and 1 (below) moves it down by
    // one.
    viewCommand(cmd::kMoveChannelsUp, false, QT_TRANSLATE_NOOP("CMainFrame", "Mov&e Up"), "Alt+Up",
                QT_TRANSLATE_NOOP("CMainFrame", "Move the selected channels up by one\nMove Up"),
                [](CChannelView& view) { view.MoveChannels(-1); });
    viewCommand(
        cmd::kMoveChannelsDown, false, QT_TRANSLATE_NOOP("CMainFrame", "Move Do&wn"), "Alt+Down",
        QT_TRANSLATE_NOOP("CMainFrame", "Move the selected channels down by one\nMove Down"),
        [](CChannelView& view) { view.MoveChannels(1); });
    // An empty key string gives this command no shortcut.
    viewCommand(cmd::kSortChannels, false, QT_TRANSLATE_NOOP("CMainFrame", "Sor&t Channels..."), "",
                QT_TRANSLATE_NOOP("CMainFrame",
                                  "Sort the selected channels, or all of them\nSort Channels"),
                [](CChannelView& view) { view.SortChannels(); });
    // The separator before this item starts the group of commands that fill many cells.
    viewCommand(cmd::kFillDown, true, QT_TRANSLATE_NOOP("CMainFrame", "Fi&ll Down"), "Ctrl+D",
                QT_TRANSLATE_NOOP("CMainFrame",
                                  "Copy the top cells of the selection into the cells below\n"
                                  "Fill Down"),
                [](CChannelView& view) { view.FillDown(); });
    viewCommand(cmd::kFillSeries, false, QT_TRANSLATE_NOOP("CMainFrame", "Fill &Series..."), "",
                QT_TRANSLATE_NOOP("CMainFrame",
                                  "Fill consecutive channels with frequencies in steps\n"
                                  "Fill Series"),
                [](CChannelView& view) { view.FillSeries(); });
    // Ctrl+Enter in a cell: what was typed goes into every selected cell of
    // its column.
    viewCommand(cmd::kFind, true, QT_TRANSLATE_NOOP("CMainFrame", "&Find..."), "Ctrl+F",
                QT_TRANSLATE_NOOP("CMainFrame", "Find a frequency or a channel name\nFind"),
                [](CChannelView& view) { view.Find(); });
    // The argument tells the direction: false searches forward, and true (Find Previous) searches
    // backward.
    viewCommand(cmd::kFindNext, false, QT_TRANSLATE_NOOP("CMainFrame", "Find &Next"), "F3",
                QT_TRANSLATE_NOOP("CMainFrame", "Find the next match\nFind Next"),
                [](CChannelView& view) { view.FindAgain(false); });
    viewCommand(cmd::kFindPrevious, false, QT_TRANSLATE_NOOP("CMainFrame", "Find Pre&vious"),
                "Shift+F3",
                QT_TRANSLATE_NOOP("CMainFrame", "Find the previous match\nFind Previous"),
                [](CChannelView& view) { view.FindAgain(true); });
    viewCommand(cmd::kGoToChannel, false, QT_TRANSLATE_NOOP("CMainFrame", "&Go To Channel..."),
                "Ctrl+G", QT_TRANSLATE_NOOP("CMainFrame", "Go to a channel by its number\nGo To"),
                [](CChannelView& view) { view.GoToChannel(); });
    viewCommand(cmd::kClearMarks, false, QT_TRANSLATE_NOOP("CMainFrame", "Clear &Marks"), "",
                QT_TRANSLATE_NOOP("CMainFrame",
                                  "Take the marks of a check or a comparison away\nClear Marks"),
                [](CChannelView& view) { view.ClearMarks(); });
    // Has only an id, a shortcut and its closures, with no text, menu or prompt; it is enabled
    // whenever a view is shown.
    m_commands.Add(Command{.id = cmd::kFillSelection,
                           .shortcut = "Ctrl+Return; Ctrl+Enter",
                           .run =
                               [this] {
                                   if (CChannelView* view = ActiveView()) {
                                       view->FillSelection();
                                   }
                               },
                           .enabled = [this] { return ActiveView() != nullptr; }});
}

// Gives the Undo and Redo items the names of the steps they would take, or their plain texts when
// there is no view or no named step.
void CMainFrame::UpdateUndoTexts() {
    CChannelView* view = ActiveView();
    const auto set = [](QAction* action, const char* plain, const char* named,
                        const QString& name) {
        // Action can give null, and such a command is skipped.
        if (action != nullptr) {
            // For example, an undo name "Delete Channels" gives "&Undo Delete Channels", while an
            // empty name gives plain "&Undo".
            action->setText(name.isEmpty() ? Translated(plain) : Translated(named).arg(name));
        }
    };
    set(Action(cmd::kEditUndo), QT_TRANSLATE_NOOP("CMainFrame", "&Undo"),
        QT_TRANSLATE_NOOP("CMainFrame", "&Undo %1"),
        view != nullptr ? view->History().UndoName() : QString());
    set(Action(cmd::kEditRedo), QT_TRANSLATE_NOOP("CMainFrame", "&Redo"),
        QT_TRANSLATE_NOOP("CMainFrame", "&Redo %1"),
        view != nullptr ? view->History().RedoName() : QString());
}
