// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsDlg.h"
#include "shell/services/ControlId.h"
#include "shell/services/QtText.h"

#include "image/Options.h"
#include "shell/services/AppContext.h"
#include "shell/services/DialogUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Dialog units of the template's two label columns: labels stand right-
// aligned between here and their list.
constexpr int kLeftLabels = 4;
// Controls whose template x is below kSecondColumn get their labels from kLeftLabels onward, and
// the others from kRightLabels onward.
constexpr int kRightLabels = 136;
constexpr int kSecondColumn = 135;
// Height in dialog units used for every combo box in place of the template's height, which for a
// list may include its drop-down.
constexpr int kClosedListHeight = 12;

} // namespace

// The buttons have to exist before BuildTemplate, which places OkButton and CancelButton. The
// event filter goes on afterwards, so it covers every child, controls and buttons alike.
COptionsDlg::COptionsDlg(radio::CAppContext& app, QWidget* parent)
    : CImageDialog(parent), m_app(app), m_variant(app.variant) {
    setWindowTitle(tr("Optional Features"));
    CreateButtons();
    SetHelpPerControl();
    BuildTemplate();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

void COptionsDlg::BuildTemplate() {
    const radio::CDialogUnits units(*this);
    const radio::OptionsDialogLayout& layout = m_variant.optionsDialog;
    // Choice texts use textLanguage when the layout sets listsFromCode, and resourceLanguage
    // otherwise. Labels always use resourceLanguage.
    const radio::Language lang =
        layout.listsFromCode ? m_app.language.textLanguage : m_app.language.resourceLanguage;
    // The template's places, widened where a text in this language needs
    // more room, so that nothing is cut off.
    QRect used;
    // Each option makes one control, in the order of m_variant.options, and `used` grows to the
    // union of every placed rectangle.
    for (const radio::OptionDef& option : m_variant.options) {
        const radio::DialogRect& at = option.place;
        const QString label = radio::FromUtf8(option.label.In(m_app.language.resourceLanguage));
        QWidget* control = nullptr;
        if (option.rule == radio::OptionRule::CheckBox) {
            auto* box = new QCheckBox(label, this);
            QRect r = units.Rect(at.x, at.y, at.width, at.height);
            // The template rectangle is only a minimum: width and height grow to the size hint and
            // never shrink.
            r.setWidth(std::max(r.width(), box->sizeHint().width()));
            r.setHeight(std::max(r.height(), box->sizeHint().height()));
            box->setGeometry(r);
            control = box;
        } else {
            auto* list = new QComboBox(this);
            for (const radio::TextPair& choice : option.choices) {
                list->addItem(radio::FromUtf8(choice.In(lang)));
            }
            QRect r = units.Rect(at.x, at.y, at.width, kClosedListHeight);
            r.setWidth(std::max(r.width(), list->sizeHint().width()));
            r.setHeight(std::max(r.height(), list->sizeHint().height()));
            list->setGeometry(r);
            auto* caption = new QLabel(label, this);
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The caption ends 3 dialog units to the left of its list and is right-aligned against
            // that edge.
            const int right = r.left() - units.Rect(0, 0, 3, 0).width();
            int left = units.Rect(at.x < kSecondColumn ? kLeftLabels : kRightLabels, 0, 0, 0).x();
            // The left edge is at most right minus the text's width and never less than 2. For
            // example, with right = 200 and a 120-pixel text, min(8, 80) gives 8; with a 250-pixel
            // text, min(8, -50) = -50 is raised to 2.
            left = std::max(2, std::min(left, right - caption->sizeHint().width()));
            caption->setGeometry(QRect(QPoint(left, r.top()), QPoint(right, r.bottom())));
            used = used.united(caption->geometry());
            control = list;
        }
        // The id property is what Control() searches by. For an id of 12, the object name becomes
        // "control12".
        control->setProperty(radio::kControlId, option.controlId);
        control->setObjectName(QStringLiteral("control%1").arg(option.controlId));
        used = used.united(control->geometry());
        // m_controls keeps the options' order, and OnInitDialog and OnOK pair entries with option
        // values by that position.
        m_controls.push_back(control);
    }
    // Buttons are widened to their size hint, but keep the template's height.
    for (auto [button, at] :
         {std::pair{OkButton(), layout.ok}, std::pair{CancelButton(), layout.cancel}}) {
        QRect r = units.Rect(at.x, at.y, at.width, at.height);
        r.setWidth(std::max(r.width(), button->sizeHint().width()));
        button->setGeometry(r);
        used = used.united(r);
    }
    const QSize size = units.Size(layout.size.width, layout.size.height);
    // The dialog takes the template size, or the used area plus an 8-pixel margin where that is
    // larger.
    setFixedSize(std::max(size.width(), used.right() + 8),
                 std::max(size.height(), used.bottom() + 8));
}

// Linear search that returns the first control with the id, or nullptr if there is none.
QWidget* COptionsDlg::Control(int controlId) const {
    for (QWidget* control : m_controls) {
        if (control->property(radio::kControlId).toInt() == controlId) {
            return control;
        }
    }
    return nullptr;
}

void COptionsDlg::OnInitDialog() {
    // Dereferences m_pImage, so it relies on running inside DoModal. Only positions present in
    // both m_controls and the loaded indices are applied.
    const std::vector<int> indices = radio::LoadOptions(m_variant, *m_pImage);
    for (std::size_t i = 0; i < m_controls.size() && i < indices.size(); ++i) {
        if (auto* box = qobject_cast<QCheckBox*>(m_controls[i])) {
            // Only a stored 1 checks the box; any other value leaves it unchecked.
            box->setChecked(indices[i] == 1);
        } else if (auto* list = qobject_cast<QComboBox*>(m_controls[i])) {
            // A stored value outside the list shows no selection.
            list->setCurrentIndex(indices[i]);
        }
    }
    if (!m_controls.empty()) {
        // Gives the first control the focus when the dialog opens.
        m_controls.front()->setFocus();
    }
}

void COptionsDlg::OnOK() {
    // Builds one index per control in m_controls order. A combo box with no selection contributes
    // -1.
    std::vector<int> indices;
    for (QWidget* control : m_controls) {
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            indices.push_back(box->isChecked() ? 1 : 0);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            indices.push_back(list->currentIndex());
        }
    }
    // Writes the values into the image passed to DoModal before the dialog closes.
    radio::StoreOptions(m_variant, *m_pImage, indices);
    accept();
}

bool COptionsDlg::LarkKeyPasses(const QKeyEvent& key) {
    // Any key with Shift held is refused, so shifted digit keys do not pass. Without Shift, digits
    // 0 to 9, Backspace, Delete and the four arrow keys pass.
    if (key.modifiers().testFlag(Qt::ShiftModifier)) {
        return false;
    }
    const int k = key.key();
    return (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Backspace || k == Qt::Key_Delete ||
           k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
}

bool COptionsDlg::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the focused control first; what it does not take goes on
    // to the dialog's keyPressEvent, so each key is judged here only once.
    if (event->type() == QEvent::KeyPress && watched != this &&
        Discards(*static_cast<QKeyEvent*>(event))) {
        // Returning true swallows the key before the child control sees it. Events sent to the
        // dialog itself are left to keyPressEvent.
        return true;
    }
    return CImageDialog::eventFilter(watched, event);
}

void COptionsDlg::keyPressEvent(QKeyEvent* event) {
    // Only when the dialog itself has the keyboard: keys from a control
    // were judged where they arrived.
    const QWidget* focus = focusWidget();
    if ((focus == nullptr || focus == this) && Discards(*event)) {
        return;
    }
    CImageDialog::keyPressEvent(event);
}

bool COptionsDlg::Discards(const QKeyEvent& key) const {
    // Keys are filtered only for variants whose options dialog sets digitKeysOnly; for all others
    // every key passes.
    return m_variant.optionsDialog.digitKeysOnly && !LarkKeyPasses(key);
}
