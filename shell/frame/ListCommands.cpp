// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's channel lists of other programs, and the comparison with
// another file of this programmer.
#include "shell/frame/MainFrame.h"

#include "editor/ChannelEditDialogs.h"
#include "editor/ChannelList.h"
#include "editor/ChannelView.h"
#include "image/AtomicFile.h"
#include "image/MemoryImage.h"
#include "shell/core/CommandIds.h"
#include "shell/frame/Document.h"
#include "shell/services/AppContext.h"
#include "shell/services/FileDialogs.h"

#include <QStatusBar>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr radio::TextPair kExported{"Channel list written to %1", "信道列表已写入 %1"};

// Reads the whole file as raw bytes into text. If the file cannot be opened, it fills error with
// the path and returns false, and text keeps whatever it held before.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the file cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Keeps only the last part of the path. For example, "/data/a.dat" gives "a.dat". This is what
// CompareWith is given to name the other file.
std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

// Each command added here has no shortcut and is enabled only while a channel view is shown.
void CMainFrame::AddListCommands(const char* fileMenu) {
    const auto add = [this, fileMenu](int id, const char* text, const char* prompt,
                                      std::function<void()> run) {
        m_commands.Add(radio::Command{.id = id,
                                      .text = text,
                                      .menu = fileMenu,
                                      .prompt = prompt,
                                      .run = std::move(run),
                                      .enabled = [this] { return ActiveView() != nullptr; }});
    };
    add(cmd::kImportChannelList, QT_TRANSLATE_NOOP("CMainFrame", "&Import Channel List..."),
        QT_TRANSLATE_NOOP("CMainFrame", "Bring in a channel list written by another program (CSV)\n"
                                        "Import Channel List"),
        [this] { OnImportChannelList(); });
    add(cmd::kExportChannelList, QT_TRANSLATE_NOOP("CMainFrame", "Expor&t Channel List..."),
        QT_TRANSLATE_NOOP("CMainFrame", "Write the channels as a list other programs read (CSV)\n"
                                        "Export Channel List"),
        [this] { OnExportChannelList(); });
    add(cmd::kCompareWithFile, QT_TRANSLATE_NOOP("CMainFrame", "Co&mpare With File..."),
        QT_TRANSLATE_NOOP("CMainFrame",
                          "Mark the cells that differ from another file\nCompare With File"),
        [this] { OnCompareWithFile(); });
}

void CMainFrame::OnImportChannelList() {
    CChannelView* view = ActiveView();
    CProgrammerDoc* document = ActiveDocument();
    // CommitCellEditor comes first so that a cell still being edited reaches the grid before the
    // import. If the editor refuses, the command stops there.
    if (view == nullptr || document == nullptr || !view->CommitCellEditor()) {
        return;
    }
    const std::optional<std::string> path =
        m_app.FileDialogs().AskCsvFileName(this, radio::FileDialogKind::Open, {});
    if (!path) {
        return;
    }
    // The order of steps is file name, then placement, then reading. Cancelling at either dialog
    // returns before the file is read or the document is touched.
    CListPlacementDlg placement(this);
    if (placement.DoModal() != QDialog::Accepted) {
        return;
    }
    std::string text;
    std::string error;
    if (!ReadText(*path, text, error)) {
        ShowFileError(false, error);
        return;
    }
    radio::ChannelListOptions options;
    if (placement.FromCurrentChannel()) {
        // From the current channel on; the "Pr" row is reached only by its
        // Location in a whole table.
        options.at = std::max(1, m_app.variant.ChannelOfRow(view->Grid().Row()));
    }
    radio::ChannelListReport report;
    // GridToImage runs first so that unsaved cell edits are part of the image the import works on.
    // The grid is refreshed and the document marked modified only when the report says something
    // changed.
    view->RecordChange(tr("Import Channel List"), [&] {
        view->GridToImage();
        report = radio::ChannelListImport(m_app.variant, text, document->GetImage(),
                                          view->Product(), options);
        if (report.changed) {
            view->ImageToGrid();
            document->SetModifiedFlag(true);
        }
    });
    // A failure is shown only after the recorded step has finished. Whether the image changed
    // still depends on report.changed.
    if (report.Failed()) {
        ShowFileError(false, report.error);
        return;
    }
    std::string notice;
    for (const std::string& line : report.lines) {
        notice += line + "\n";
    }
    notice += report.Summary();
    // The notice lists each report line and then the summary. The icon is Information only when
    // the import was complete and nothing was altered; otherwise it is Exclamation.
    m_app.ShowMessage(this, notice, m_app.language.displayName,
                      report.Complete() && !report.altered ? radio::MessageIcon::Information
                                                           : radio::MessageIcon::Exclamation);
}

void CMainFrame::OnExportChannelList() {
    CChannelView* view = ActiveView();
    CProgrammerDoc* document = ActiveDocument();
    if (view == nullptr || document == nullptr || !view->CommitCellEditor()) {
        return;
    }
    // The proposed name is the document title with its extension replaced by .csv. For example,
    // "radio.dat" becomes "radio.csv" and "Untitled" becomes "Untitled.csv".
    const std::string proposed =
        std::filesystem::path(document->GetTitle()).replace_extension(".csv").string();
    const std::optional<std::string> path =
        m_app.FileDialogs().AskCsvFileName(this, radio::FileDialogKind::Save, proposed);
    if (!path) {
        return;
    }
    // The channels as the grid shows them; the document stays as it is.
    radio::Image shown = document->GetImage();
    radio::GridToImage(m_app.variant, view->Grid(), shown);
    std::string error;
    // The whole list is built in memory and handed to WriteFileAtomically. Its error goes to
    // ShowFileError as a save error (true).
    if (!radio::WriteFileAtomically(*path, radio::ChannelListExport(m_app.variant, shown), error)) {
        ShowFileError(true, error);
        return;
    }
    // The status bar message names the chosen path in the interface's text language.
    m_app.ShowStatus(radio::FillMessageArgs(kExported.In(m_app.language.textLanguage), {*path}));
}

void CMainFrame::OnCompareWithFile() {
    CChannelView* view = ActiveView();
    // Only a view is needed here, not a document. The other file goes into a separate image and
    // never becomes part of this document.
    if (view == nullptr || !view->CommitCellEditor()) {
        return;
    }
    const std::optional<std::string> path =
        m_app.FileDialogs().AskDatFileName(this, radio::FileDialogKind::Open, {});
    if (!path) {
        return;
    }
    radio::Image other;
    std::string error;
    // The other file is read with this program's variant into a fresh image. If reading fails, the
    // error is shown and the view is left as it was.
    if (!radio::LoadDat(m_app.variant, *path, other, error)) {
        ShowFileError(false, error);
        return;
    }
    view->CompareWith(other, FileNameOf(*path));
}
