// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CopyFromDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// Lists every variant by programName, keeps the model's integer as item data, and makes the
// preset's entry current. If no variant matches the preset, the first item stays current, since
// QComboBox selects the first item added to an empty box.
CCopyFromDlg::CCopyFromDlg(radio::Model preset, QWidget* parent)
    : CModalDialog(parent, Font::System), m_programmer(new QComboBox) {
    setWindowTitle(tr("Copy Channels From"));
    for (const radio::ModelVariant* variant : radio::AllVariants()) {
        m_programmer->addItem(
            QString::fromUtf8(variant->programName.data(),
                              static_cast<qsizetype>(variant->programName.size())),
            static_cast<int>(variant->model));
        if (variant->model == preset) {
            // The item just added is the last one, at count() - 1.
            m_programmer->setCurrentIndex(m_programmer->count() - 1);
        }
    }
    auto* form = new QFormLayout;
    form->addRow(new QLabel(tr("The file was saved by")), m_programmer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    CreateButtons();
    layout->addWidget(ButtonRow());
}

radio::Model CCopyFromDlg::Model() const {
    // Reads back the integer stored with the chosen item, the reverse of the cast in the
    // constructor.
    return static_cast<radio::Model>(m_programmer->currentData().toInt());
}

// Picks Lark only when size is at least Lark's image size and below Wren's image size. Anything
// else, including sizes below Lark's, keeps current unless current is Lark, in which case WrenV3
// is returned. For example, a file of Wren's size or larger opened from Lark gives WrenV3.
radio::Model CCopyFromDlg::Guess(std::uintmax_t size, radio::Model current) {
    const radio::ModelVariant& lark = radio::VariantFor(radio::Model::Lark);
    if (size < static_cast<std::uintmax_t>(radio::VariantFor(radio::Model::Wren).imageSize) &&
        size >= static_cast<std::uintmax_t>(lark.imageSize)) {
        return radio::Model::Lark;
    }
    // The Wren family's files look alike: the programmer in use is the best
    // guess when it is one of them.
    return current == radio::Model::Lark ? radio::Model::WrenV3 : current;
}
