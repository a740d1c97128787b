// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/ImageDocument.h"

#include <filesystem>
#include <system_error>

namespace radio {

// The variant is held by reference and reused by OnNewDocument, so it must outlive the document;
// the default image is built from it here and on every new document.
CImageDocument::CImageDocument(const ModelVariant& variant)
    : m_image(MakeDefaultImage(variant)), m_variant(variant) {}

void CImageDocument::OnNewDocument(std::string title, std::string proposedPath) {
    m_image = MakeDefaultImage(m_variant);
    m_strTitle = std::move(title);
    m_strPathName = std::move(proposedPath);
    // The proposed path names no file yet, so HasFile stays false and the length stays 0 until an
    // open or a save succeeds.
    m_bHasFile = false;
    m_nFileLength = 0;
    SetModifiedFlag(false);
}

bool CImageDocument::OnOpenDocument(const std::string& path, std::string& error) {
    // On failure this returns before SetFile, so the path, title, length and modified mark keep
    // their old values.
    if (!LoadDat(m_variant, path, m_image, error)) {
        return false;
    }
    SetFile(path);
    TakeLengthOf(path);
    SetModifiedFlag(false);
    return true;
}

bool CImageDocument::OnSaveDocument(const std::string& path, std::string& error) {
    if (!StoreDat(path, m_image, error)) {
        return false;
    }
    SetFile(path);
    // A .dat file holds exactly the image bytes, so after a save its length is the image size
    // without asking the file system.
    m_nFileLength = m_image.size();
    SetModifiedFlag(false);
    return true;
}

void CImageDocument::RestoreRecovered(const Image& image, const std::string& path) {
    m_image = image;
    // An empty path keeps the title and path that were there before, such as those set by a
    // preceding OnNewDocument; the modified mark is not touched here.
    if (!path.empty()) {
        SetFile(path);
        TakeLengthOf(path);
    }
}

void CImageDocument::SetModifiedFlag(bool modified) {
    // The listener runs only on a real change, so clearing an already clear mark after a save
    // calls nothing.
    if (m_bModified == modified) {
        return;
    }
    m_bModified = modified;
    if (m_onModified) {
        m_onModified();
    }
}

void CImageDocument::SetFile(const std::string& path) {
    m_strPathName = path;
    m_strTitle = std::filesystem::path(path).filename().string();
    m_bHasFile = true;
}

void CImageDocument::TakeLengthOf(const std::string& path) {
    std::error_code ec;
    // With an error_code, file_size throws nothing and returns uintmax_t(-1) on failure, so the
    // image size is used in its place.
    m_nFileLength = std::filesystem::file_size(path, ec);
    if (ec) {
        m_nFileLength = m_image.size();
    }
}

} // namespace radio
