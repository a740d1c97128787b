// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A settings dialog that edits the image of the active document in place:
// the image is there from DoModal until the dialog closes.

#include "image/MemoryImage.h"
#include "shell/services/ModalDialog.h"

class CImageDialog : public CModalDialog {
public:
    // Runs the dialog modally on `image`.
    int DoModal(radio::Image& image) {
        m_pImage = &image;
        const int result = CModalDialog::DoModal();
        m_pImage = nullptr;
        return result;
    }

protected:
    using CModalDialog::CModalDialog;

    // Null outside DoModal.
    radio::Image* m_pImage = nullptr;
};
