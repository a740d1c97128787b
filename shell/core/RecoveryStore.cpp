// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/RecoveryStore.h"

#include "image/AtomicFile.h"
#include "shell/core/IniFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace radio {

namespace {

namespace fs = std::filesystem;

// Each copy is two files with one base name: the base plus ".dat" holds the image bytes, and the
// base plus ".txt" holds the path and time lines.
constexpr const char* kImageSuffix = ".dat";
constexpr const char* kInfoSuffix = ".txt";

bool ReadWhole(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // Returns false only when the file cannot be opened or the stream goes bad, so an empty file
    // reads as success with no bytes.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string DefaultRecoveryFolder() {
    const std::string data = SuiteDataDirectory();
    // An empty data directory gives "", which Save, Remove and Orphans all treat as having no
    // folder.
    return data.empty() ? data : (fs::path(data) / "recovery").string();
}

CRecoveryStore::CRecoveryStore(std::string folder, std::string programName, long processId,
                               std::function<bool(long)> isRunning)
    : m_folder(std::move(folder)), m_programName(std::move(programName)), m_processId(processId),
      m_isRunning(std::move(isRunning)) {}

std::string CRecoveryStore::Base(long processId) const {
    // For example, folder "/data/recovery", program "ProgramWren" and id 4711 give
    // "/data/recovery/ProgramWren-4711"; the callers add the suffixes.
    return (fs::path(m_folder) / (m_programName + "-" + std::to_string(processId))).string();
}

bool CRecoveryStore::Save(const Image& image, const std::string& documentPath, std::time_t now,
                          std::string& error) {
    if (m_folder.empty()) {
        error = "there is no folder for recovery copies";
        return false;
    }
    std::error_code ec;
    // create_directories reports no error when the folder already exists, so this succeeds on
    // every save after the first.
    fs::create_directories(m_folder, ec);
    if (ec) {
        error = m_folder + ": " + ec.message();
        return false;
    }
    // The image first: a copy is offered only with its description, which
    // then always names a whole image.
    const std::string base = Base(m_processId);
    std::ostringstream info;
    // The time is written as whole seconds, and Orphans reads it back with atoll.
    info << "path=" << documentPath << "\n"
         << "time=" << static_cast<long long>(now) << "\n";
    // The && means the info file is written only after the image write returns true; `error` holds
    // the message of whichever write failed.
    return WriteFileAtomically(
               base + kImageSuffix,
               std::string_view(reinterpret_cast<const char*>(image.data()), image.size()),
               error) &&
           WriteFileAtomically(base + kInfoSuffix, info.str(), error);
}

void CRecoveryStore::Remove() {
    if (m_folder.empty()) {
        return;
    }
    const std::string base = Base(m_processId);
    std::error_code ec;
    // The info file goes first, because Orphans starts from .txt files and never offers an image
    // that has no description beside it.
    fs::remove(base + kInfoSuffix, ec);
    fs::remove(base + kImageSuffix, ec);
}

std::vector<RecoveryCopy> CRecoveryStore::Orphans() const {
    std::vector<RecoveryCopy> copies;
    std::error_code ec;
    // A missing or unreadable folder yields an empty list and no error.
    if (m_folder.empty() || !fs::is_directory(m_folder, ec)) {
        return copies;
    }
    const std::string prefix = m_programName + "-";
    // With an error_code, a failed directory_iterator is the end iterator, so the loop simply does
    // nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Only .txt files that start with the program name and a dash pass: "ProgramWren-4711.txt"
        // does, while "ProgramLark-4711.txt" and "ProgramWren-4711.dat" do not.
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != kInfoSuffix) {
            continue;
        }
        // The stem "ProgramWren-4711" minus the prefix "ProgramWren-" leaves "4711".
        const std::string id = entry.path().stem().string().substr(prefix.size());
        // A name whose number does not fit a process id is no copy of ours
        // (a long is 32 bits on Windows).
        long long number = 0;
        // from_chars must consume the whole id: "4711x" stops early, "-5" gives a number of 0 or
        // less, and "" fails, so all of these are skipped.
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
        if (id.empty() || error != std::errc() || end != id.data() + id.size() || number <= 0 ||
            number > std::numeric_limits<long>::max()) {
            continue;
        }
        const auto processId = static_cast<long>(number);
        // This process's own copy and the copies of processes still alive are never offered.
        if (processId == m_processId || m_isRunning(processId)) {
            continue;
        }
        RecoveryCopy copy;
        copy.imageFile = Base(processId) + kImageSuffix;
        std::string info;
        std::string image;
        // A copy whose info or image cannot be read, or whose image is empty, is skipped and left
        // on disk.
        if (!ReadWhole(entry.path(), info) || !ReadWhole(copy.imageFile, image) || image.empty()) {
            continue;
        }
        std::istringstream lines(info);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("path=", 0) == 0) {
                // The text after "path=" is taken; if several such lines appear, the last one
                // wins.
                copy.documentPath = line.substr(5);
            } else if (line.rfind("time=", 0) == 0) {
                // atoll gives 0 for text that is not a number, so a copy with a bad time sorts
                // last.
                copy.savedAt = static_cast<std::time_t>(std::atoll(line.c_str() + 5));
            }
        }
        copy.image.assign(image.begin(), image.end());
        copies.push_back(std::move(copy));
    }
    // Newest first by savedAt; the stable sort keeps directory order among equal times.
    std::stable_sort(
        copies.begin(), copies.end(),
        [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.savedAt > b.savedAt; });
    return copies;
}

void CRecoveryStore::Discard(const RecoveryCopy& copy) {
    std::error_code ec;
    fs::path info(copy.imageFile);
    // The info path comes from the image path: ".../ProgramWren-4711.dat" becomes
    // ".../ProgramWren-4711.txt".
    info.replace_extension(kInfoSuffix);
    fs::remove(info, ec);
    fs::remove(copy.imageFile, ec);
}

bool CRecoveryStore::ProcessIsRunning(long processId) {
#ifdef _WIN32
    // SYNCHRONIZE is the only right needed, since the handle is used just to wait on.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr) {
        // Access denied: it runs, under another user.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    // With a zero timeout, WAIT_TIMEOUT means the process is not yet signalled, so it still runs;
    // one that has exited but still opens is signalled and counts as gone.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only asks whether the process exists; EPERM means it does,
    // under another user.
    return processId > 0 && (kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM);
#endif
}

} // namespace radio
