// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document without its windows: one radio memory image, its file name
// and title, and whether it changed since it was last opened or saved. A
// .dat file is exactly the image bytes; loading refuses a short file and
// leaves the image as it was, storing goes through the atomic writer.

#include "image/MemoryImage.h"
#include "image/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

namespace radio {

class CImageDocument {
public:
    // Starts with the variant's default image, untitled and unmodified.
    explicit CImageDocument(const ModelVariant& variant);

    const ModelVariant& Variant() const { return m_variant; }

    // A new document: the default image under `title`, with `proposedPath`
    // as the path name (the name Save As proposes; it names no file yet).
    void OnNewDocument(std::string title, std::string proposedPath);
    // Loads the file; a file shorter than the image is refused and the
    // document stays as it was.
    bool OnOpenDocument(const std::string& path, std::string& error);
    // The image to the file, all or nothing; clears the modified mark.
    bool OnSaveDocument(const std::string& path, std::string& error);
    // Edits kept by a program that died, put into a new document: their
    // image, under the name of the file they belong to ("" for a document
    // that had none). Not marked modified.
    void RestoreRecovered(const Image& image, const std::string& path);

    // Changes since the document was created, opened or saved.
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified);
    // Called whenever the modified mark changes (the window shows it).
    void SetModifiedListener(std::function<void()> listener) { m_onModified = std::move(listener); }

    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetPathName() const { return m_strPathName; }
    // True once the document was opened from or saved to a file.
    bool HasFile() const { return m_bHasFile; }
    // The length of the file at GetPathName() as it was opened or last
    // saved; it exceeds the image when a longer file was opened.
    std::uintmax_t FileLength() const { return m_nFileLength; }

    Image m_image;

private:
    // The document now belongs to the file at `path`, named after it.
    void SetFile(const std::string& path);
    // The length of the file at `path`, or the image size when it cannot be
    // told.
    void TakeLengthOf(const std::string& path);

    const ModelVariant& m_variant;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bHasFile = false;
    bool m_bModified = false;
    std::uintmax_t m_nFileLength = 0;
    std::function<void()> m_onModified;
};

} // namespace radio
