// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Asks which programmer a .dat file to copy channels from belongs to: the
// file's size tells ProgramLark from the Wren family, but not the Wren
// family's three programmers from each other.

#include "image/Variant.h"
#include "shell/services/ModalDialog.h"

#include <cstdint>

class QComboBox;

class CCopyFromDlg : public CModalDialog {
    Q_OBJECT

public:
    CCopyFromDlg(radio::Model preset, QWidget* parent = nullptr);

    radio::Model Model() const;
    QComboBox* ProgrammerBox() const { return m_programmer; }

    // The programmer a file of `size` bytes most likely belongs to, seen
    // from the programmer `current`.
    static radio::Model Guess(std::uintmax_t size, radio::Model current);

private:
    QComboBox* m_programmer;
};
