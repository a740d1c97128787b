// SPDX-License-Identifier: GPL-3.0-or-later
// The channel view's clipboard: Ctrl+C, Ctrl+V and Delete on the grid's
// selection, with the rules of GridClipboard and their one message each.
#include "editor/ChannelView.h"

#include "shell/services/AppContext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

// Column 0 with its leading blanks removed, e.g. "  7" gives "7"; a label of only blanks yields an
// empty string, because find_first_not_of returns npos and erase then removes everything.
std::string CChannelView::ChannelLabel(int row) const {
    std::string label = m_grid->TextMatrix(row, 0);
    label.erase(0, label.find_first_not_of(' '));
    return label;
}

void CChannelView::CopySelection() {
    // What the grid shows: an edit still being typed is not part of it.
    // The rows shown: hidden empty channels between them stay out.
    const CMSFlexGrid::Block block = ShownSelection();
    // The block's rows are positions among the shown channels, and ShownTable maps each one to its
    // grid row.
    const radio::ShownTable shown(*m_grid, m_shown);
    const radio::TabRows cells =
        radio::CopyCells(shown, block.top, block.left, block.bottom, block.right);
    // FormatTabText turns the copied rows into the tab-separated text that ParseTabText reads back
    // on paste.
    QGuiApplication::clipboard()->setText(QString::fromStdString(radio::FormatTabText(cells)));
}

void CChannelView::PasteClipboard() {
    // Paste runs inside RecordChange, which files it under the name "Paste".
    RecordChange(tr("Paste"), [this] { Paste(); });
}

// The clipboard is parsed before the editor commits, so the cells to paste do not depend on what
// the commit does to the grid.
void CChannelView::Paste() {
    const radio::TabRows cells =
        radio::ParseTabText(QGuiApplication::clipboard()->text().toStdString());
    // What was typed into the current cell goes in first; when it is
    // refused, its message is all that happens.
    if (!CommitCellEditor()) {
        return;
    }
    // The editor would show the cell's old text over the pasted one.
    HideCellEditors();
    // Row after row of the channels shown.
    const CMSFlexGrid::Block block = ShownSelection();
    const radio::ShownTable shown(*m_grid, m_shown);
    // With whole rows selected the paste starts at column 0, otherwise at the block's left column;
    // the plan is made over shown positions with the narrowed variant, and m_shown.ToGrid maps its
    // rows to grid rows before writing.
    const radio::PastePlan plan = m_shown.ToGrid(
        radio::PlanPaste(m_shown.Narrowed(m_variant), GetBandLimits(), m_app.language.textLanguage,
                         shown, block.top, m_grid->WholeRowsSelected() ? 0 : block.left, cells));
    WritePlannedRows(plan);
    // A blocked plan holds no rows, so only the message follows.
    ShowPasteRefusals(plan, cells);
}

// row.texts[c - 1] belongs to grid column c, so texts[0] is the Rx Frequency. Only differing cells
// are written, and the document is marked modified only when at least one cell changed.
bool CChannelView::WritePlannedRows(const radio::PastePlan& plan) {
    bool changed = false;
    for (const radio::PastePlan::RowTexts& row : plan.rows) {
        for (int c = 1; c < m_grid->Cols(); ++c) {
            const std::string& text = row.texts[static_cast<std::size_t>(c - 1)];
            if (m_grid->TextMatrix(row.row, c) != text) {
                m_grid->SetTextMatrix(row.row, c, text);
                changed = true;
            }
        }
    }
    if (changed && m_pDocument != nullptr) {
        m_pDocument->SetModifiedFlag(true);
    }
    return changed;
}

// The message measures the clipboard as its widest row and its row count: rows of 3 and 5 cells
// give width 5.
void CChannelView::ShowPasteRefusals(const radio::PastePlan& plan, const radio::TabRows& cells) {
    std::size_t width = 0;
    for (const auto& row : cells) {
        width = std::max(width, row.size());
    }
    const int height = static_cast<int>(cells.size());
    QString text;
    switch (plan.block) {
    case radio::PasteBlock::None:
        break;
    case radio::PasteBlock::NothingToPaste:
        text = tr("The clipboard holds no cells to paste.");
        break;
    case radio::PasteBlock::FixedRow:
        text = tr("Cells cannot be pasted into the column headings.");
        break;
    case radio::PasteBlock::FixedColumn:
        text =
            tr("With whole channels selected, only whole channels (%1 columns) can be pasted, but "
               "the clipboard holds %2 columns. Click the cell to paste into instead.")
                .arg(m_grid->Cols() - 1)
                .arg(width);
        break;
    case radio::PasteBlock::BeyondLastRow:
        // Counts the shown positions from the first row's position to the last, both ends
        // included: with 20 shown and the first at position 18, 20 - 18 + 1 = 3.
        text = tr("The clipboard holds %1 rows, but from channel %2 down the table has only %3. "
                  "Nothing was pasted.")
                   .arg(height)
                   .arg(QString::fromStdString(ChannelLabel(plan.firstRow)))
                   .arg(m_shown.Count() - m_shown.PositionAtOrAfter(plan.firstRow) + 1);
        break;
    case radio::PasteBlock::BeyondLastColumn:
        // Columns from firstCol to the last one: a grid of 10 columns (column 0 being the labels)
        // with firstCol 7 leaves 10 - 7 = 3.
        text = tr("The clipboard holds %1 columns, but from \"%2\" on the table has only %3. "
                  "Nothing was pasted.")
                   .arg(width)
                   .arg(QString::fromStdString(m_grid->TextMatrix(0, plan.firstCol)))
                   .arg(m_grid->Cols() - plan.firstCol);
        break;
    }
    // A clean paste shows nothing; otherwise each refused cell adds a line naming its channel,
    // column heading, text and reason.
    if (plan.block == radio::PasteBlock::None) {
        if (plan.refusals.empty()) {
            return;
        }
        const QString band = tr("outside the band %1 - %2 MHz")
                                 .arg(m_nBandLower / 100000.0)
                                 .arg(m_nBandUpper / 100000.0);
        text = tr("%1 of %2 rows were pasted. The rows with a refused cell were left as they "
                  "were:")
                   .arg(plan.rows.size())
                   .arg(height);
        for (const radio::PasteRefusal& refusal : plan.refusals) {
            QString reason;
            switch (refusal.reason) {
            case radio::PasteReason::OutOfBand:
                reason = band;
                break;
            case radio::PasteReason::OffStep:
                reason = tr("on neither the 5 kHz nor the 6.25 kHz step");
                break;
            case radio::PasteReason::NotInList:
                reason = tr("not in the column's list");
                break;
            case radio::PasteReason::NameCharacters:
                reason = tr("a channel name holds only A-Z, 0-9, '-' and '_'");
                break;
            case radio::PasteReason::NameTooLong: {
                // The column's own maxChars sets the limit when it is positive; otherwise
                // kNameBytes does.
                const int limit = m_variant.columns[static_cast<std::size_t>(refusal.col)].maxChars;
                reason = tr("longer than %1 characters").arg(limit > 0 ? limit : radio::kNameBytes);
                break;
            }
            case radio::PasteReason::NoChannel:
                reason = tr("the channel has no Rx Frequency");
                break;
            }
            text += QLatin1Char('\n') +
                    tr("Channel %1, %2: \"%3\": %4")
                        .arg(QString::fromStdString(ChannelLabel(refusal.row)),
                             QString::fromStdString(m_grid->TextMatrix(0, refusal.col)),
                             QString::fromStdString(refusal.text), reason);
        }
    }
    m_app.ShowMessage(this, text.toStdString(), m_app.language.displayName,
                      radio::MessageIcon::Exclamation);
}

// Acts only on whole selected channels, and only once a pending edit has been committed; a refused
// edit stops the delete.
void CChannelView::DeleteSelectedRows() {
    if (!m_grid->WholeRowsSelected() || !CommitCellEditor()) {
        return;
    }
    RecordChange(tr("Clear Channels"), [this] { ClearSelectedRows(); });
}

// Only rows with some non-empty text are counted, so empty channels in the selection neither count
// toward the question nor get cleared.
void CChannelView::ClearSelectedRows() {
    const CMSFlexGrid::Block block = ShownSelection();
    std::vector<int> used;
    for (int p = block.top; p <= block.bottom; ++p) {
        const int r = m_shown.GridRow(p);
        const std::vector<std::string> texts = RowTexts(r);
        if (std::any_of(texts.begin(), texts.end(),
                        [](const std::string& t) { return !t.empty(); })) {
            used.push_back(r);
        }
    }
    if (used.empty()) {
        return;
    }
    // One channel goes as emptying its Rx Frequency takes it; several at
    // once are asked about.
    if (used.size() > 1 &&
        m_app.ShowMessage(this,
                          tr("Clear the %1 selected channels (%2 to %3)? Their settings are lost.")
                              .arg(used.size())
                              .arg(QString::fromStdString(ChannelLabel(used.front())),
                                   QString::fromStdString(ChannelLabel(used.back())))
                              .toStdString(),
                          m_app.language.displayName, radio::MessageIcon::Question,
                          radio::MessageButtons::YesNo) != radio::MessageResult::Yes) {
        // Any answer but Yes leaves every channel as it was.
        return;
    }
    // Editors are hidden first so none shows a cleared cell's old text.
    HideCellEditors();
    for (const int r : used) {
        radio::ClearChannel(*m_grid, r);
    }
    if (m_pDocument != nullptr) {
        m_pDocument->SetModifiedFlag(true);
    }
}

// Returns true when the key was handled here; edit is null unless the watched object is a line
// edit.
bool CChannelView::HandleClipboardKey(QObject* watched, QKeyEvent* key) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (key->matches(QKeySequence::Copy)) {
        const CMSFlexGrid::Block block = m_grid->Selection();
        // The edit's own copy runs only for selected text within a one-cell selection; a larger
        // grid selection is copied as cells even from inside an edit.
        const bool oneCell = block.top == block.bottom && block.left == block.right;
        if (edit != nullptr && edit->hasSelectedText() && oneCell) {
            return false; // the edit box copies its selected text
        }
        CopySelection();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        if (edit != nullptr && !m_grid->WholeRowsSelected()) {
            const radio::TabRows cells =
                radio::ParseTabText(QGuiApplication::clipboard()->text().toStdString());
            if (cells.size() == 1 && cells.front().size() == 1) {
                // One value into an edit box is typing: the commit checks it
                // when the cell is left. The line end a spreadsheet adds
                // stays out.
                edit->insert(QString::fromStdString(cells.front().front()));
                // Marking it modified makes the commit treat the pasted value as typed and check
                // it.
                edit->setModified(true);
                return true;
            }
        }
        // Several cells, whole rows selected, or no edit box: the planned paste over the grid.
        PasteClipboard();
        return true;
    }
    // A modified edit keeps Delete for its own text; only an untouched or absent editor lets
    // Delete clear whole channels.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        m_grid->WholeRowsSelected() && (edit == nullptr || !edit->isModified())) {
        DeleteSelectedRows();
        return true;
    }
    // False passes the key on to its normal handling.
    return false;
}
