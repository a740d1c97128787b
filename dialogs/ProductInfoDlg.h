// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Product Information dialog: the user chooses the radio type and its
// frequency band from the profile's catalogue. OK writes the choice into the
// image and the settings store; what it decided (title, band) is Outcome(),
// for the frame to give to the window and the channel view.

#include "dialogs/ImageDialog.h"
#include "image/Variant.h"
#include "shell/core/ProductSelection.h"

#include <optional>

class QComboBox;

namespace radio {
class CAppContext;
class CProductCatalogue;
} // namespace radio

class CProductInfoDlg : public CImageDialog {
    Q_OBJECT

public:
    explicit CProductInfoDlg(radio::CAppContext& app, QWidget* parent = nullptr);

    // The product chosen by the last OK of DoModal; nullopt after Cancel.
    const std::optional<radio::ProductOutcome>& Outcome() const { return m_outcome; }

    QComboBox* TypeBox() const { return m_typeBox; }
    QComboBox* BandBox() const { return m_bandBox; }

protected:
    // Fills the boxes from the catalogue and the stored selection.
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnTypeChanged(int index);
    void OnBandChanged(int index);
    radio::CProductCatalogue Catalogue() const;

    radio::CAppContext& m_app;
    const radio::ModelVariant& m_variant;
    std::optional<radio::ProductOutcome> m_outcome;
    QComboBox* m_typeBox;
    QComboBox* m_bandBox;
    bool m_bFilling = false;
};
