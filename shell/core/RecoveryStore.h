// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits that survive a crash: while a document has changes that are
// in no file, the image as Save would write it is kept, with the path it
// belongs to, in the suite's recovery folder. Save, Discard and a normal
// exit remove it; a copy whose program is gone is offered at the next start.
//
// Each running program keeps its own copy, named by program and process id
// ("ProgramWren-4711.dat" and ".txt" beside it), so two programmers running
// at once never take each other's copies, and only the copies of a process
// that no longer runs are offered.
#pragma once

#include "image/MemoryImage.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace radio {

// "recovery" in SuiteDataDirectory(); "" when the user has no data folder.
std::string DefaultRecoveryFolder();

struct RecoveryCopy {
    std::string imageFile;    // the copy's image
    std::string documentPath; // the file the edits belong to; "" for a new document
    std::time_t savedAt = 0;
    Image image;
};

class CRecoveryStore {
public:
    // `isRunning` tells whether a process id is alive (tests give their own).
    CRecoveryStore(std::string folder, std::string programName, long processId,
                   std::function<bool(long)> isRunning = ProcessIsRunning);

    // Keeps `image` as the copy of this process (made or replaced
    // atomically). False with a message when it cannot be written.
    bool Save(const Image& image, const std::string& documentPath, std::time_t now,
              std::string& error);
    // Removes this process's copy, if any.
    void Remove();

    // The copies of this programmer left by processes that no longer run,
    // newest first. A copy whose image cannot be read is left out.
    std::vector<RecoveryCopy> Orphans() const;
    // Removes an orphan (restored or declined).
    static void Discard(const RecoveryCopy& copy);

    static bool ProcessIsRunning(long processId);

private:
    std::string Base(long processId) const;

    std::string m_folder;
    std::string m_programName;
    long m_processId;
    std::function<bool(long)> m_isRunning;
};

} // namespace radio
