// SPDX-License-Identifier: GPL-3.0-or-later
// The channel table's editing commands of the view: channels as rows and
// many cells at once. Each is one undoable step and goes through the same
// rules as typing and pasting.
#include "editor/ChannelView.h"

#include "editor/ChannelEditDialogs.h"
#include "editor/GridFill.h"
#include "image/ToneCode.h"
#include "shell/services/AppContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidgetSelectionRange>

void CChannelView::ShowRefusal(const QString& text) {
    QWidget* owner = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
    m_app.ShowMessage(owner, text.toStdString(), m_app.language.displayName,
                      radio::MessageIcon::Exclamation);
}

CMSFlexGrid::Block CChannelView::ShownSelection() const {
    CMSFlexGrid::Block block = m_grid->Selection();
    block.top = m_shown.PositionAtOrAfter(block.top);
    block.bottom = m_shown.PositionAtOrBefore(block.bottom);
    return block;
}

bool CChannelView::SelectedChannels(int& top, int& bottom) {
    // What is being typed goes in first; a refusal is all that happens.
    if (!CommitCellEditor()) {
        return false;
    }
    const CMSFlexGrid::Block block = ShownSelection();
    top = std::max(block.top, radio::FirstChannelRow(m_variant));
    bottom = std::min(block.bottom, m_shown.Count());
    if (top > bottom) {
        ShowRefusal(tr("The \"%1\" row is no numbered channel: select channels to do this.")
                        .arg(QString::fromStdString(std::string(m_variant.firstRowLabel))));
        return false;
    }
    return true;
}

void CChannelView::SelectRows(int top, int bottom) {
    m_grid->clearSelection();
    m_grid->setRangeSelected(
        QTableWidgetSelectionRange(top - 1, 0, bottom - 1, m_grid->columnCount() - 1), true);
}

void CChannelView::ApplyRowPlan(const QString& name, const radio::RowPlan& plan, int top,
                                int bottom) {
    switch (plan.refusal) {
    case radio::RowRefusal::None:
        break;
    case radio::RowRefusal::NotAChannel:
        return;
    case radio::RowRefusal::AtTheEdge:
        return; // nothing to move: the block is already there
    case radio::RowRefusal::LastInUse:
        ShowRefusal(tr("Channel %1, the last one, is in use: an inserted channel would push it "
                       "off the end. Delete or move it first.")
                        .arg(QString::fromStdString(ChannelLabel(m_variant.channelRows))));
        return;
    }
    if (plan.arrangement.Empty() || m_pDocument == nullptr) {
        return;
    }
    HideCellEditors();
    // The rows to select, as they are shown before the change.
    top = m_shown.GridRow(top);
    bottom = m_shown.GridRow(bottom);
    RecordChange(name, [&] {
        // Everything of a channel moves with it, also what the grid does not
        // show: the move is made in the image.
        GridToImage();
        radio::ArrangeChannels(m_variant, m_pDocument->GetImage(),
                               m_shown.ToGrid(plan).arrangement);
        ImageToGrid();
        // The marks were on the old places.
        m_grid->ClearCellMarks();
        m_pDocument->SetModifiedFlag(true);
    });
    SelectRows(top, bottom);
}

void CChannelView::InsertChannel() {
    int top = 0;
    int bottom = 0;
    if (!SelectedChannels(top, bottom)) {
        return;
    }
    // An inserted channel is empty, so it is planned on all rows: the rows
    // shown are all in use and none could take it. It stays in view.
    const int row = m_shown.GridRow(top);
    m_shown = radio::ShownRows::All(m_variant.channelRows);
    ApplyRowPlan(tr("Insert Channel"), radio::PlanInsertChannel(m_variant, *m_grid, row), row, row);
    if (m_bHideEmpty) {
        m_grid->SetRow(row);
    }
    UpdateShownRows(row);
}

void CChannelView::DeleteChannels() {
    int top = 0;
    int bottom = 0;
    if (!SelectedChannels(top, bottom)) {
        return;
    }
    ApplyRowPlan(tr("Delete Channels"),
                 radio::PlanDeleteChannels(m_shown.Narrowed(m_variant), top, bottom), top, bottom);
}

void CChannelView::MoveChannels(int delta) {
    int top = 0;
    int bottom = 0;
    if (!SelectedChannels(top, bottom)) {
        return;
    }
    ApplyRowPlan(delta < 0 ? tr("Move Up") : tr("Move Down"),
                 radio::PlanMoveChannels(m_shown.Narrowed(m_variant), top, bottom, delta),
                 radio::MovedTop(top, delta), radio::MovedTop(bottom, delta));
}

void CChannelView::SortChannels() {
    int top = 0;
    int bottom = 0;
    if (!SelectedChannels(top, bottom)) {
        return;
    }
    // One row selected: the whole table.
    if (top == bottom) {
        top = radio::FirstChannelRow(m_variant);
        bottom = m_shown.Count();
    }
    CSortChannelsDlg dialog(radio::SortKeys(m_variant), this);
    if (dialog.DoModal() != QDialog::Accepted) {
        return;
    }
    const radio::ShownTable shown(*m_grid, m_shown);
    ApplyRowPlan(tr("Sort Channels"),
                 radio::PlanSortChannels(m_shown.Narrowed(m_variant), shown, top, bottom,
                                         dialog.Key(), dialog.Descending(), m_toneNames),
                 top, bottom);
}

void CChannelView::FillDown() {
    if (!CommitCellEditor()) {
        return;
    }
    const CMSFlexGrid::Block block = ShownSelection();
    if (block.bottom <= block.top) {
        return;
    }
    const bool rows = m_grid->WholeRowsSelected();
    HideCellEditors();
    const radio::ShownTable shown(*m_grid, m_shown);
    radio::FillPlan fill = radio::PlanFillDown(
        m_shown.Narrowed(m_variant), GetBandLimits(), m_app.language.textLanguage, shown, block.top,
        rows ? 1 : block.left, block.bottom, rows ? m_grid->Cols() - 1 : block.right);
    fill.plan = m_shown.ToGrid(fill.plan);
    RecordChange(tr("Fill Down"), [&] { WritePlannedRows(fill.plan); });
    ShowPasteRefusals(fill.plan, fill.cells);
}

void CChannelView::FillSeries() {
    if (!CommitCellEditor()) {
        return;
    }
    // Consecutive channels as shown.
    const radio::ShownTable shown(*m_grid, m_shown);
    const int row = shown.Row();
    CFillSeriesDlg dialog(shown.TextMatrix(row, 1), m_shown.Count() - row + 1, this);
    if (dialog.DoModal() != QDialog::Accepted) {
        return;
    }
    const std::optional<std::vector<std::string>> series =
        radio::FrequencySeries(dialog.Start(), dialog.StepKHz(), dialog.Count());
    if (!series) {
        ShowRefusal(tr("The start frequency and the step must be numbers, and every frequency of "
                       "the series below 1000 MHz."));
        return;
    }
    HideCellEditors();
    radio::FillPlan fill = radio::PlanFillSeries(m_shown.Narrowed(m_variant), GetBandLimits(),
                                                 m_app.language.textLanguage, shown, row, *series);
    fill.plan = m_shown.ToGrid(fill.plan);
    RecordChange(tr("Fill Series"), [&] { WritePlannedRows(fill.plan); });
    ShowPasteRefusals(fill.plan, fill.cells);
}

void CChannelView::FillSelection() {
    const CMSFlexGrid::Block block = ShownSelection();
    QWidget* editor = EditorForColumn();
    if (block.top == block.bottom || block.left != block.right || editor == nullptr ||
        editor->isHidden()) {
        HandleEnterKey();
        return;
    }
    std::string text;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = edit->text().toStdString();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        text = list->currentText().toStdString();
    }
    // The text goes into every cell as if typed there, the current one too.
    HideCellEditors();
    const radio::ShownTable shown(*m_grid, m_shown);
    radio::FillPlan fill = radio::PlanFillCells(m_shown.Narrowed(m_variant), GetBandLimits(),
                                                m_app.language.textLanguage, shown, block.top,
                                                block.bottom, block.left, text);
    fill.plan = m_shown.ToGrid(fill.plan);
    RecordChange(tr("Fill Cells"), [&] { WritePlannedRows(fill.plan); });
    ShowPasteRefusals(fill.plan, fill.cells);
}
