// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Product Information dialog: the user chooses the radio type and its
// frequency band from the profile's catalogue. OK writes the choice into the
// image and the settings store; what it decided (title, band) is Outcome(),
// for the frame to give to the window and the channel view.

#include "MemoryImage.h"
#include "ProductSelection.h"
#include "Variant.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

namespace radio {
class CAppContext;
class CProductCatalogue;
} // namespace radio

class CProductInfoDlg : public QDialog {
    Q_OBJECT

public:
    explicit CProductInfoDlg(radio::CAppContext& app, QWidget* parent = nullptr);

    // Runs the dialog modally for the image of the active document.
    int DoModal(radio::Image& image);
    // The product chosen by the last OK of DoModal; nullopt after Cancel.
    const std::optional<radio::ProductOutcome>& Outcome() const { return m_outcome; }

    QComboBox* TypeBox() const { return m_typeBox; }
    QComboBox* BandBox() const { return m_bandBox; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Fills the boxes from the catalogue and the stored selection.
    void OnInitDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTypeChanged(int index);
    void OnBandChanged(int index);
    void OnOK();
    radio::CProductCatalogue Catalogue() const;

    radio::CAppContext& m_app;
    const radio::ModelVariant& m_variant;
    radio::Image* m_pImage = nullptr;
    std::optional<radio::ProductOutcome> m_outcome;
    QComboBox* m_typeBox;
    QComboBox* m_bandBox;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_bFilling = false;
};
