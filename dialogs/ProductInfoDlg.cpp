// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ProductInfoDlg.h"
#include "shell/services/ControlId.h"

#include "shell/core/CommandIds.h"
#include "shell/services/AppContext.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void Fill(QComboBox* box, const std::vector<std::string>& items) {
    box->clear();
    for (const std::string& item : items) {
        box->addItem(QString::fromStdString(item));
    }
}

} // namespace

CProductInfoDlg::CProductInfoDlg(radio::CAppContext& app, QWidget* parent)
    : CImageDialog(parent), m_app(app), m_variant(app.variant), m_typeBox(new QComboBox),
      m_bandBox(new QComboBox) {
    setWindowTitle(tr("Product Information"));
    // Where the dialog has no F1 of its own, the dialog's topic shows.
    if (m_variant.productDialogHelpPerControl) {
        SetHelpPerControl();
    } else {
        SetHelpTopic(cmd::kProductInformation);
    }
    m_typeBox->setProperty(radio::kControlId, 1013);
    m_bandBox->setProperty(radio::kControlId, 1014);
    m_typeBox->setMinimumContentsLength(16);
    m_bandBox->setMinimumContentsLength(16);

    auto* group = new QGroupBox(tr("Setting"));
    auto* form = new QFormLayout(group);
    form->addRow(new QLabel(tr("Type")), m_typeBox);
    form->addRow(new QLabel(tr("Frequency")), m_bandBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // After the boxes: the tab order runs from them to the buttons.
    CreateButtons();
    layout->addWidget(ButtonRow());

    connect(m_typeBox, &QComboBox::currentIndexChanged, this, &CProductInfoDlg::OnTypeChanged);
    connect(m_bandBox, &QComboBox::currentIndexChanged, this, &CProductInfoDlg::OnBandChanged);
}

radio::CProductCatalogue CProductInfoDlg::Catalogue() const {
    return radio::CProductCatalogue(m_app.profile, m_app.language.languageSection);
}

void CProductInfoDlg::OnInitDialog() {
    m_outcome.reset();
    const radio::ProductDialogState state =
        radio::InitialDialogState(Catalogue(), m_app.Settings());
    m_bFilling = true;
    Fill(m_typeBox, state.types);
    m_typeBox->setCurrentIndex(state.typeSelection);
    Fill(m_bandBox, state.bands);
    m_bandBox->setCurrentIndex(state.bandSelection);
    m_bFilling = false;
    m_typeBox->setFocus();
}

void CProductInfoDlg::OnTypeChanged(int index) {
    if (m_bFilling) {
        return;
    }
    // A new type starts on its first band.
    Fill(m_bandBox, Catalogue().Bands(index));
    m_bandBox->setCurrentIndex(0);
}

void CProductInfoDlg::OnBandChanged(int index) {
    if (m_bFilling || index < 0 || m_typeBox->currentIndex() >= 0) {
        return;
    }
    // Without a type, the first type's bands are offered: a band of them
    // chooses that type.
    m_bFilling = true;
    m_typeBox->setCurrentIndex(0);
    m_bFilling = false;
}

void CProductInfoDlg::OnOK() {
    // With nothing chosen, the image keeps the product bytes it had.
    if (m_pImage != nullptr && m_typeBox->currentIndex() >= 0) {
        m_outcome = radio::CommitProductChoice(
            Catalogue(), m_app.Settings(), m_typeBox->currentIndex(), m_bandBox->currentIndex(),
            m_typeBox->currentText().toStdString(), m_bandBox->currentText().toStdString(),
            *m_pImage, m_variant.typeOffset, m_variant.bandOffset, m_app.language.textLanguage);
    }
    accept();
}
