// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelView.h"
#include "shell/services/ControlId.h"

#include "image/ChannelName.h"
#include "image/ToneCode.h"
#include "shell/core/ProductSelection.h"
#include "shell/services/AppContext.h"
#include "shell/services/DialogUnits.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

// Set on a list editor when the user chooses an item; a line edit keeps its
// own modified flag.
constexpr char kChosen[] = "cellItemChosen";

// A channel name takes only what the radio stores (0-9, A-Z, '-', '_'):
// letters become capitals and anything else is dropped as it is typed or
// pasted, so the cell shows what Save keeps. Typing stops at the limit; a
// longer name already in the cell is shown whole (the image check points it
// out), never cut by merely opening its editor.
class CNameValidator : public QValidator {
public:
    CNameValidator(int maxChars, QObject* parent)
        : QValidator(parent), m_maxChars(maxChars), m_limit(maxChars) {}
    // The limit while the editor shows `shown`.
    void SetShown(const QString& shown) {
        // The limit grows to the shown text's length, so editing an overlong name already in the
        // cell is not refused outright.
        m_limit = std::max(m_maxChars, static_cast<int>(shown.size()));
    }
    State validate(QString& input, int& pos) const override {
        QString kept;
        int keptBeforeCursor = 0;
        // Each character is upper-cased, and only ASCII characters that IsNameChar accepts are
        // kept. The cursor position becomes the number of kept characters before it.
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i).toUpper();
            if (c.unicode() < 0x80 && radio::IsNameChar(static_cast<char>(c.unicode()))) {
                kept += c;
                if (i < pos) {
                    ++keptBeforeCursor;
                }
            }
        }
        // A limit of 0 or less means no limit. Input over the limit is Invalid, so the keystroke
        // or paste is refused and the previous text stays.
        if (m_limit > 0 && kept.size() > m_limit) {
            return Invalid;
        }
        // Returning the filtered text with Acceptable makes the edit show the cleaned text in
        // place of what was typed.
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }

private:
    int m_maxChars;
    int m_limit;
};

} // namespace

// The rules' view of one editor widget.
class CChannelView::CEditorAdapter : public radio::ICellEditor {
public:
    CEditorAdapter(CChannelView& view, QWidget* editor) : m_view(view), m_editor(editor) {}

    // Shown by the view, whether or not the channel window is on screen:
    // text typed before the window was hidden is still committed.
    bool IsVisible() const override { return m_editor != nullptr && !m_editor->isHidden(); }
    // A line edit reports its own modified flag; a list reports kChosen, which is set only by a
    // user's choice.
    bool IsModified() const override {
        if (auto* edit = qobject_cast<QLineEdit*>(m_editor)) {
            return edit->isModified();
        }
        return m_editor != nullptr && m_editor->property(kChosen).toBool();
    }
    std::string Text() const override {
        if (auto* edit = qobject_cast<QLineEdit*>(m_editor)) {
            return edit->text().toStdString();
        }
        if (auto* list = qobject_cast<QComboBox*>(m_editor)) {
            // A list with no current item gives an empty text.
            return list->currentIndex() >= 0 ? list->currentText().toStdString() : std::string();
        }
        return {};
    }
    // Hiding goes through the view, which first hands the focus to the grid.
    void Hide() override { m_view.HideEditor(m_editor); }

private:
    CChannelView& m_view;
    QWidget* m_editor;
};

class CChannelView::CCautionSink : public radio::ICautionSink {
public:
    CCautionSink(const radio::CAppContext& app, QWidget* owner) : m_app(app), m_owner(owner) {}
    void ShowCaution(int messageId) override { m_app.ShowCaution(m_owner, messageId); }

private:
    const radio::CAppContext& m_app;
    QWidget* m_owner;
};

CChannelView::CChannelView(radio::CAppContext& app, IChannelDocument* document, QWidget* parent)
    : QWidget(parent), m_grid(new CMSFlexGrid(this)), m_app(app), m_variant(app.variant),
      m_pDocument(document), m_caution(std::make_unique<CCautionSink>(app, this)),
      m_shown(radio::ShownRows::All(app.variant.channelRows)) {
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    m_grid->setFont(font());
    const radio::DialogRect& form = m_variant.form;
    const radio::DialogRect& grid = m_variant.gridRect;
    // The grid's margins in the form template: left, top, right, bottom.
    const QRect margins = radio::CDialogUnits(*this).Rect(
        grid.x, grid.y, form.width - grid.x - grid.width, form.height - grid.y - grid.height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins.x(), margins.y(), margins.width(), margins.height());
    layout->addWidget(m_grid);

    // The history takes whole snapshots: CaptureState before a change and RestoreState on undo or
    // redo.
    m_history =
        new CEditHistory([this] { return CaptureState(); },
                         [this](const CDocumentState& state) { RestoreState(state); }, this);
    // Undo back to what the file holds takes the unsaved-changes mark away.
    connect(m_history, &CEditHistory::Changed, this, [this] {
        if (m_pDocument != nullptr) {
            m_pDocument->SetModifiedFlag(!m_history->IsClean());
        }
    });

    // EnterCell and MouseDown place an editor over the current cell and LeaveCell commits it.
    // Scroll hides every editor, because each editor sits at a fixed cell rectangle.
    connect(m_grid, &CMSFlexGrid::EnterCell, this, &CChannelView::ShowCellEditor);
    connect(m_grid, &CMSFlexGrid::MouseDown, this, &CChannelView::ShowCellEditor);
    connect(m_grid, &CMSFlexGrid::LeaveCell, this, &CChannelView::CommitCellEditor);
    connect(m_grid, &CMSFlexGrid::Scroll, this, &CChannelView::HideCellEditors);
    // Key presses on the grid and its viewport reach eventFilter, just as those on the editors do.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
}

CChannelView::~CChannelView() {
    // No cell events while the grid and the editors are taken down.
    m_grid->disconnect(this);
}

QSize CChannelView::sizeHint() const {
    return radio::CDialogUnits(*this).Size(m_variant.form.width, m_variant.form.height);
}

void CChannelView::OnInitialUpdate() {
    // The grid and editors are built once; every initial update after that only resets the icon
    // and reloads the image.
    if (m_bFirstInit) {
        SetUpGrid();
        m_bFirstInit = false;
    }
    const QString icon = QString::fromStdString(m_app.language.programDirectory + "title.ico");
    // The icon is set only when the file exists and the view has a parent.
    if (parentWidget() != nullptr && QFileInfo::exists(icon)) {
        parentWidget()->setWindowIcon(QIcon(icon));
    }
    ImageToGrid();
}

void CChannelView::SetUpGrid() {
    const radio::Language lang = m_app.language.textLanguage;
    // The tone names must exist before CreateEditors, which fills the tone lists from them.
    m_toneNames = radio::BuildToneList(m_variant.toneCode, lang);
    m_grid->SetRows(m_variant.Rows());
    m_grid->SetCols(m_variant.Cols());
    // Compact rows, as a spreadsheet has them.
    const int rowHeight = QFontMetrics(m_grid->font()).height() + 3;
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->SetForeColorFixed(QColor(0, 50, 240));
    if (!m_variant.gridHighlight) {
        m_grid->SetHighLight(false);
    }
    CreateEditors();
    radio::WriteGridLabels(m_variant, *m_grid, lang);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        m_grid->SetColAlignment(c, Qt::AlignCenter);
    }
    // Column widths scale from column 0's width. For example, a width of 60 and a factor of 1.5
    // give 90; a factor of 0 or less keeps the default width.
    const int t = m_grid->ColWidth(0);
    for (int c = 0; c < m_variant.Cols(); ++c) {
        const double factor = m_variant.columns[static_cast<std::size_t>(c)].widthFactor;
        if (factor > 0.0) {
            m_grid->SetColWidth(c, static_cast<int>(factor * t));
        }
    }
}

void CChannelView::CreateEditors() {
    const radio::Language lang = m_app.language.textLanguage;
    // m_editors is indexed by grid column; entry 0 and every column without an Edit or DropList
    // editor stay null.
    m_editors.assign(static_cast<std::size_t>(m_variant.Cols()), nullptr);
    for (int c = 1; c < m_variant.Cols(); ++c) {
        const radio::GridColumn& column = m_variant.columns[static_cast<std::size_t>(c)];
        QWidget* editor = nullptr;
        if (column.editor == radio::EditorKind::Edit) {
            auto* edit = new QLineEdit(m_grid->viewport());
            edit->setFrame(false);
            edit->setAlignment(Qt::AlignCenter);
            // Name columns get the validator, which applies its own limit; other edit columns get
            // a maximum length only when maxChars is positive.
            if (column.kind == radio::ColumnKind::Name) {
                edit->setValidator(new CNameValidator(column.maxChars, edit));
            } else if (column.maxChars > 0) {
                edit->setMaxLength(column.maxChars);
            }
            editor = edit;
        } else if (column.editor == radio::EditorKind::DropList) {
            auto* list = new QComboBox(m_grid->viewport());
            list->setEditable(false);
            // activated fires on a user's choice and not on setCurrentIndex, so kChosen marks only
            // choices made by the user.
            connect(list, &QComboBox::activated, list,
                    [list] { list->setProperty(kChosen, true); });
            if (column.kind == radio::ColumnKind::DecodeTone ||
                column.kind == radio::ColumnKind::EncodeTone) {
                for (const std::string& name : m_toneNames) {
                    list->addItem(QString::fromStdString(name));
                }
            } else {
                for (const radio::ChoiceItem& item : column.choice.items) {
                    list->addItem(QString::fromStdString(std::string(item.text.In(lang))));
                }
            }
            editor = list;
        }
        if (editor == nullptr) {
            continue;
        }
        editor->setProperty(radio::kControlId, column.controlId);
        editor->setFont(font());
        // Each editor stays hidden with no size until ShowCellEditor places it over a cell.
        editor->setGeometry(0, 0, 0, 0);
        editor->hide();
        editor->installEventFilter(this);
        m_editors[static_cast<std::size_t>(c)] = editor;
    }
}

QWidget* CChannelView::EditorOfColumn(int col) const {
    // An index at or beyond m_editors' size gives null, so such a column shows no editor.
    const std::size_t index = static_cast<std::size_t>(radio::EditorColumnFor(m_variant, col));
    return index < m_editors.size() ? m_editors[index] : nullptr;
}

QWidget* CChannelView::EditorForColumn() const {
    return EditorOfColumn(m_grid->Col());
}

void CChannelView::ShowCellEditor() {
    QWidget* editor = EditorForColumn();
    if (editor == nullptr) {
        return;
    }
    const QString text = QString::fromStdString(m_grid->Text());
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // The first item that begins with the cell text; the first item when
        // none does.
        const int index = list->findText(text, Qt::MatchStartsWith);
        // For example, with a list of "Low" and "High", the cell text "H" selects "High", and an
        // empty text or an unmatched text selects "Low". kChosen is cleared so that showing the
        // list is not taken as a choice.
        list->setCurrentIndex(index >= 0 ? index : 0);
        list->setProperty(kChosen, false);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // setText clears the modified flag: the cell changes only when
        // typed in.
        if (auto* name = dynamic_cast<CNameValidator*>(edit->findChild<QValidator*>())) {
            // The limit is set from the cell text before setText, so it already fits the whole
            // text about to be shown.
            name->SetShown(text);
        }
        edit->setText(text);
    }
    editor->setGeometry(m_grid->CellRect());
    // All text is selected on show only when the variant asks for it.
    if (auto* edit = qobject_cast<QLineEdit*>(editor);
        edit != nullptr && m_variant.selectEditTextOnShow) {
        edit->selectAll();
    }
    editor->show();
    editor->raise();
    editor->setFocus();
    m_grid->viewport()->update();
}

void CChannelView::HideEditor(QWidget* editor) {
    if (editor == nullptr) {
        return;
    }
    // Keys must keep reaching the view when the focused editor goes.
    if (editor->hasFocus()) {
        m_grid->setFocus();
    }
    editor->hide();
}

void CChannelView::HideCellEditors() {
    for (QWidget* editor : m_editors) {
        HideEditor(editor);
    }
    m_grid->viewport()->update();
}

// The context is built fresh on each call, so it carries the band limits as they are now.
radio::EditContext CChannelView::Context() {
    return radio::EditContext{m_variant, GetBandLimits(), m_app.language.textLanguage, *m_caution};
}

// The row's texts from column 1 to the last grid column; MarkModifiedIfChanged compares two such
// lists.
std::vector<std::string> CChannelView::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int c = 1; c < m_grid->Cols(); ++c) {
        texts.push_back(m_grid->TextMatrix(row, c));
    }
    return texts;
}

void CChannelView::MarkModifiedIfChanged(int row, const std::vector<std::string>& before) {
    if (m_pDocument != nullptr && RowTexts(row) != before) {
        m_pDocument->SetModifiedFlag(true);
    }
}

bool CChannelView::CommitCellEditor() {
    CEditorAdapter editor(*this, EditorForColumn());
    // Without typing, the commit runs outside the history, so it adds no undo step and does not
    // touch the modified flag.
    if (!editor.IsVisible() || !editor.IsModified()) {
        // Nothing typed: the editor only goes.
        return radio::CommitCellEditor(*m_grid, editor, Context());
    }
    bool accepted = true;
    // The commit becomes one undo step named "Typing"; `accepted` is passed out of the lambda by
    // reference.
    RecordChange(tr("Typing"), [&] {
        // A commit changes at most the current row.
        const int row = m_grid->Row();
        const std::vector<std::string> before = RowTexts(row);
        accepted = radio::CommitCellEditor(*m_grid, editor, Context());
        MarkModifiedIfChanged(row, before);
    });
    return accepted;
}

void CChannelView::RecordChange(const QString& name, const std::function<void()>& change) {
    m_history->Record(name, change);
    // A channel filled or emptied shows or hides.
    UpdateShownRows();
}

CDocumentState CChannelView::CaptureState() const {
    CDocumentState state;
    if (m_pDocument != nullptr) {
        state.image = m_pDocument->GetImage();
    }
    // Cells are stored row by row, Cols()-1 per row, which is the order RestoreState reads them
    // back in.
    state.cells.reserve(static_cast<std::size_t>(m_variant.channelRows * (m_variant.Cols() - 1)));
    for (int r = 1; r <= m_variant.channelRows; ++r) {
        for (int c = 1; c < m_variant.Cols(); ++c) {
            state.cells.push_back(m_grid->TextMatrix(r, c));
            // Only cells that carry a mark are stored, each with its row, column and reason.
            std::string mark = m_grid->CellMark(r, c);
            if (!mark.empty()) {
                state.marks.push_back({r, c, std::move(mark)});
            }
        }
    }
    state.band = GetBandLimits();
    state.bandText = m_strBandText;
    const QWidget* frame = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
    state.title = frame->windowTitle().toStdString();
    state.flaggedOptions = m_flaggedOptions;
    return state;
}

void CChannelView::RestoreState(const CDocumentState& state) {
    // Editors are hidden first, so no editor stays over a cell whose text is about to change.
    HideCellEditors();
    if (m_pDocument != nullptr) {
        m_pDocument->GetImage() = state.image;
    }
    std::size_t i = 0;
    for (int r = 1; r <= m_variant.channelRows; ++r) {
        // If the snapshot holds fewer cells than the grid, the remaining cells keep their text.
        for (int c = 1; c < m_variant.Cols() && i < state.cells.size(); ++c, ++i) {
            // Only cells whose text differs are written.
            if (m_grid->TextMatrix(r, c) != state.cells[i]) {
                m_grid->SetTextMatrix(r, c, state.cells[i]);
            }
        }
    }
    m_grid->ClearCellMarks();
    for (const CDocumentState::Mark& mark : state.marks) {
        m_grid->MarkCell(mark.row, mark.col, mark.reason);
    }
    m_flaggedOptions = state.flaggedOptions;
    SetProduct(state.band, state.bandText);
    // With an m_onTitle callback the title goes through it; otherwise it is set on the main
    // window, or on this view's window when there is none.
    if (m_onTitle) {
        m_onTitle(state.title);
    } else {
        QWidget* frame = m_app.mainWindow != nullptr ? m_app.mainWindow : window();
        frame->setWindowTitle(QString::fromStdString(state.title));
    }
    // The remembered product follows the document's, as after opening it.
    const radio::CProductCatalogue catalogue(m_app.profile, m_app.language.languageSection);
    // An offset outside the restored image reads as 0xFF.
    const auto byte = [&](int offset) -> std::uint32_t {
        return offset >= 0 && static_cast<std::size_t>(offset) < state.image.size()
                   ? state.image[static_cast<std::size_t>(offset)]
                   : 0xFFu;
    };
    // The stored selection is taken from the type and band bytes of the restored image.
    radio::WriteStoredSelection(m_app.Settings(), catalogue.SettingsKey(),
                                {byte(m_variant.typeOffset), byte(m_variant.bandOffset)});
    UpdateShownRows();
    m_grid->viewport()->update();
}

bool CChannelView::HandleEnterKey() {
    // The commit is the step; the move to the next cell is none.
    if (!CommitCellEditor()) {
        return false;
    }
    radio::ShownTable shown(*m_grid, m_shown);
    // The move runs on a radio::ShownTable built from the grid and m_shown, not on the grid
    // directly.
    radio::MoveToNextCell(shown);
    return true;
}

bool CChannelView::IsCellEditor(const QObject* object) const {
    // A null object is never an editor; the null entries in m_editors cannot match, because null
    // is checked first.
    return object != nullptr &&
           std::find(m_editors.begin(), m_editors.end(), object) != m_editors.end();
}

bool CChannelView::HandleTabKey(bool backwards) {
    // Leaving the cell by Tab commits as leaving it by mouse does; a
    // refused value keeps the cell current, as after Enter.
    if (!CommitCellEditor()) {
        return false;
    }
    radio::ShownTable shown(*m_grid, m_shown);
    if (backwards) {
        radio::MoveToPreviousCell(shown);
    } else {
        radio::MoveToNextCell(shown);
    }
    return true;
}

void CChannelView::ImageToGrid() {
    if (m_pDocument == nullptr) {
        return;
    }
    radio::GridHooks hooks;
    // Loading passes ApplyProductSelection as a hook, so the product choice can act on the image
    // while the grid is filled.
    hooks.applyProductSelection = [this](radio::Image& image) { ApplyProductSelection(image); };
    radio::ImageToGrid(m_variant, m_pDocument->GetImage(), *m_grid, m_app.language.textLanguage,
                       hooks);
    UpdateShownRows();
}

void CChannelView::GridToImage() {
    if (m_pDocument == nullptr) {
        return;
    }
    radio::GridHooks hooks;
    // The open editor is committed before conversion only for variants that ask for it.
    if (m_variant.commitBeforeGridToImage) {
        hooks.commitCellEditor = [this] { CommitCellEditor(); };
    }
    radio::GridToImage(m_variant, *m_grid, m_pDocument->GetImage(), hooks);
}

void CChannelView::ApplyProductSelection(radio::Image& image) {
    const radio::CProductCatalogue catalogue(m_app.profile, m_app.language.languageSection);
    // The outcome supplies the band limits, the band text and the title; the title is passed on
    // only when an m_onTitle callback is set.
    const radio::ProductOutcome outcome = radio::ApplyProductSelection(
        catalogue, m_app.Settings(), m_app.freshDocument, m_app.language.textLanguage, image,
        m_variant.typeOffset, m_variant.bandOffset);
    SetBandLimits(outcome.limits);
    m_strBandText = outcome.bandText;
    if (m_onTitle) {
        m_onTitle(outcome.title);
    }
}

void CChannelView::SetProduct(const radio::BandLimits& limits, const std::string& bandText) {
    SetBandLimits(limits);
    m_strBandText = bandText;
}

void CChannelView::SetBandLimits(const radio::BandLimits& limits) {
    m_nBandLower = limits.lower;
    m_nBandUpper = limits.upper;
}

bool CChannelView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Clipboard keys are checked first; a key they handle goes no further.
        if (HandleClipboardKey(watched, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter and Ctrl+Enter are handled the same way on the grid, its viewport and the editors,
        // and the key is always consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Ctrl+Enter puts the text into every selected cell of the column.
            if ((static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) != 0) {
                FillSelection();
            } else {
                HandleEnterKey();
            }
            return true;
        }
        // Escape and Tab are handled only when they come from a cell editor; on the grid they pass
        // on.
        if (IsCellEditor(watched)) {
            if (key == Qt::Key_Escape) {
                // Typing is taken back: the cell keeps the text it had.
                HideEditor(static_cast<QWidget*>(watched));
                m_grid->viewport()->update();
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                HandleTabKey(key == Qt::Key_Backtab);
                return true;
            }
        }
    }
    // Every other event goes on to QWidget's handling.
    return QWidget::eventFilter(watched, event);
}

CChannelView* CreateChannelView(radio::CAppContext& app, IChannelDocument* document,
                                QWidget* parent) {
    // The Lark family gets a Lark view; every other family gets a Wren view.
    if (app.variant.family == radio::Family::Lark) {
        return new CApp_LarkView(app, document, parent);
    }
    return new CApp_WrenView(app, document, parent);
}
