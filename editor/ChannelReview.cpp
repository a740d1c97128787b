// The image check of the channel view: one notice for everything the
// product cannot hold, and marks on the cells concerned.
#include "ChannelView.h"

#include "AppContext.h"

#include <string>

namespace {

constexpr radio::TextPair kFindings{
    "This data holds what the radio's product cannot take. Nothing was changed; the cells "
    "concerned are marked in the channel table until they are edited.",
    "该数据中有本产品不能接受的内容。数据未作任何修改；有问题的单元格已在信道表中标出，修改后标记消"
    "失。"};
constexpr radio::TextPair kBand{"Band: %1", "频段：%1"};

} // namespace

radio::ImageCheckReport CChannelView::ReviewImage() {
    m_grid->ClearCellMarks();
    if (m_pDocument == nullptr) {
        return {};
    }
    const radio::Language lang = m_app.language.textLanguage;
    const radio::ProductBand band = Product();
    radio::ImageCheckReport report =
        radio::CheckImage(m_variant, m_pDocument->GetImage(), band, lang);
    if (report.Clean()) {
        return report;
    }
    for (const radio::CellFinding& cell : report.cells) {
        m_grid->MarkCell(cell.row, cell.col, cell.reason);
    }
    std::string notice(kFindings.In(lang));
    if (!band.text.empty()) {
        notice += "\n" + radio::FillMessageArgs(kBand.In(lang), {band.text});
    }
    notice += "\n";
    // The marks show what the box leaves out.
    for (const std::string& line : report.FirstLines(lang)) {
        notice += "\n" + line;
    }
    QWidget* owner = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
    m_app.ShowMessage(owner, notice, m_app.language.displayName, radio::MessageIcon::Exclamation);
    return report;
}
