// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/MSFlexGrid.h"
#include "shell/services/ControlId.h"
#include "shell/services/HelpRouter.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace {

// Where a cell keeps the reason of its mark.
constexpr int kMarkRole = Qt::UserRole + 1;

} // namespace

// Current-cell changes of every origin (mouse, keys, the program) pass here,
// which lets the grid announce the leave before the change and the enter
// after it.
class CMSFlexGrid::CSelectionModel : public QItemSelectionModel {
public:
    // The grid is both the parent of this model and the object whose signals it emits.
    CSelectionModel(QAbstractItemModel* model, CMSFlexGrid* grid)
        : QItemSelectionModel(model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        // Silent changes, a move to the cell that is already current, and an invalid index all
        // pass through without any signals.
        if (m_grid->m_bSilent || index == currentIndex() || !index.isValid()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        // LeaveCell is emitted while the old cell is still current, so handlers that read Row and
        // Col see the cell being left. EnterCell follows, once the new cell is current.
        emit m_grid->LeaveCell();
        QItemSelectionModel::setCurrentIndex(index, command);
        emit m_grid->EnterCell();
    }

private:
    CMSFlexGrid* m_grid;
};

// The table starts as 1 by 1. In grid numbering, row 0 and column 0 are the headers, so table cell
// (r-1, c-1) is grid cell (r, c).
CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableWidget(1, 1, parent) {
    setProperty(radio::kControlId, 1000);
    // F1 on the grid or a cell editor in it opens that control's topic.
    radio::AnswerF1PerControl(*this);
    // Qt does not delete a replaced selection model, so the old one is deleted here, after the new
    // model is in place.
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new CSelectionModel(model(), this));
    delete old;

    // The view never opens an editor of its own on any trigger.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(false);
    // A click on a row label selects the row (for copy and delete).
    verticalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    // Column 0, the row labels, starts as wide as a default data column.
    verticalHeader()->setFixedWidth(kDefaultColWidth);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setCornerButtonEnabled(false);
    // The corner is the fixed cell of row 0, column 0: it shows its text.
    for (QAbstractButton* corner : findChildren<QAbstractButton*>()) {
        if (corner->parent() == this) {
            corner->installEventFilter(this);
        }
    }
    // Every selection change recomputes the highlight colours, whether it comes from the mouse,
    // the keys or the program.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMSFlexGrid::UpdateHighlight);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    // The first data cell becomes current without LeaveCell and EnterCell.
    SetCurrentSilently(1, 1);
}

CMSFlexGrid::~CMSFlexGrid() = default;

std::string CMSFlexGrid::Text() const {
    return TextMatrix(Row(), Col());
}

// Only called for header cells other than the corner. Row 0 maps to the column headers, shifted by
// one; any other row maps to the row headers.
QTableWidgetItem* CMSFlexGrid::HeaderItem(int row, int col) const {
    if (row == 0 && col >= 1) {
        return horizontalHeaderItem(col - 1);
    }
    return verticalHeaderItem(row - 1);
}

// Out-of-range cells and cells with no item read as empty. The corner comes from m_corner, because
// it is no item.
std::string CMSFlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) {
        return {};
    }
    if (row == 0 && col == 0) {
        return m_corner;
    }
    const QTableWidgetItem* cell =
        row == 0 || col == 0 ? HeaderItem(row, col) : item(row - 1, col - 1);
    return cell != nullptr ? cell->text().toStdString() : std::string();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) {
        return;
    }
    const QString value = QString::fromStdString(text);
    // The corner has no item, so its text is kept in m_corner and the grid is repainted for
    // eventFilter to draw it.
    if (row == 0 && col == 0) {
        m_corner = text;
        viewport()->update();
        update();
        return;
    }
    // Header items are created on first write and given the fixed look, including the fixed fore
    // colour if one is set.
    if (row == 0 || col == 0) {
        QTableWidgetItem* header = HeaderItem(row, col);
        if (header == nullptr) {
            header = new QTableWidgetItem;
            ApplyFixedLook(header);
            if (row == 0) {
                setHorizontalHeaderItem(col - 1, header);
            } else {
                setVerticalHeaderItem(row - 1, header);
            }
        }
        header->setText(value);
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col - 1);
    if (cell == nullptr) {
        // No item is created just to hold empty text.
        if (value.isEmpty()) {
            return;
        }
        cell = new QTableWidgetItem;
        const std::size_t index = static_cast<std::size_t>(col - 1);
        if (index < m_alignments.size()) {
            cell->setTextAlignment(m_alignments[index]);
        }
        setItem(row - 1, col - 1, cell);
    }
    // Only a change of text removes a mark. Writing the same text again keeps the mark and its
    // tooltip.
    if (cell->text() != value) {
        Unmark(cell);
    }
    cell->setText(value);
}

void CMSFlexGrid::ApplyFixedLook(QTableWidgetItem* item) const {
    item->setTextAlignment(Qt::AlignCenter);
    if (m_foreColorFixed.isValid()) {
        item->setForeground(m_foreColorFixed);
    }
}

// `rows` counts the heading row. For example, SetRows(129) gives 128 table rows, and at least one
// table row always remains. The resize is silent, so losing the current row emits no Leave or
// Enter; a lost current cell is then reset to (1, 1).
void CMSFlexGrid::SetRows(int rows) {
    m_bSilent = true;
    setRowCount(std::max(rows - 1, 1));
    m_bSilent = false;
    if (currentRow() < 0) {
        SetCurrentSilently(1, 1);
    }
}

void CMSFlexGrid::SetCols(int cols) {
    m_bSilent = true;
    setColumnCount(std::max(cols - 1, 1));
    m_bSilent = false;
    // Existing column alignments are kept; new columns start left-aligned and vertically centred.
    m_alignments.resize(static_cast<std::size_t>(columnCount()), Qt::AlignLeft | Qt::AlignVCenter);
    if (currentColumn() < 0) {
        SetCurrentSilently(1, 1);
    }
}

// With no current cell, currentRow is -1, so this returns 0.
int CMSFlexGrid::Row() const {
    return currentRow() + 1;
}

int CMSFlexGrid::Col() const {
    return currentColumn() + 1;
}

// Rows 0 and beyond the last are ignored. The current column is kept, or column 1 is used if there
// is none. The move is not silent, so Leave and Enter are emitted.
void CMSFlexGrid::SetRow(int row) {
    if (row >= 1 && row < Rows()) {
        setCurrentCell(row - 1, std::max(currentColumn(), 0));
    }
}

void CMSFlexGrid::SetCol(int col) {
    if (col >= 1 && col < Cols()) {
        setCurrentCell(std::max(currentRow(), 0), col - 1);
    }
}

void CMSFlexGrid::SetCurrentSilently(int row, int col) {
    m_bSilent = true;
    setCurrentCell(row - 1, col - 1);
    m_bSilent = false;
}

// Recolours the header items that exist now; later ones take the colour in ApplyFixedLook.
void CMSFlexGrid::SetForeColorFixed(const QColor& color) {
    m_foreColorFixed = color;
    for (int c = 1; c < Cols(); ++c) {
        if (QTableWidgetItem* header = HeaderItem(0, c)) {
            header->setForeground(color);
        }
    }
    for (int r = 1; r < Rows(); ++r) {
        if (QTableWidgetItem* header = HeaderItem(r, 0)) {
            header->setForeground(color);
        }
    }
}

// With no selection, the block is the current cell alone.
CMSFlexGrid::Block CMSFlexGrid::Selection() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        return {Row(), Col(), Row(), Col()};
    }
    // The mouse makes one block; should there be more, their hull.
    Block block{Rows(), Cols(), 0, 0};
    for (const QTableWidgetSelectionRange& range : ranges) {
        block.top = std::min(block.top, range.topRow() + 1);
        block.left = std::min(block.left, range.leftColumn() + 1);
        block.bottom = std::max(block.bottom, range.bottomRow() + 1);
        block.right = std::max(block.right, range.rightColumn() + 1);
    }
    return block;
}

bool CMSFlexGrid::WholeRowsSelected() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // True only when every range spans all table columns.
    return !ranges.isEmpty() &&
           std::all_of(ranges.begin(), ranges.end(), [this](const QTableWidgetSelectionRange& r) {
               return r.leftColumn() == 0 && r.rightColumn() == columnCount() - 1;
           });
}

// Switching on restores the style's standard palette. Switching off from on first saves the
// palette in use as the one to show.
void CMSFlexGrid::SetHighLight(bool on) {
    if (on) {
        setPalette(style()->standardPalette());
    } else if (m_bHighLight) {
        m_shownPalette = palette();
    }
    m_bHighLight = on;
    UpdateHighlight();
}

// With highlighting off, a single selected cell takes the base and text colours and so looks
// unselected, while a block keeps the highlight. The palette is set only when it differs, so
// selection changes that keep the look do not reset it.
void CMSFlexGrid::UpdateHighlight() {
    if (m_bHighLight) {
        return;
    }
    const Block block = Selection();
    QPalette pal = m_shownPalette;
    if (block.top == block.bottom && block.left == block.right) {
        pal.setColor(QPalette::Highlight, pal.color(QPalette::Base));
        pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    }
    if (pal != palette()) {
        setPalette(pal);
    }
}

// Column 0 sets the row labels' default alignment. Out-of-range columns are ignored. Existing
// items are updated, and new items take the value from m_alignments.
void CMSFlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
    if (col == 0) {
        verticalHeader()->setDefaultAlignment(alignment);
        return;
    }
    const std::size_t index = static_cast<std::size_t>(col - 1);
    if (index >= m_alignments.size()) {
        return;
    }
    m_alignments[index] = alignment;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* cell = item(r, col - 1)) {
            cell->setTextAlignment(alignment);
        }
    }
}

int CMSFlexGrid::ColWidth(int col) const {
    // Column 0 is the row header, whose width is kept in m_fixedColWidth rather than asked of the
    // table.
    return col == 0 ? m_fixedColWidth : columnWidth(col - 1);
}

void CMSFlexGrid::SetColWidth(int col, int width) {
    if (col == 0) {
        m_fixedColWidth = width;
        verticalHeader()->setFixedWidth(width);
    } else if (col < Cols()) {
        setColumnWidth(col - 1, width);
    }
}

QRect CMSFlexGrid::CellRect() const {
    return visualRect(currentIndex());
}

// Converts grid numbers to model numbers. A header cell maps to an invalid index, which gives an
// empty rectangle.
QRect CMSFlexGrid::CellRectOf(int row, int col) const {
    return visualRect(model()->index(row - 1, col - 1));
}

void CMSFlexGrid::MarkCell(int row, int col, const std::string& reason) {
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols()) {
        return;
    }
    QTableWidgetItem* cell = item(row - 1, col - 1);
    // An item is created even for an empty cell, so the mark can show there too.
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        const std::size_t index = static_cast<std::size_t>(col - 1);
        if (index < m_alignments.size()) {
            cell->setTextAlignment(m_alignments[index]);
        }
        setItem(row - 1, col - 1, cell);
    }
    const QString text = QString::fromStdString(reason);
    cell->setData(kMarkRole, text);
    // The reason is kept under kMarkRole and also shown as the tooltip, over a tinted background.
    cell->setBackground(QColor(255, 214, 196));
    cell->setToolTip(text);
}

std::string CMSFlexGrid::CellMark(int row, int col) const {
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols()) {
        return {};
    }
    const QTableWidgetItem* cell = item(row - 1, col - 1);
    // An unmarked or missing cell gives an empty string.
    return cell != nullptr ? cell->data(kMarkRole).toString().toStdString() : std::string();
}

void CMSFlexGrid::ClearCellMarks() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            Unmark(item(r, c));
        }
    }
}

void CMSFlexGrid::Unmark(QTableWidgetItem* cell) {
    // Cells without a mark are left untouched. For marked cells, the whole background role is
    // cleared, not only the tint.
    if (cell == nullptr || !cell->data(kMarkRole).isValid()) {
        return;
    }
    cell->setData(kMarkRole, QVariant());
    cell->setData(Qt::BackgroundRole, QVariant());
    cell->setToolTip(QString());
}

void CMSFlexGrid::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so the current cell has already moved when MouseDown is
    // emitted.
    QTableWidget::mousePressEvent(event);
    emit MouseDown();
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // Paints the corner like a header section with the text of cell (0, 0).
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    if (corner != nullptr && event->type() == QEvent::Paint) {
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = QString::fromStdString(m_corner);
        option.textAlignment = Qt::AlignCenter;
        if (m_foreColorFixed.isValid()) {
            option.palette.setColor(QPalette::ButtonText, m_foreColorFixed);
        }
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        // Returning true skips the button's own painting, so only this header look is drawn. Other
        // events go to the table.
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
