// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's printing: the report to the printer, the preview and a PDF.
#include "shell/frame/MainFrame.h"
#include "shell/services/QtText.h"

#include "editor/ChannelView.h"
#include "editor/ReportPainter.h"
#include "image/AtomicFile.h"
#include "shell/core/Strings.h"
#include "shell/frame/Document.h"
#include "shell/services/AppContext.h"
#include "shell/services/FileDialogs.h"
#include "shell/services/MessageBoxes.h"
#include "shell/services/Pictures.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>

#include <filesystem>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// %1 is the path the PDF was written to.
constexpr radio::TextPair kExported{"Report exported to %1", "报表已导出到 %1"};

} // namespace

// Returns null when there is no view or no document; every printing command treats null as nothing
// to do.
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

// The printer is made on first use and then kept, so choices made in page setup, the print dialog
// and the preview carry over to later commands, and Export PDF uses its page size.
QPrinter& CMainFrame::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

void CMainFrame::PrintReport(QPrinter& printer) {
    const std::unique_ptr<radio::CChannelReport> report = Report();
    // With no report this does nothing and shows nothing. The error appears only when a report
    // exists and painting it fails.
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
    // The report is built once here to bound the page range at 1 to its page count. PrintReport
    // then builds its own report.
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
    // A fresh printer for the default device, not the kept one, so page setup choices do not apply
    // to direct printing.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PrintReport(printer);
}

void CMainFrame::OnFilePrintPreview() {
    if (!Report()) {
        return;
    }
    QPrintPreviewDialog preview(&Printer(), this);
    // The preview asks for pages again whenever its settings change, and each request builds a new
    // report.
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
    CProgrammerDoc* document = ActiveDocument();
    std::unique_ptr<radio::CChannelReport> report = Report();
    if (!report) {
        return;
    }
    // The document is non-null here, because Report returned a report. The proposed name is the
    // title with its extension replaced, for example "radio.dat" becomes "radio.pdf".
    const std::string proposed =
        std::filesystem::path(document->GetTitle()).replace_extension(".pdf").string();
    const std::optional<std::string> path = m_app.FileDialogs().AskPdfFileName(this, proposed);
    if (!path) {
        return;
    }
    const QByteArray pdf = radio::ReportPdf(*report, Printer().pageLayout().pageSize(),
                                            QString::fromStdString(document->GetTitle()));
    // An empty PDF, or a failed write that fills the error text, both end in the save error below.
    // On success the status bar shows the path for 10 seconds.
    std::string error = pdf.isEmpty() ? "the report could not be drawn" : "";
    if (error.empty() &&
        radio::WriteFileAtomically(
            *path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
            error)) {
        statusBar()->showMessage(radio::FromUtf8(radio::FillMessageArgs(
                                     kExported.In(m_app.language.textLanguage), {*path})),
                                 10000);
        return;
    }
    ShowFileError(true, error);
}
