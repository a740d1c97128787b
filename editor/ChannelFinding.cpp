// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and seeing in the channel table: Find, Find Next and Previous, Go
// To Channel, and the marks of a comparison with another file.
#include "editor/ChannelView.h"

#include "editor/ImageReview.h"
#include "shell/services/AppContext.h"

#include <QInputDialog>

void CChannelView::Find() {
    bool ok = false;
    // The dialog proposes the last search text.
    const QString text =
        QInputDialog::getText(this, tr("Find"), tr("Frequency or part of a name:"),
                              QLineEdit::Normal, QString::fromStdString(m_findText), &ok);
    // Cancel or a blank entry keeps the previous search text.
    if (!ok || text.trimmed().isEmpty()) {
        return;
    }
    m_findText = text.trimmed().toStdString();
    FindAgain(false);
}

// Without a search text this opens Find. Find only calls back with a non-empty text, so the two do
// not loop.
void CChannelView::FindAgain(bool backwards) {
    if (m_findText.empty()) {
        Find();
        return;
    }
    // The cell being typed is committed first so the search sees it; a refusal ends the search.
    if (!CommitCellEditor()) {
        return;
    }
    // Among the channels shown.
    const radio::ShownTable shown(*m_grid, m_shown);
    // The search starts at the current cell and counts rows among the shown channels. The shown
    // row found is turned back into a grid row.
    const std::optional<radio::CellPosition> found = radio::FindCell(
        m_shown.Narrowed(m_variant), shown, m_findText, {shown.Row(), m_grid->Col()}, backwards);
    if (!found) {
        ShowRefusal(tr("\"%1\" was not found.").arg(QString::fromStdString(m_findText)));
        return;
    }
    const int row = m_shown.GridRow(found->row);
    m_grid->SetRow(row);
    m_grid->SetCol(found->col);
    // The grid counts rows and columns from 1, the model from 0.
    m_grid->scrollTo(m_grid->model()->index(row - 1, found->col - 1));
}

void CChannelView::GoToChannel() {
    // The first number is 0 when the variant has a first-row label, the "Pr" channel, and 1
    // otherwise. The current row's channel is proposed.
    const int first = m_variant.firstRowLabel.empty() ? 1 : 0;
    const int last = m_variant.NumberedChannels();
    bool ok = false;
    const int channel = QInputDialog::getInt(
        this, tr("Go To Channel"), tr("Channel (%1 to %2):").arg(first).arg(last),
        m_variant.ChannelOfRow(m_grid->Row()), first, last, 1, &ok);
    // The edit is committed only after the dialog, so a cancelled dialog leaves the typing open.
    if (!ok || !CommitCellEditor()) {
        return;
    }
    const std::optional<int> row = m_variant.RowOfChannel(channel);
    if (!row) {
        return;
    }
    // A hidden channel is shown while it is the current one.
    UpdateShownRows(*row);
    // UpdateShownRows has already made this row shown, even if it is empty.
    m_grid->SetRow(*row);
    m_grid->SetCol(1);
    m_grid->scrollTo(m_grid->model()->index(*row - 1, 0));
}

void CChannelView::SetHideEmpty(bool hide) {
    m_bHideEmpty = hide;
    UpdateShownRows();
    // After rows are hidden or shown, the current row is scrolled back into view.
    m_grid->scrollTo(m_grid->model()->index(m_grid->Row() - 1, 0));
}

void CChannelView::UpdateShownRows(int keep) {
    if (!m_bHideEmpty) {
        // When all rows already show, this returns at once; otherwise every row is shown.
        if (m_shown.Visible() == m_variant.channelRows) {
            return;
        }
        m_shown = radio::ShownRows::All(m_variant.channelRows);
    } else {
        // The in-use rows are kept, plus the current row and `keep`.
        m_shown = radio::ShownRows::InUse(m_variant, *m_grid, {m_grid->Row(), keep});
    }
    for (int r = 1; r <= m_variant.channelRows; ++r) {
        const bool hidden = !m_shown.IsShown(r);
        // Only rows whose hidden state changes are touched.
        if (m_grid->isRowHidden(r - 1) != hidden) {
            m_grid->setRowHidden(r - 1, hidden);
        }
    }
}

void CChannelView::CompareWith(const radio::Image& other, const std::string& fileName) {
    if (m_pDocument == nullptr) {
        return;
    }
    // The document as the window shows it, untouched.
    radio::Image shown = m_pDocument->GetImage();
    radio::GridToImage(m_variant, *m_grid, shown);
    const radio::Language lang = m_app.language.textLanguage;
    const radio::ImageDiff diff = radio::DiffImages(m_variant, shown, other, lang);
    // Marks from an earlier comparison are cleared first. Each new mark carries the other file's
    // text, e.g. In b.dat: "145.500".
    m_grid->ClearCellMarks();
    for (const radio::CellDifference& cell : diff.cells) {
        m_grid->MarkCell(cell.row, cell.col,
                         tr("In %1: \"%2\"")
                             .arg(QString::fromStdString(fileName), QString::fromStdString(cell.b))
                             .toStdString());
    }
    QWidget* owner = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
    // Equal tables and settings get one sentence; otherwise the diff's summary is shown.
    const std::string text = diff.Equal() ? tr("The table and the settings are the same as in %1.")
                                                .arg(QString::fromStdString(fileName))
                                                .toStdString()
                                          : diff.Summary(lang);
    m_app.ShowMessage(owner, text, m_app.language.displayName, radio::MessageIcon::Information);
}

void CChannelView::ClearMarks() {
    // The flagged options are cleared together with the cell marks.
    m_grid->ClearCellMarks();
    m_flaggedOptions.clear();
}
