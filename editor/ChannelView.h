// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The channel view: the window in which the user sees and edits the channel
// table of one document. It owns the grid and one hidden editor per column;
// the editor of the current cell is shown over it, and what the user types
// reaches the grid text through the rules of CellEditRules. The image is
// touched only by ImageToGrid and GridToImage.

#include "editor/CellEditRules.h"
#include "editor/ChannelRows.h"
#include "editor/EditHistory.h"
#include "editor/GridClipboard.h"
#include "editor/ImageReview.h"
#include "editor/MSFlexGrid.h"
#include "editor/ShownRows.h"
#include "image/MemoryImage.h"
#include "image/Variant.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace radio {
class CAppContext;
}

// What the view needs of its document.
class IChannelDocument {
public:
    virtual ~IChannelDocument() = default;
    virtual radio::Image& GetImage() = 0;
    // Marks the document changed since it was last saved (or not).
    virtual void SetModifiedFlag(bool modified) = 0;
};

class CChannelView : public QWidget {
    Q_OBJECT

public:
    CChannelView(radio::CAppContext& app, IChannelDocument* document, QWidget* parent = nullptr);
    ~CChannelView() override;

    // Set-up of the grid on the first call, then a refresh from the image.
    void OnInitialUpdate();

    // The whole table from the image; ends with the product selection step,
    // which sets the band limits and gives the title to the title listener.
    void ImageToGrid();
    // The frame shows the title the product selection gives.
    void SetTitleListener(std::function<void(const std::string&)> listener) {
        m_onTitle = std::move(listener);
    }
    // The whole table into the image (the Wren family commits an open edit
    // first).
    void GridToImage();
    // Commits the visible editor of the current column into its cell; false
    // when a refused value kept the cell as it was.
    bool CommitCellEditor();

    void ShowCellEditor();
    void HideCellEditors();
    // The editor of the current column.
    QWidget* EditorForColumn() const;
    // The editor serving grid column `col` (1..Cols-1).
    QWidget* EditorOfColumn(int col) const;

    // Enter inside the view: commit, then move to the next cell. False when
    // a refused value kept the cell where it is.
    bool HandleEnterKey();
    // Tab and Shift+Tab inside the view: commit, then move to the next or
    // previous cell. False when a refused value kept the cell where it is.
    bool HandleTabKey(bool backwards);

    // The grid's clipboard (Ctrl+C, Ctrl+V, Delete on selected rows): the
    // selected cells as tab-separated text, with the texts the grid shows;
    // tab-separated text pasted at the top-left selected cell, each cell
    // checked as if typed, rows with a refused cell left as they were; the
    // selected channels cleared, after a question when there are several.
    void CopySelection();
    void PasteClipboard();
    void DeleteSelectedRows();

    // The channel table's editing (ChannelEditing.cpp), each one undoable
    // step; refusals are said in one message. ProgramWrenV3's "Pr" row takes
    // part in none of the row operations.
    void InsertChannel();
    void DeleteChannels();
    void MoveChannels(int delta);
    void SortChannels();
    void FillDown();
    void FillSeries();
    // Ctrl+Enter: the open editor's text into every selected cell of its
    // column (Enter's commit when only one cell is selected).
    void FillSelection();
    // Find (a frequency as typed or a part of a name), then the next or
    // previous match from the current cell; Go To Channel.
    void Find();
    void FindAgain(bool backwards);
    void GoToChannel();
    // The cells in which the document differs from another file of this
    // programmer are marked, the other file's text in their tips; one notice
    // counts what differs. ClearMarks takes every mark away.
    void CompareWith(const radio::Image& other, const std::string& fileName);
    void ClearMarks();
    // Hide Empty Channels: the rows of channels without a frequency are
    // hidden (the current row stays), the others keep their numbers, and
    // the editing commands act on the channels shown.
    void SetHideEmpty(bool hide);
    bool HideEmpty() const { return m_bHideEmpty; }
    const radio::ShownRows& Shown() const { return m_shown; }

    radio::BandLimits GetBandLimits() const { return {m_nBandLower, m_nBandUpper}; }
    void SetBandLimits(const radio::BandLimits& limits);

    // The image check (ChannelReview.cpp): after a file is opened and after
    // a read, what the document's product cannot hold is listed in one
    // notice and its cells are marked in the grid until edited. Nothing in
    // the document changes. Returns what was found.
    enum class ReviewNotice {
        Always,  // a notice whenever anything is found
        NewOnly, // a notice only for what was not found (and marked) before
    };
    radio::ImageCheckReport ReviewImage(ReviewNotice notice = ReviewNotice::Always);
    // A product chosen in Product Information: its band rules the editors
    // and the image check from now on.
    void SetProduct(const radio::BandLimits& limits, const std::string& bandText);
    // The band the product selection last gave: its limits and text.
    radio::ProductBand Product() const { return {GetBandLimits(), m_strBandText}; }

    // Undo and redo: every change of the document goes through
    // RecordChange as one step (EditHistory.cpp's states).
    CEditHistory& History() { return *m_history; }
    void RecordChange(const QString& name, const std::function<void()>& change);
    CDocumentState CaptureState() const;
    void RestoreState(const CDocumentState& state);

    CMSFlexGrid& Grid() { return *m_grid; }
    IChannelDocument* GetDocument() const { return m_pDocument; }
    const radio::ModelVariant& Variant() const { return m_variant; }
    const std::vector<std::string>& ToneNames() const { return m_toneNames; }

    QSize sizeHint() const override;

    CMSFlexGrid* m_grid;
    bool m_bFirstInit = true;
    std::int32_t m_nBandUpper = 0;
    std::int32_t m_nBandLower = 0;
    std::vector<std::string> m_toneNames;
    std::string m_strBandText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CEditorAdapter;
    class CCautionSink;

    void SetUpGrid();
    void CreateEditors();
    radio::EditContext Context();
    void ApplyProductSelection(radio::Image& image);
    void HideEditor(QWidget* editor);
    bool IsCellEditor(const QObject* object) const;
    std::vector<std::string> RowTexts(int row) const;
    // The key is one of the grid's clipboard keys and the grid takes it
    // rather than the cell's edit box (which keeps its own text keys while
    // the user types in it).
    bool HandleClipboardKey(QObject* watched, QKeyEvent* key);
    // The paste and the clearing of channels themselves, inside their step.
    void Paste();
    void ClearSelectedRows();
    // Writes the rows of a plan into the grid; true when a text changed.
    bool WritePlannedRows(const radio::PastePlan& plan);
    // Commits the open editor, then gives the selected channel rows without
    // the "Pr" row; false after a refused commit, or with the message when no
    // channel is selected.
    bool SelectedChannels(int& top, int& bottom);
    // Rearranges the channels as planned, as one step, and selects `top` to
    // `bottom` after it; a refusal is said instead.
    void ApplyRowPlan(const QString& name, const radio::RowPlan& plan, int top, int bottom);
    void SelectRows(int top, int bottom);
    // Hides and shows rows as their channels now are; the current row and
    // `keep` stay shown.
    void UpdateShownRows(int keep = 0);
    // The selection in shown positions (ShownRows); top > bottom when it
    // holds no shown row.
    CMSFlexGrid::Block ShownSelection() const;
    void ShowRefusal(const QString& text);
    // The one message of a paste that was refused whole or in part.
    void ShowPasteRefusals(const radio::PastePlan& plan, const radio::TabRows& cells);
    // Column 0's text without its padding ("Pr", "7").
    std::string ChannelLabel(int row) const;
    // A committed edit that changed the row marks the document.
    void MarkModifiedIfChanged(int row, const std::vector<std::string>& before);

    radio::CAppContext& m_app;
    const radio::ModelVariant& m_variant;
    IChannelDocument* m_pDocument;
    // By grid column; column 0 has none.
    std::vector<QWidget*> m_editors;
    std::unique_ptr<CCautionSink> m_caution;
    // The options the last image check found (cells keep their marks in
    // the grid).
    std::vector<int> m_flaggedOptions;
    std::function<void(const std::string&)> m_onTitle;
    CEditHistory* m_history;
    std::string m_findText; // the last Find
    bool m_bHideEmpty = false;
    radio::ShownRows m_shown; // all rows while nothing is hidden
};

// The view's names in the two program families.
class CApp_LarkView : public CChannelView {
    Q_OBJECT
public:
    using CChannelView::CChannelView;
};

class CApp_WrenView : public CChannelView {
    Q_OBJECT
public:
    using CChannelView::CChannelView;
};

// The view class of the variant's family.
CChannelView* CreateChannelView(radio::CAppContext& app, IChannelDocument* document,
                                QWidget* parent = nullptr);
