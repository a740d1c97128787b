// SPDX-License-Identifier: GPL-3.0-or-later
// The image check of the channel view: one notice for everything the
// product cannot hold, and marks on the cells concerned.
#include "ChannelView.h"

#include "AppContext.h"
#include "ProductSelection.h"

#include <algorithm>
#include <string>

namespace {

constexpr radio::TextPair kFindings{
    "This data holds what the radio's product cannot take. Nothing was changed; the cells "
    "concerned are marked in the channel table until they are edited.",
    "该数据中有本产品不能接受的内容。数据未作任何修改；有问题的单元格已在信道表中标出，修改后标记消"
    "失。"};
constexpr radio::TextPair kNoProduct{
    "The data names no product of %1. Choose the radio's type and band in Product Information.",
    "该数据未指定 %1 的任何产品。请在“类型设置”中选择电台的类型和频段。"};
constexpr radio::TextPair kOtherProgrammer{"It looks like data of %1: open it there.",
                                           "它看来是 %1 的数据，请用该程序打开。"};
constexpr radio::TextPair kBand{"Band: %1", "频段：%1"};

} // namespace

// Runs the check, replaces the grid's cell marks with its findings and shows at most one message
// box. With ReviewNotice::Always the box appears whenever something is found or no product is
// named; with any other notice it appears only when a finding is new. The report is returned
// either way. Without a document it only clears the marks and returns an empty report.
radio::ImageCheckReport CChannelView::ReviewImage(ReviewNotice notice) {
    if (m_pDocument == nullptr) {
        m_grid->ClearCellMarks();
        return {};
    }
    const radio::Language lang = m_app.language.textLanguage;
    const radio::ProductBand band = Product();
    const radio::Image& image = m_pDocument->GetImage();
    radio::ImageCheckReport report = radio::CheckImage(m_variant, image, band, lang);

    // What was not marked before counts as new; marks of what is fine now go.
    bool anyNew = false;
    // A cell counts as new when the grid had no mark on it before this check.
    for (const radio::CellFinding& cell : report.cells) {
        anyNew = anyNew || m_grid->CellMark(cell.row, cell.col).empty();
    }
    std::vector<int> options;
    // An option counts as new when the previous check did not flag it; the list is then replaced,
    // so an option that stays flagged is not new next time.
    for (const radio::OptionFinding& option : report.options) {
        options.push_back(option.option);
        anyNew = anyNew || std::find(m_flaggedOptions.begin(), m_flaggedOptions.end(),
                                     option.option) == m_flaggedOptions.end();
    }
    m_flaggedOptions = options;
    // Clearing before marking drops the marks of cells that are fine now.
    m_grid->ClearCellMarks();
    for (const radio::CellFinding& cell : report.cells) {
        m_grid->MarkCell(cell.row, cell.col, cell.reason);
    }
    const radio::CProductCatalogue catalogue(m_app.profile, m_app.language.languageSection);
    const bool noProduct =
        !radio::NamesCatalogueProduct(catalogue, image, m_variant.typeOffset, m_variant.bandOffset);
    // Under any notice but Always, a missing product alone shows no box: only new findings do.
    const bool tell = notice == ReviewNotice::Always ? !report.Clean() || noProduct : anyNew;
    if (!tell) {
        return report;
    }

    std::string text;
    if (!report.Clean()) {
        text = kFindings.In(lang);
    }
    if (noProduct) {
        // Without a product every frequency is outside its (empty) band:
        // say why, and where the file may belong.
        if (!text.empty()) {
            text += "\n\n";
        }
        text += radio::FillMessageArgs(kNoProduct.In(lang), {std::string(m_variant.programName)});
        const std::string other =
            radio::OtherProgrammerOfImage(image, m_variant, m_app.language.programDirectory);
        if (!other.empty()) {
            text += " " + radio::FillMessageArgs(kOtherProgrammer.In(lang), {other});
        }
    } else if (!band.text.empty()) {
        text += "\n" + radio::FillMessageArgs(kBand.In(lang), {band.text});
    }
    const std::vector<std::string> lines = report.FirstLines(lang);
    if (!lines.empty()) {
        text += "\n";
    }
    // The marks show what the box leaves out.
    for (const std::string& line : lines) {
        text += "\n" + line;
    }
    // With no main window, the box belongs to this view's own top-level window.
    QWidget* owner = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
    m_app.ShowMessage(owner, text, m_app.language.displayName, radio::MessageIcon::Exclamation);
    return report;
}
