// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the programs' modal dialogs share: DoModal (OnInitDialog, then the
// modal loop), the OK and Cancel buttons of the templates (ids 1 and 2, OK
// the default, OK running OnOK), the templates' font and the dialog's F1.
// Each dialog still places its buttons where its template has them.

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QPushButton;

class CModalDialog : public QDialog {
    Q_OBJECT

public:
    // OnInitDialog, then the modal loop: QDialog::Accepted or Rejected.
    int DoModal();

    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    enum class Font {
        Template, // the dialog templates' Times New Roman 9
        System,   // the platform's, for dialogs that have no template
    };
    enum class Buttons { OkCancel, OkOnly };

    explicit CModalDialog(QWidget* parent = nullptr, Font font = Font::Template);

    // Fills the controls; DoModal calls it each time before the loop.
    virtual void OnInitDialog() {}
    // OK's click; accepts. A dialog that checks its values first refuses by
    // returning without accept().
    virtual void OnOK();

    // Makes the buttons as children of the dialog, for the dialog to place;
    // made where the dialog made them before, so the tab order stays.
    void CreateButtons(Buttons buttons = Buttons::OkCancel);
    // The buttons in the platform's button row, for a dialog laid out by
    // layouts; CreateButtons first.
    QDialogButtonBox* ButtonRow();

    // F1 in the dialog: `topic` wherever the focus is, or the id of the
    // focused control.
    void SetHelpTopic(std::uint32_t topic);
    void SetHelpPerControl();

private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
