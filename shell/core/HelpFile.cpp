// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/HelpFile.h"

#include "shell/core/HelpFileFormat.h"

#include <chm_lib.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

using namespace HelpFileFormat;

// Returns the whole object, or nullopt in any of these cases: no open file, a path longer than
// chmlib's path limit, an object that does not resolve, an object larger than 64 MB, or a short
// read. A zero-length object gives an empty string without a read.
std::optional<std::string> RetrieveObject(chmFile* file, const std::string& path) {
    if (file == nullptr || path.size() > CHM_MAX_PATHLEN) {
        return std::nullopt;
    }
    chmUnitInfo info{};
    if (chm_resolve_object(file, path.c_str(), &info) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    // info.length comes from the file itself, so it is capped before the string is sized from it.
    if (info.length > kMaxObjectSize) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(info.length), '\0');
    if (info.length == 0) {
        return bytes;
    }
    const LONGINT64 got =
        chm_retrieve_object(file, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(info.length));
    if (got != static_cast<LONGINT64>(info.length)) {
        return std::nullopt;
    }
    return bytes;
}

// chmlib sizes its decompression buffer by the block length of the reset
// table, unchecked, so a damaged table would make it allocate gigabytes on
// the first page read. LZX blocks of compiled help are 32 KB; anything over
// the largest LZX window means a damaged file.
bool ResetTableIsSane(chmFile* file) {
    const std::string name(kResetTableName);
    chmUnitInfo info{};
    if (chm_resolve_object(file, name.c_str(), &info) != CHM_RESOLVE_SUCCESS ||
        info.space != CHM_UNCOMPRESSED) {
        return true; // chmlib then reads no compressed content at all
    }
    // The block length is a 64-bit word at 0x20, so a table shorter than 0x28 bytes cannot hold
    // it. Such a table is rejected before ReadLe64 would run past its end.
    if (info.length < reset_table::kBlockLengthAt + 8) {
        return false;
    }
    const auto table = RetrieveObject(file, name);
    if (!table) {
        return false;
    }
    const std::uint64_t blockLength = ReadLe64(*table, reset_table::kBlockLengthAt);
    // A zero block length is rejected as well as any length above 2^21.
    return blockLength > 0 && blockLength <= reset_table::kMaxBlockLength;
}

// For example, "/index.htm" passes, while "/#SYSTEM", "/$FIftiMain", "::DataSpace/..." (no leading
// '/') and "/images/" do not.
bool IsContentPath(const char* path) {
    // Internal objects start with '#', '$' or "::"; directories end with '/'.
    const std::size_t n = std::strlen(path);
    if (n < 2 || path[0] != '/' || path[n - 1] == '/') {
        return false;
    }
    return path[1] != '#' && path[1] != '$';
}

// The chm_enumerate callback: context must point to a std::vector<std::string>. It always returns
// continue, so every entry gets visited.
int CollectFile(chmFile*, chmUnitInfo* info, void* context) {
    if (IsContentPath(info->path)) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(info->path);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

namespace HelpFileDetail {

// For example, a count of 16 yields the two 8-byte entries at offsets 4 and 12. Any partial entry
// at the end is dropped by the loop bound. Names are read up to their first NUL, and entries whose
// offset lies past "#STRINGS" or whose name is empty are skipped.
std::vector<std::pair<std::uint32_t, std::string>> ParseContextMap(std::string_view ivb,
                                                                   std::string_view strings) {
    std::vector<std::pair<std::uint32_t, std::string>> entries;
    // This also covers the empty string that Open passes when the object could not be read.
    if (ivb.size() < ivb::kEntriesAt) {
        return entries;
    }
    // The leading count is trusted only as far as the object really reaches.
    std::size_t length = ReadLe32(ivb, ivb::kByteCountAt);
    if (length > ivb.size() - ivb::kEntriesAt) {
        length = ivb.size() - ivb::kEntriesAt;
    }
    for (std::size_t at = ivb::kEntriesAt; at + ivb::kEntrySize <= ivb::kEntriesAt + length;
         at += ivb::kEntrySize) {
        const std::uint32_t id = ReadLe32(ivb, at + ivb::kContextAt);
        const std::uint32_t offset = ReadLe32(ivb, at + ivb::kNameOffsetAt);
        if (offset >= strings.size()) {
            continue;
        }
        std::string_view name = strings.substr(offset);
        name = name.substr(0, name.find('\0'));
        if (!name.empty()) {
            entries.emplace_back(id, std::string(name));
        }
    }
    return entries;
}

// Walks the 4-byte-header records from offset 4 and returns the first one with the code, cut at
// its first NUL. For example, code 3, length 6 and "Title\0" give "Title". A record whose length
// runs past the object ends the walk with nullopt.
std::optional<std::string> SystemRecord(std::string_view system, std::uint16_t code) {
    std::size_t at = system_file::kRecordsAt;
    while (at + system_file::kRecordHeader <= system.size()) {
        const std::uint16_t recordCode = ReadLe16(system, at + system_file::kCodeAt);
        const std::uint16_t length = ReadLe16(system, at + system_file::kLengthAt);
        at += system_file::kRecordHeader;
        if (length > system.size() - at) {
            break;
        }
        if (recordCode == code) {
            std::string_view data = system.substr(at, length);
            return std::string(data.substr(0, data.find('\0')));
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace HelpFileDetail

CHelpFile::~CHelpFile() {
    Close();
}

// Clears all state so that Open can reuse the object. A second call finds m_file null and only
// clears the members.
void CHelpFile::Close() {
    if (m_file != nullptr) {
        chm_close(m_file);
        m_file = nullptr;
    }
    m_path.clear();
    m_contexts.clear();
    m_defaultTopic.clear();
    m_title.clear();
}

// Order matters. First the whole file (at most 64 MB) is read and checked by ControlDataIsSafe.
// Only then does chmlib open it, and the reset table is checked before the handle is kept. Any
// failure leaves the object closed. Missing "#IVB", "#STRINGS" or "#SYSTEM" objects only leave the
// contexts, default topic or title empty.
bool CHelpFile::Open(const std::string& path) {
    Close();
    // chmlib is handed only files whose headers it cannot trip over.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // The stream is opened at its end, so tellg gives the size; a failed open gives -1 and is
        // rejected.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0 || static_cast<std::uint64_t>(size) > kMaxObjectSize) {
            return false;
        }
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(bytes.data(), size)) {
            return false;
        }
    }
    if (!HelpFileDetail::ControlDataIsSafe(bytes)) {
        return false;
    }
    // chmlib opens the file again by its path, apart from the bytes that were checked above.
    chmFile* file = chm_open(path.c_str());
    if (file == nullptr) {
        return false;
    }
    if (!ResetTableIsSane(file)) {
        chm_close(file);
        return false;
    }
    // m_file must be set before the lookups below, because the exists lambda calls Exists, which
    // returns false while m_file is null.
    m_file = file;
    m_path = path;

    const auto exists = [this](const std::string& p) { return Exists(p); };
    const std::string ivb = RetrieveObject(m_file, "/#IVB").value_or(std::string());
    const std::string strings = RetrieveObject(m_file, "/#STRINGS").value_or(std::string());
    for (const auto& [id, name] : HelpFileDetail::ParseContextMap(ivb, strings)) {
        // Only the names for which ResolveTopicName finds a topic are kept.
        if (auto topic = HelpFileDetail::ResolveTopicName(name, exists)) {
            m_contexts.emplace(id, *topic);
        }
    }

    const std::string system = RetrieveObject(m_file, "/#SYSTEM").value_or(std::string());
    if (auto name = HelpFileDetail::SystemRecord(system, system_file::kDefaultTopic)) {
        m_defaultTopic = HelpFileDetail::ResolveTopicName(*name, exists).value_or(std::string());
    }
    m_title = HelpFileDetail::SystemRecord(system, system_file::kTitle).value_or(std::string());
    return true;
}

// Returns nullopt for an unknown id, and for every id while the file is closed.
std::optional<std::string> CHelpFile::TopicForContext(std::uint32_t id) const {
    const auto found = m_contexts.find(id);
    if (found == m_contexts.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The path is normalised before the lookup. While closed, m_file is null, so the result is
// nullopt.
std::optional<std::string> CHelpFile::ReadFile(const std::string& path) const {
    return RetrieveObject(m_file, HelpFileDetail::NormalisePath(path));
}

bool CHelpFile::Exists(const std::string& path) const {
    if (m_file == nullptr) {
        return false;
    }
    const std::string normal = HelpFileDetail::NormalisePath(path);
    // The root "/" never counts as a file.
    if (normal.size() > CHM_MAX_PATHLEN || normal == "/") {
        return false;
    }
    chmUnitInfo info{};
    return chm_resolve_object(m_file, normal.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

// Only content paths are listed, in chmlib's enumeration order; the list is empty while the file
// is closed.
std::vector<std::string> CHelpFile::Files() const {
    std::vector<std::string> files;
    if (m_file != nullptr) {
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectFile, &files);
    }
    return files;
}
