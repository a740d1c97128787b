// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's document life cycle (new, open, save, close), the settings
// dialogs that edit the image, and copying channels from another programmer's file.
#include "shell/frame/MainFrame.h"
#include "shell/frame/RecoveryKeeper.h"

#include "dialogs/CopyFromDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/ProductInfoDlg.h"
#include "dialogs/ScanInfoDlg.h"
#include "editor/ChannelCopy.h"
#include "editor/ChannelView.h"
#include "editor/ReportPainter.h"
#include "shell/core/IniFile.h"
#include "shell/core/ProductSelection.h"
#include "shell/core/Strings.h"
#include "shell/frame/ChildFrame.h"
#include "shell/frame/Document.h"
#include "shell/frame/MdiClientWnd.h"
#include "shell/services/AppContext.h"
#include "shell/services/FileDialogs.h"
#include "shell/services/MessageBoxes.h"
#include "shell/services/Pictures.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// %1 is filled with the document's title when SaveModified asks about unsaved edits.
constexpr radio::TextPair kAskToSave{"Save changes to %1?", "是否保存对 %1 的更改？"};
// OpenDocumentFile fills %1 with the path, %2 with the file's length, %3 with the image size and
// %4 with the program name. For example, a 9000-byte file for an 8192-byte image shows 9000 and
// 8192.
constexpr radio::TextPair kLongerFile{
    "%1 holds %2 bytes, more than the %3 bytes of a %4 image: it may be the file of another "
    "radio. Only its first %3 bytes are shown, and saving keeps only those.",
    "文件 %1 有 %2 字节，多于 %4 数据的 %3 字节，可能是其他电台的文件。只显示前 %3 "
    "字节，保存时也只保留这些字节。"};
// SaveDocument asks this only when writing back over the very file the document was loaded from,
// and only if that file is longer than the image.
constexpr radio::TextPair kReplaceLonger{
    "%1 holds %2 bytes. Saving writes only the %3 bytes of this image, and the rest of the file "
    "is lost. Replace it?",
    "文件 %1 有 %2 字节。保存只写入本数据的 %3 字节，文件其余部分将丢失。是否替换？"};

} // namespace

// Returns false when the user cancels either question. With no document open, a new one is made
// without asking.
bool CMainFrame::OnFileNew() {
    if (m_pChild != nullptr) {
        // Unsaved edits are asked about first, as Exit and Open do; the
        // warning that everything is cleared follows.
        if (!SaveModified()) {
            return false;
        }
        // This comes after SaveModified, so a user who saves and then cancels here keeps the old
        // document open, now saved.
        if (m_app.ShowMessage(this, m_app.LoadString(radio::ids::kDataWillBeCleared),
                              m_app.language.displayName, radio::MessageIcon::Exclamation,
                              radio::MessageButtons::OkCancel) != radio::MessageResult::Ok) {
            return false;
        }
    }
    NewDocument();
    return true;
}

// ShowDocument replaces any open window without asking, so callers must settle unsaved edits
// first.
void CMainFrame::NewDocument() {
    std::unique_ptr<CProgrammerDoc> document = CreateDocument(m_app);
    document->OnNewDocument();
    ShowDocument(std::move(document));
}

// Only the Ok button counts as consent. Cancel or any other result gives false.
bool CMainFrame::AskOkCancel(const std::string& text) {
    return m_app.ShowMessage(this, text, m_app.language.displayName,
                             radio::MessageIcon::Exclamation,
                             radio::MessageButtons::OkCancel) == radio::MessageResult::Ok;
}

// The order of steps matters. The file is loaded into a fresh document first, so a file that fails
// to load leaves the open document untouched. Then comes the length warning, then the
// unsaved-edits question, and only then the replacement.
bool CMainFrame::OpenDocumentFile(const std::string& path) {
    std::unique_ptr<CProgrammerDoc> document = CreateDocument(m_app);
    std::string error;
    if (!document->OnOpenDocument(path, error)) {
        ShowFileError(false, error);
        return false;
    }
    const std::size_t imageSize = document->GetImage().size();
    if (document->FileLength() > imageSize &&
        !AskOkCancel(radio::FillMessageArgs(kLongerFile.In(m_app.language.textLanguage),
                                            {path, std::to_string(document->FileLength()),
                                             std::to_string(imageSize),
                                             std::string(m_app.variant.programName)}))) {
        return false;
    }
    // This is asked after loading, so cancelling here drops the loaded document when the
    // unique_ptr goes out of scope, and the old one stays.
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

// The document moves into the new child frame, and m_pChild is the frame's only child pointer. It
// is cleared before the old frame is removed and deleted, so it never points at a deleted window.
void CMainFrame::ShowDocument(std::unique_ptr<CProgrammerDoc> document) {
    // The program keeps one document window: the new one replaces the old.
    if (m_pChild != nullptr) {
        CChildFrame* old = m_pChild;
        m_pChild = nullptr;
        m_mdiArea->removeSubWindow(old);
        delete old;
    }
    auto* child = new CChildFrame(m_app, std::move(document));
    m_mdiArea->addSubWindow(child);
    m_pChild = child;
    // The child is placed at the origin and the parent fitted to it before it is shown.
    child->move(0, 0);
    child->ResizeParentToFit();
    child->show();
    // The listener is set before OnInitialUpdate, so any title the view reports during its first
    // update already reaches the main window's caption.
    child->GetView()->SetTitleListener(
        [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); });
    child->GetView()->OnInitialUpdate();
    // The new view takes over the frame's current hide-empty setting; it does not keep its own
    // default.
    child->GetView()->SetHideEmpty(m_bHideEmptyChannels);
    // Undo and Redo follow every step, not only the commands.
    connect(&child->GetView()->History(), &CEditHistory::Changed, this,
            &CMainFrame::UpdateCommandStates);
    m_recovery->Watch(child->GetView(), child->GetDocument());
    // The grid's context menu: the channel operations of the Edit menu.
    CMSFlexGrid& grid = child->GetView()->Grid();
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    // A zero entry stands for a separator. An id whose Action lookup returns null is skipped. The
    // menu reuses the main window's QAction objects, so their enabled states match the Edit menu.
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
    // This runs last, so the command states reflect the new document and its empty history.
    UpdateCommandStates();
}

// A document without a file goes through Save As. The result is false with no document, or when
// Save As is cancelled or the save fails; SaveModified passes this result on.
bool CMainFrame::OnFileSave() {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return false;
    }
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
    // The dialog starts from the current path. If it is cancelled, the result is false and nothing
    // is written.
    const std::optional<std::string> path = m_app.FileDialogs().AskDatFileName(
        this, radio::FileDialogKind::Save, document->GetPathName());
    return path && SaveDocument(*path);
}

// Saving to a different path writes the image without the truncation question. For example, a
// 9000-byte source file saved in place over an 8192-byte image asks first; saved elsewhere, it
// does not ask.
bool CMainFrame::SaveDocument(const std::string& path) {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return false;
    }
    // The file it came from is longer than the image: saving would cut it.
    const std::size_t imageSize = document->GetImage().size();
    if (document->HasFile() && path == document->GetPathName() &&
        document->FileLength() > imageSize &&
        !AskOkCancel(radio::FillMessageArgs(
            kReplaceLonger.In(m_app.language.textLanguage),
            {path, std::to_string(document->FileLength()), std::to_string(imageSize)}))) {
        return false;
    }
    std::string error;
    if (!document->OnSaveDocument(path, error)) {
        ShowFileError(true, error);
        return false;
    }
    // Undo and redo go on from here; back here, nothing is unsaved.
    m_pChild->GetView()->History().SetClean();
    m_pChild->UpdateTitle();
    return true;
}

// True means the caller may go on: there is no document, nothing is modified, the edits were
// saved, or they were discarded. False means Cancel, or that the save failed or was cancelled.
bool CMainFrame::SaveModified() {
    CProgrammerDoc* document = ActiveDocument();
    if (document == nullptr) {
        return true;
    }
    // What is still being typed counts as a change too.
    if (CChannelView* view = ActiveView()) {
        // This must come before IsModified, or an edit still open in a cell would be lost without
        // a question.
        view->CommitCellEditor();
    }
    if (!document->IsModified()) {
        return true;
    }
    const std::string text =
        radio::FillMessageArgs(kAskToSave.In(m_app.language.textLanguage), {document->GetTitle()});
    switch (m_app.ShowMessage(this, text, m_app.language.displayName,
                              radio::MessageIcon::Exclamation,
                              radio::MessageButtons::SaveDiscardCancel)) {
    case radio::MessageResult::Save:
        return OnFileSave();
    case radio::MessageResult::Discard:
        return true;
    // Cancel, or any other way the box is closed, refuses.
    default:
        break;
    }
    return false;
}

// The first argument only picks the headline. The error text follows on its own line and may be
// empty.
void CMainFrame::ShowFileError(bool saving, const std::string& error) {
    // A first line in the interface's language; the system's details follow.
    static constexpr radio::TextPair kNotOpened{"The file could not be opened.",
                                                "无法打开该文件。"};
    static constexpr radio::TextPair kNotSaved{"The file could not be saved.", "无法保存该文件。"};
    const std::string headline((saving ? kNotSaved : kNotOpened).In(m_app.language.textLanguage));
    m_app.ShowMessage(this, headline + "\n" + error, m_app.language.displayName,
                      radio::MessageIcon::Exclamation, radio::MessageButtons::Ok);
}

// Only the child window is hidden. The document and m_pChild stay, and OnChannelInformation shows
// them again.
void CMainFrame::OnFileClose() {
    if (m_pChild != nullptr) {
        m_pChild->hide();
    }
}

void CMainFrame::OnChannelInformation() {
    if (m_pChild != nullptr) {
        m_pChild->showNormal();
        m_mdiArea->setActiveSubWindow(m_pChild);
    }
}

void CMainFrame::OnProductInformation() {
    CChannelView* view = ActiveView();
    if (view == nullptr) {
        return;
    }
    // The whole step is one named change in the history, so a single undo reverts the product
    // settings together with the view's limits and marks.
    view->RecordChange(tr("Product Information"), [this, view] {
        EditImage({}, [this](radio::Image& image) { m_productInfoDlg->DoModal(image); });
        const std::optional<radio::ProductOutcome>& outcome = m_productInfoDlg->Outcome();
        // With no outcome, only what EditImage changed in the image stays, and the view keeps its
        // old product.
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

// The modified flag is set only when the bytes actually differ from a copy taken before the edit.
// A dialog that changes nothing therefore leaves the flag as it was, even though the change is
// still recorded.
void CMainFrame::EditImage(const QString& name, const std::function<void(radio::Image&)>& edit) {
    CProgrammerDoc* document = ActiveDocument();
    CChannelView* view = ActiveView();
    if (document == nullptr || view == nullptr) {
        return;
    }
    view->RecordChange(name, [&] {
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
    // Nothing happens if the child has no scan dialog.
    if (view == nullptr || m_pChild->ScanInfoDialog() == nullptr) {
        return;
    }
    // The dialog checks the channels as the grid shows them.
    view->GridToImage();
    EditImage(tr("Scan Information"),
              [this](radio::Image& image) { m_pChild->ScanInfoDialog()->DoModal(image); });
}

// The steps run in this order: pick a file, guess its model from the file size, have the user
// confirm the model, load the file with that model's layout, replace the channels as one undoable
// step, then report.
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
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    // If the size cannot be read, Guess is given 0.
    CCopyFromDlg ask(CCopyFromDlg::Guess(ec ? 0 : size, m_app.variant.model), this);
    if (ask.DoModal() != QDialog::Accepted) {
        return;
    }
    const radio::ModelVariant& from = radio::VariantFor(ask.Model());
    radio::Image source;
    std::string error;
    if (!radio::LoadDat(from, *path, source, error)) {
        ShowFileError(false, error);
        return;
    }
    radio::CopyReport report;
    view->RecordChange(tr("Copy Channels From"), [&] {
        radio::Image& image = document->GetImage();
        // The rest of the document as the grid shows it; the channels are
        // replaced.
        view->GridToImage();
        // The band text comes from the type and band bytes at this variant's offsets, read after
        // GridToImage so they match what the grid shows.
        const radio::CProductCatalogue catalogue(m_app.profile, m_app.language.languageSection);
        const std::string bandText =
            catalogue.BandText(image[static_cast<std::size_t>(m_app.variant.typeOffset)],
                               image[static_cast<std::size_t>(m_app.variant.bandOffset)]);
        report = radio::CopyChannels(from, source, m_app.variant, image, view->GetBandLimits(),
                                     bandText);
        // The copied channels are shown again in the grid. The document is marked modified even if
        // the report lists nothing copied.
        view->ImageToGrid();
        document->SetModifiedFlag(true);
    });
    std::string notice;
    // The notice lists each report line, then the summary. The icon is informational only when the
    // report is complete.
    for (const std::string& line : report.lines) {
        notice += line + "\n";
    }
    notice += report.Summary();
    m_app.ShowMessage(this, notice, m_app.language.displayName,
                      report.Complete() ? radio::MessageIcon::Information
                                        : radio::MessageIcon::Exclamation);
}

void CMainFrame::OnFileOpen() {
    if (const std::optional<std::string> path =
            m_app.FileDialogs().AskDatFileName(this, radio::FileDialogKind::Open, {})) {
        // Its result is not needed here; OpenDocumentFile shows its own errors.
        OpenDocumentFile(*path);
    }
}
