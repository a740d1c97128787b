// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ui/TransferCommands.h"
#include "shell/services/QtText.h"

#include "editor/ImageReview.h"
#include "image/Texts.h"
#include "link/CloneProtocol.h"
#include "link/RadioWriter.h"
#include "link/ui/ComSetupDlg.h"
#include "link/ui/ProcessDlg.h"
#include "link/ui/WindowTransferHost.h"
#include "link/ui/WriteSeveralDlg.h"
#include "shell/services/AppContext.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// The status bar's word on a transfer that ran to its end; the count is the
// Process dialog's.
constexpr radio::TextPair kReadComplete{"Read complete: %1 blocks", "读取完成：%1 块"};
constexpr radio::TextPair kWrittenBlocks{"Written: %1 blocks", "已写入：%1 块"};

// The Process dialog's part of a transfer: its bar, its count and its
// Cancel. A write with safeguards runs up to three transfers through it;
// each starts the bar again under the title of its direction.
class CViewTransferHost final : public CWindowTransferHost {
public:
    CViewTransferHost(const radio::CAppContext& app, CProcessDlg& dialog)
        : CWindowTransferHost(app), m_dialog(dialog) {}

    void BeginTransfer(bool write, int pairs) override {
        const radio::Language lang = m_app.language.textLanguage;
        const std::string_view title =
            (write ? radio::texts::kWriteData : radio::texts::kReadData).In(lang);
        m_dialog.setWindowTitle(radio::FromUtf8(title));
        m_dialog.SetRange(0, pairs);
        m_dialog.m_progress->setValue(0);
        m_dialog.CountLabel()->setText(QStringLiteral("0"));
    }
    void StepProgress(int) override { m_dialog.StepIt(); }
    bool CancelRequested() override { return m_dialog.m_bCancel; }

private:
    CProcessDlg& m_dialog;
};

// Set for as long as it lives, whichever way the scope is left.
class CFlagScope {
public:
    explicit CFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = false; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

CViewLink::CViewLink(radio::CAppContext& app, std::unique_ptr<ITransferView> view,
                     radio::CLinkState& state)
    : QObject(view->Window()), m_app(app), m_view(std::move(view)), m_state(state),
      m_pProcessDlg(new CProcessDlg(m_view->Window(), m_view->Variant().dialogProgressMax,
                                    [this] { OnTransfer(); })),
      m_comSetupDlg(std::make_unique<CComSetupDlg>(app, &state)) {}

CViewLink::~CViewLink() = default;

void CViewLink::OnRead() {
    if (m_pProcessDlg->IsWindow()) {
        return;
    }
    OpenProcessDialog(false);
}

void CViewLink::OnWrite() {
    // A value still being typed reaches the grid, dialog or not.
    m_view->CommitCellEditor();
    if (m_pProcessDlg->IsWindow()) {
        return;
    }
    if (m_view->DocumentImage() != nullptr) {
        // The image as the write will send it, made in a copy: a No leaves
        // the document as it was.
        if (!WriteAnyway(m_view->ImageToWrite())) {
            return;
        }
    }
    OpenProcessDialog(true);
}

bool CViewLink::WriteAnyway(const radio::Image& image) {
    const radio::Language lang = m_app.language.textLanguage;
    const radio::ProductBand band = m_view->Product();
    const radio::ImageCheckReport report = radio::CheckImage(m_view->Variant(), image, band, lang);
    if (report.Clean()) {
        return true;
    }
    return m_app.ShowMessage(nullptr, radio::WriteAnywayQuestion(report, band, lang),
                             m_app.language.displayName, radio::MessageIcon::Exclamation,
                             radio::MessageButtons::YesNoDefaultNo) == radio::MessageResult::Yes;
}

void CViewLink::OpenProcessDialog(bool write) {
    const radio::Language lang = m_app.language.textLanguage;
    m_state.m_bWrite = write;
    m_pProcessDlg->m_strTitle =
        std::string(write ? radio::texts::kWriteData.In(lang) : radio::texts::kReadData.In(lang));
    m_pProcessDlg->Create();
    // The bar is full exactly when the last block pair is done (ProgramLark
    // starts with a wider range than either direction moves).
    const radio::ModelVariant& variant = m_view->Variant();
    const int pairs = (write ? variant.writePlan : variant.readPlan).Pairs();
    if (pairs != variant.dialogProgressMax) {
        m_pProcessDlg->SetRange(0, pairs);
    }
}

bool CViewLink::SafeguardsUsable(const CWriteSafeguards& safeguards) {
    if (safeguards.Usable()) {
        return true;
    }
    m_app.ShowMessage(nullptr,
                      tr("There is no folder for the backups: choose one in Com Setup. Nothing "
                         "was written to the radio.")
                          .toStdString(),
                      m_app.language.displayName, radio::MessageIcon::Exclamation);
    return false;
}

void CViewLink::OnTransfer() {
    radio::Image* image = m_view->DocumentImage();
    // Only from the Process dialog's OK, and never inside a running one.
    if (m_state.m_bTransferring || !m_pProcessDlg->IsWindow()) {
        return;
    }
    std::string report;
    std::string status;
    bool failed = false;
    const radio::Language lang = m_app.language.textLanguage;
    if (image != nullptr) {
        const bool write = m_state.m_bWrite;
        // What is being typed goes with the transfer; a write sends the grid.
        m_view->CommitCellEditor();
        if (write) {
            m_view->GridToImage();
        }
        CViewTransferHost host(m_app, *m_pProcessDlg);
        if (write) {
            // With both safeguards off this is the one write transfer of old.
            const CWriteSafeguards safeguards = CComSetupDlg::StoredSafeguards(m_app);
            if (SafeguardsUsable(safeguards)) {
                radio::RadioWriter writer(m_view->Variant(), m_app.Ports(), m_app.Waiter(), host);
                const CFlagScope transferring(m_state.m_bTransferring);
                const radio::WriteReport written =
                    writer.Write(m_state.m_strPort, *image, safeguards.Options());
                report = WriteReportText(m_app, written);
                failed = !written.Succeeded();
                // A verified write has its own message.
                if (written.Succeeded() && !safeguards.verify) {
                    status = radio::FillMessageArgs(
                        kWrittenBlocks.In(lang), {std::to_string(written.writeTransfer.pairsDone)});
                }
            }
        } else {
            radio::CloneTransfer transfer(m_view->Variant(), m_app.Ports(), m_app.Waiter(), host);
            // A read is one step: undo gives back the table and image of before.
            m_view->RecordChange(tr("Read"), [&] {
                {
                    // While the transfer pumps events, the frame refuses whatever
                    // would take the view, its document or the port away.
                    const CFlagScope transferring(m_state.m_bTransferring);
                    transfer.Run(m_state.m_strPort, write, *image);
                }
                if (transfer.Result().outcome == radio::TransferOutcome::Completed) {
                    // The radio's product is now the remembered one.
                    m_app.freshDocument = false;
                    m_view->ImageToGrid();
                    // What came from the radio is in no file yet.
                    m_view->SetModifiedFlag(true);
                    // What the product cannot hold is pointed out, not changed.
                    m_view->ReviewImage();
                    status = radio::FillMessageArgs(kReadComplete.In(lang),
                                                    {std::to_string(transfer.Result().pairsDone)});
                }
            });
        }
    }
    m_pProcessDlg->DestroyWindow();
    if (!report.empty()) {
        m_app.ShowMessage(nullptr, report, m_app.language.displayName,
                          failed ? radio::MessageIcon::Exclamation
                                 : radio::MessageIcon::Information);
    }
    if (!status.empty()) {
        m_app.ShowStatus(status);
    }
}

void CViewLink::OnWriteSeveral() {
    m_view->CommitCellEditor();
    if (m_view->DocumentImage() == nullptr || m_pProcessDlg->IsWindow() ||
        m_state.m_bTransferring) {
        return;
    }
    const CWriteSafeguards safeguards = CComSetupDlg::StoredSafeguards(m_app);
    if (!SafeguardsUsable(safeguards)) {
        return;
    }
    // Every radio of the row gets the grid as it is now.
    m_view->GridToImage();
    const radio::Image image = *m_view->DocumentImage();
    if (!WriteAnyway(image)) {
        return;
    }
    const radio::WriteOptions options = safeguards.Options();
    CWriteSeveralDlg dialog(
        m_app, safeguards,
        [this, &image, &options](radio::ITransferHost& host) {
            radio::RadioWriter writer(m_view->Variant(), m_app.Ports(), m_app.Waiter(), host);
            const CFlagScope transferring(m_state.m_bTransferring);
            return writer.Write(m_state.m_strPort, image, options);
        },
        m_view->Window());
    dialog.DoModal();
}

void CViewLink::OnComSetup() {
    m_comSetupDlg->DoModal();
}
