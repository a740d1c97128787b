// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the radio link's commands need of the channel window they serve: its
// variant and product, the document's image, and the grid's side of a
// transfer. The frame implements it over the channel view and its document,
// so that the link's windows do not depend on the editor's.

#include "editor/ImageReview.h"
#include "image/MemoryImage.h"
#include "image/Variant.h"

#include <QString>

#include <functional>

class QWidget;

class ITransferView {
public:
    virtual ~ITransferView() = default;

    // The window the link's dialogs belong to.
    virtual QWidget* Window() const = 0;
    virtual const radio::ModelVariant& Variant() const = 0;
    // The band the product selection last gave: its limits and text.
    virtual radio::ProductBand Product() const = 0;

    // The document's image; null while the view has no document.
    virtual radio::Image* DocumentImage() = 0;
    // Marks the document changed since it was last saved.
    virtual void SetModifiedFlag(bool modified) = 0;
    // The document's image as a write would send it, the grid's texts
    // parsed into a copy; the document itself stays as it is.
    virtual radio::Image ImageToWrite() = 0;

    // Commits the visible cell editor; false when a refused value kept the
    // cell as it was.
    virtual bool CommitCellEditor() = 0;
    virtual void GridToImage() = 0;
    virtual void ImageToGrid() = 0;
    // Points out (in the grid and a notice) what the product cannot hold.
    virtual void ReviewImage() = 0;
    // Runs `change` as one step of the undo history, named `name`.
    virtual void RecordChange(const QString& name, const std::function<void()>& change) = 0;
};
