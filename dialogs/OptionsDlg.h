// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Optional Features dialog: one drop-down list or check box per option
// of the programmer's option block, filled from the image when it opens and
// stored back only on OK. Its controls, their ids and places are the
// programmer's template; the option rules are the core's LoadOptions and
// StoreOptions.

#include "dialogs/ImageDialog.h"
#include "image/Variant.h"

#include <vector>

namespace radio {
class CAppContext;
}

class COptionsDlg : public CImageDialog {
    Q_OBJECT

public:
    explicit COptionsDlg(radio::CAppContext& app, QWidget* parent = nullptr);

    // The control of an option by its control id (a QComboBox or QCheckBox).
    QWidget* Control(int controlId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void BuildTemplate();
    // ProgramLark lets only digits, Backspace, Delete and arrows through.
    static bool LarkKeyPasses(const QKeyEvent& key);
    // True when the key is to be discarded.
    bool Discards(const QKeyEvent& key) const;

    radio::CAppContext& m_app;
    const radio::ModelVariant& m_variant;
    // Per option of the variant, in its order.
    std::vector<QWidget*> m_controls;
};
