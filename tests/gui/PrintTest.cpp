// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the window: the report as a PDF, its preview, and printing
// without a printer.
#include "GuiTestSupport.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStatusBar>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using radio::Model;

// Runs pdftotext with its layout kept and its output on stdout ("-"), and reads the pipe to the
// end. If the pipe cannot be opened, the text is empty and the test's find checks fail instead of
// crashing.
std::string PdfText(const std::string& pdf) {
    std::string text;
    FILE* pipe = popen(("pdftotext -layout \"" + pdf + "\" -").c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char buffer[4096];
    std::size_t n = 0;
    // Reads in 4096-byte chunks until fread returns 0, at end of output or on an error.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, n);
    }
    // pclose waits for pdftotext to exit before the text is used.
    pclose(pipe);
    return text;
}

using PrintTest = ProgrammerTest;

TEST_F(PrintTest, ExportPdfPrintsTheGridAsItIsNowWithTheProfilesOwner) {
    std::string profile = TestProfile("English");
    // 10 is the length of "[English]\n", so the owner line is inserted as the first key of that
    // section.
    profile.insert(profile.find("[English]\n") + 10, "Copyrights Owner=Test Shop\n");
    ASSERT_TRUE(StartWithProfile(Model::WrenV3, profile));
    ClickCell(3, 1);
    TypeIntoEditor("150.125");
    PressKey(Qt::Key_Return);
    // The file dialog of the export is answered with this path instead of being shown.
    m_nextFile = Path("report.pdf");
    Frame()->OnCommand(cmd::kFileExportPdf);
    EXPECT_TRUE(m_messages.empty());
    const std::string text = PdfText(Path("report.pdf"));
    EXPECT_NE(text.find("Channel 2:"), std::string::npos) << text;
    EXPECT_NE(text.find("150.12500"), std::string::npos);
    EXPECT_NE(text.find("Test Shop"), std::string::npos);
    // The report is expected to run to two pages.
    EXPECT_NE(text.find("Page 2 of 2"), std::string::npos);
    // Printing saves nothing: the edit is still unsaved.
    EXPECT_TRUE(Document()->IsModified());
    // The status line says what happened, not just where.
    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QString::fromStdString("Report exported to " + Path("report.pdf")));
}

TEST_F(PrintTest, ExportPdfStatusLineIsInTheInterfacesLanguage) {
    ASSERT_TRUE(Start(Model::Lark, "Chinese"));
    m_nextFile = Path("report.pdf");
    Frame()->OnCommand(cmd::kFileExportPdf);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QStringLiteral("报表已导出到 ") + QString::fromStdString(Path("report.pdf")));
}

// A nullopt answer acts as a cancelled file dialog: nothing is written and no message appears. A
// path inside a folder that does not exist must fail with one message, and the folder must not be
// created.
TEST_F(PrintTest, ExportPdfThatCannotBeWrittenSaysSoAndLeavesNothing) {
    ASSERT_TRUE(Start(Model::Lark));
    m_nextFile = std::nullopt;
    Frame()->OnCommand(cmd::kFileExportPdf);
    EXPECT_TRUE(m_messages.empty());
    m_nextFile = Path("missing/report.pdf");
    Frame()->OnCommand(cmd::kFileExportPdf);
    ASSERT_EQ(m_messages.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // that sentence.
    EXPECT_EQ(m_messages[0].text.rfind("The file could not be saved.", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

TEST_F(PrintTest, PreviewShowsEveryPage) {
    ASSERT_TRUE(Start(Model::Lark));
    for (int row = 1; row <= 8; ++row) {
        ClickCell(row, 1);
        TypeIntoEditor("146.52");
        PressKey(Qt::Key_Return);
    }
    // pages stays 0 if the preview never opens, which makes the final check fail.
    int pages = 0;
    OnNextDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        pages = widget->pageCount();
        preview.reject();
    });
    Frame()->OnCommand(cmd::kFilePrintPreview);
    EXPECT_EQ(pages, 3); // options, channels 1-7, channel 8
}

// On a machine with a default printer, the command would really print, so the test runs only where
// there is none. There the message must point to the PDF export.
TEST_F(PrintTest, PrintDirectWithoutAPrinterSaysSo) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a printer";
    }
    ASSERT_TRUE(Start(Model::Wren, "Chinese"));
    Frame()->OnCommand(cmd::kFilePrintDirect);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].text.find("导出PDF"), std::string::npos);
}

} // namespace
