// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ScanInfoDlg.h"
#include "shell/services/ControlId.h"
#include "shell/services/QtText.h"

#include "shell/services/AppContext.h"
#include "shell/services/MessageBoxes.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

// Stacks two auto-repeating arrow buttons with no margin or spacing, and installs itself as the
// event filter of the buddy edit, so that edit's key presses pass through eventFilter below before
// the edit sees them.
CSpinButton::CSpinButton(int controlId, QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setProperty(radio::kControlId, controlId);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // With NoFocus a click on an arrow leaves the focus in the edit, so clicking the spin
        // never counts as leaving the edit and never triggers the dialog's focus-out correction.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { emit Delta(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit Delta(-1); });
    buddy->installEventFilter(this);
}

// The only object this spin filters is its buddy edit, installed in the constructor.
bool CSpinButton::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the edit beside it work the spin.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (isEnabled()) {
                emit Delta(key == Qt::Key_Up ? 1 : -1);
            }
            // The key is swallowed even when the spin is disabled, so a disabled Look Back edit
            // never acts on Up or Down.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CScanInfoDlg::CScanInfoDlg(radio::CAppContext& app, QWidget* parent)
    : CImageDialog(parent), m_app(app), m_priority(new QComboBox(this)),
      m_channel(new QLineEdit(this)), m_revert(new QComboBox(this)) {
    CreateButtons();
    setWindowTitle(tr("Scan Infomation"));
    const radio::Language resources = m_app.language.resourceLanguage;
    for (const radio::TextPair& item : radio::kScanPriorities) {
        m_priority->addItem(radio::FromUtf8(item.In(resources)));
    }
    m_channel->setMaxLength(2);
    // One validator serves both timer edits and admits only digits, so the timers cannot hold a
    // sign or a point; the Look Back edits take any text and are checked only by ReadControls.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < 2; ++i) {
        m_lookBack[i] = new QLineEdit(this);
        // Spins get ids 1008 and 1009 (Look Back) and 1010 and 1011 (timers), after the 1001 to
        // 1007 of the other controls; the lambda's captured i tells the handler which field the
        // click is for.
        m_lookBackSpin[i] = new CSpinButton(1008 + i, m_lookBack[i], this);
        m_timers[i] = new QLineEdit(this);
        m_timers[i]->setValidator(digits);
        m_timerSpin[i] = new CSpinButton(1010 + i, m_timers[i], this);
        connect(m_lookBackSpin[i], &CSpinButton::Delta, this,
                [this, i](int delta) { OnLookBackSpin(i, delta); });
        connect(m_timerSpin[i], &CSpinButton::Delta, this,
                [this, i](int delta) { OnTimerSpin(i, delta); });
    }
    m_priority->setProperty(radio::kControlId, 1001);
    m_revert->setProperty(radio::kControlId, 1002);
    m_channel->setProperty(radio::kControlId, 1003);
    m_lookBack[0]->setProperty(radio::kControlId, 1004);
    m_lookBack[1]->setProperty(radio::kControlId, 1005);
    m_timers[0]->setProperty(radio::kControlId, 1006);
    m_timers[1]->setProperty(radio::kControlId, 1007);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each call fills one grid row: a right-aligned caption in column 0, the control in column 1,
    // the spin (if any) in column 2; rows come out in the order of the calls.
    const auto addRow = [&](const radio::TextPair& label, QWidget* control, QWidget* spin) {
        auto* caption = new QLabel(radio::FromUtf8(label.In(resources)), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        if (spin != nullptr) {
            grid->addWidget(spin, row, 2);
        }
        ++row;
    };
    addRow(radio::kScanPriorityLabel, m_priority, nullptr);
    addRow(radio::kScanPriorityChannelLabel, m_channel, nullptr);
    addRow(radio::kScanLookBackALabel, m_lookBack[0], m_lookBackSpin[0]);
    addRow(radio::kScanLookBackBLabel, m_lookBack[1], m_lookBackSpin[1]);
    addRow(radio::kScanRevertLabel, m_revert, nullptr);
    addRow(radio::kScanDropoutLabel, m_timers[0], m_timerSpin[0]);
    addRow(radio::kScanTxDwellLabel, m_timers[1], m_timerSpin[1]);
    m_revert->setMinimumContentsLength(14);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(CancelButton());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // SetFixedSize makes the window take the layout's size and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_priority, &QComboBox::currentIndexChanged, this, &CScanInfoDlg::OnPriorityChanged);
    // Only these four edits get the focus-out correction; the Priority Channel edit is checked
    // only on OK.
    for (QLineEdit* edit : {m_lookBack[0], m_lookBack[1], m_timers[0], m_timers[1]}) {
        edit->installEventFilter(this);
    }
}

// Loads the image values, then sets up the controls in a fixed order: Priority first, then the
// enabling and the Revert list it implies, then the texts and the Revert position.
void CScanInfoDlg::OnInitDialog() {
    m_values = radio::LoadScanValues(*m_pImage, m_app.variant);
    const radio::ScanValues loaded = m_values;
    {
        // The signal is blocked and OnPriorityChanged is called by hand, so it runs exactly once,
        // even when the loaded position equals the combo's current index 0 and no signal would
        // come.
        const QSignalBlocker blocker(m_priority);
        m_priority->setCurrentIndex(loaded.priority);
    }
    OnPriorityChanged(loaded.priority);
    m_values = loaded;
    // OnPriorityChanged cleared the channel edit and chose Revert position 0; ShowValues puts the
    // loaded channel text and Revert position back.
    ShowValues();
    m_priority->setFocus();
}

// Only a Fixed priority enables the channel edit and both Look Back edits and spins; the timers
// stay enabled for every priority. m_values is not touched here: the new Revert position reaches
// it at the next ReadControls.
void CScanInfoDlg::OnPriorityChanged(int priority) {
    const bool fixed = priority == radio::scan::kFixed;
    m_channel->setEnabled(fixed);
    for (int i = 0; i < 2; ++i) {
        m_lookBack[i]->setEnabled(fixed);
        m_lookBackSpin[i]->setEnabled(fixed);
    }
    if (!fixed) {
        m_channel->clear();
    }
    // The reverts that make sense for this kind of priority, first chosen.
    m_revert->clear();
    for (const radio::TextPair& item : radio::RevertChoices(priority)) {
        m_revert->addItem(radio::FromUtf8(item.In(m_app.language.textLanguage)));
    }
    m_revert->setCurrentIndex(0);
}

// Builds a fresh ScanValues from every control and replaces m_values only when all four number
// edits parse, so after a failure m_values still holds the last good values. The checks run A,
// Dropout, B, Tx Dwell, and the first failure is the one reported.
bool CScanInfoDlg::ReadControls() {
    radio::ScanValues read;
    read.priority = m_priority->currentIndex();
    read.priorityChannel = m_channel->text().toStdString();
    read.revert = m_revert->currentIndex();
    // m_bBusy is set while the message is shown and the focus is moved, so the focus-outs these
    // cause do not run OnEditLeft again; it is restored rather than cleared because this may run
    // from eventFilter with the flag already set.
    const auto fail = [this](QLineEdit* edit, const QString& message) {
        const bool busy = m_bBusy;
        m_bBusy = true;
        m_app.ShowMessage(this, message.toStdString(), m_app.language.displayName,
                          radio::MessageIcon::Exclamation);
        edit->setFocus();
        edit->selectAll();
        m_bBusy = busy;
        return false;
    };
    for (int i = 0; i < 2; ++i) {
        double& t = i == 0 ? read.lookBackA : read.lookBackB;
        if (!radio::ParseDialogNumber(m_lookBack[i]->text().toStdString(), t)) {
            return fail(m_lookBack[i], tr("Please enter a number."));
        }
        int& v = i == 0 ? read.dropoutDelay : read.txDwell;
        if (!radio::ParseDialogInteger(m_timers[i]->text().toStdString(), v)) {
            return fail(m_timers[i], tr("Please enter an integer."));
        }
    }
    m_values = read;
    return true;
}

// Writes m_values back into the edits and the Revert box but leaves the Priority box alone; a
// Revert position of -1 leaves the box with no selection.
void CScanInfoDlg::ShowValues() {
    m_channel->setText(QString::fromStdString(m_values.priorityChannel));
    m_lookBack[0]->setText(QString::fromStdString(radio::FormatLookBack(m_values.lookBackA)));
    m_lookBack[1]->setText(QString::fromStdString(radio::FormatLookBack(m_values.lookBackB)));
    m_revert->setCurrentIndex(m_values.revert);
    m_timers[0]->setText(QString::number(m_values.dropoutDelay));
    m_timers[1]->setText(QString::number(m_values.txDwell));
}

// All controls are read first, so a spin starts from what is typed in the edit; if any edit holds
// no number, its message is all that happens.
void CScanInfoDlg::OnLookBackSpin(int which, int delta) {
    if (!ReadControls()) {
        return;
    }
    double& t = which == 0 ? m_values.lookBackA : m_values.lookBackB;
    t = radio::SpinLookBack(t, delta);
    ShowValues();
}

void CScanInfoDlg::OnTimerSpin(int which, int delta) {
    if (!ReadControls()) {
        return;
    }
    int& v = which == 0 ? m_values.dropoutDelay : m_values.txDwell;
    v = radio::SpinTimer(v, delta);
    ShowValues();
}

// The edit is one of the four filtered edits, so anything that is not a Look Back edit is one of
// the timers.
void CScanInfoDlg::OnEditLeft(QLineEdit* edit) {
    if (!ReadControls()) {
        return;
    }
    if (edit == m_lookBack[0] || edit == m_lookBack[1]) {
        double& t = edit == m_lookBack[0] ? m_values.lookBackA : m_values.lookBackB;
        t = radio::CorrectLookBack(t);
    } else {
        int& v = edit == m_timers[0] ? m_values.dropoutDelay : m_values.txDwell;
        v = radio::CorrectTimer(v);
    }
    ShowValues();
}

void CScanInfoDlg::OnOK() {
    if (!ReadControls()) {
        return;
    }
    // StoreScanValues takes m_values by reference and corrects it as leaving the edits does,
    // before checking the channel.
    if (!radio::StoreScanValues(m_app.variant, *m_pImage, m_values)) {
        // The channel is no programmed one: its selected text goes, and the
        // dialog stays open with nothing stored.
        if (m_channel->hasSelectedText()) {
            m_channel->del();
        }
        // The number edits have not changed since the first read, so this read only brings the
        // shortened channel text into m_values.
        ReadControls();
        const bool busy = m_bBusy;
        m_bBusy = true;
        m_app.ShowMessage(this,
                          std::string(radio::kSelectChannelInputed.In(m_app.language.textLanguage)),
                          m_app.language.displayName, radio::MessageIcon::None);
        m_bBusy = busy;
        return;
    }
    // The dialog closes only once every field has been stored.
    accept();
}

// Corrections run only on focus-out while the dialog is visible and not busy, and m_bBusy stays
// set during OnEditLeft, so a message box that takes the focus away cannot start a second
// correction. The cast holds because the dialog installs itself only on its four number edits.
bool CScanInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !m_bBusy && isVisible()) {
        m_bBusy = true;
        OnEditLeft(static_cast<QLineEdit*>(watched));
        m_bBusy = false;
    }
    return CImageDialog::eventFilter(watched, event);
}
