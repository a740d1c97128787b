// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a compiled help file's container before chmlib opens it: the
// headers it follows without checking, and the directory links it walks
// without counting.
#include "shell/core/HelpFile.h"
#include "shell/core/HelpFileFormat.h"

#include <vector>

namespace HelpFileDetail {

namespace {

using namespace HelpFileFormat;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// chmlib walks the directory's index chunks from the root, and the listing
// chunks along their "next" links, without counting steps: a damaged file
// whose links lead round in a circle would hang it. Every link of every
// index chunk is followed here, and the listing chain, each at most once.
bool DirectoryHasNoLoops(std::string_view dir, std::size_t headerLength, std::size_t chunkLength) {
    const std::size_t chunks = (dir.size() - headerLength) / chunkLength;
    const auto chunkAt = [&](std::int64_t n) {
        return dir.substr(headerLength + static_cast<std::size_t>(n) * chunkLength, chunkLength);
    };
    const auto valid = [&](std::int64_t n) {
        return n >= 0 && static_cast<std::size_t>(n) < chunks;
    };
    const auto asIndex = [](std::uint32_t v) {
        return static_cast<std::int64_t>(static_cast<std::int32_t>(v));
    };
    // The listing chain.
    std::vector<char> seen(chunks, 0);
    for (std::int64_t n = asIndex(ReadLe32(dir, itsp::kFirstListingAt)); valid(n);) {
        if (seen[static_cast<std::size_t>(n)]++ != 0) {
            return false;
        }
        const std::string_view chunk = chunkAt(n);
        if (chunk.substr(0, 4) != "PMGL") {
            break;
        }
        n = asIndex(ReadLe32(chunk, dir_chunk::kListingNextAt));
    }
    // The index tree: depth-first over every child link, a chunk on the
    // current path met again is a loop.
    std::vector<char> state(chunks, 0); // 0 new, 1 on the path, 2 done
    std::vector<std::pair<std::int64_t, std::size_t>> path;
    const std::int64_t root = asIndex(ReadLe32(dir, itsp::kIndexRootAt));
    if (!valid(root)) {
        return true;
    }
    const auto enter = [&](std::int64_t n) {
        state[static_cast<std::size_t>(n)] = 1;
        path.emplace_back(n, dir_chunk::kIndexHeader);
    };
    enter(root);
    while (!path.empty()) {
        auto& [n, at] = path.back();
        const std::string_view chunk = chunkAt(n);
        const std::size_t freeSpace = ReadLe32(chunk, dir_chunk::kFreeSpaceAt);
        const std::size_t end =
            chunk.substr(0, 4) == "PMGI" && freeSpace <= chunkLength - dir_chunk::kIndexHeader
                ? chunkLength - freeSpace
                : 0;
        std::uint64_t nameLength = 0, child = 0;
        if (at >= end || !ReadEncInt(chunk, at, end, nameLength) || nameLength > end - at) {
            state[static_cast<std::size_t>(n)] = 2;
            path.pop_back();
            continue;
        }
        at += nameLength;
        if (!ReadEncInt(chunk, at, end, child)) {
            at = end;
            continue;
        }
        const auto next = static_cast<std::int64_t>(child);
        if (!valid(next) || state[static_cast<std::size_t>(next)] == 2) {
            continue;
        }
        if (state[static_cast<std::size_t>(next)] == 1) {
            return false;
        }
        enter(next);
    }
    return true;
}

// chmlib divides by half the window size of the control data it read, read
// or not; its LZX decoder takes windows of 2^15 to 2^21 bytes and goes on
// with no decoder at all otherwise; and it divides by the blocks per reset,
// which a zero count or a short interval makes zero.
bool ControlDataIsUsable(std::string_view data) {
    std::uint32_t reset = ReadLe32(data, lzx_control::kResetIntervalAt);
    std::uint32_t window = ReadLe32(data, lzx_control::kWindowSizeAt);
    if (ReadLe32(data, lzx_control::kVersionAt) == lzx_control::kUnitsVersion) {
        reset *= lzx_control::kUnit;
        window *= lzx_control::kUnit;
    }
    const bool lzxWindow = window >= lzx_control::kMinWindow && window <= lzx_control::kMaxWindow &&
                           (window & (window - 1)) == 0;
    return lzxWindow && reset != 0 && reset % (window / 2) == 0 &&
           ReadLe32(data, lzx_control::kCacheSizeAt) != 0;
}

} // namespace

bool ControlDataIsSafe(std::string_view file) {
    if (file.size() < itsf::kSize || file.substr(0, 4) != "ITSF") {
        return false;
    }
    const std::uint32_t version = ReadLe32(file, itsf::kVersionAt);
    const std::uint64_t dirOffset = ReadLe64(file, itsf::kDirectoryOffsetAt);
    const std::uint64_t dirLength = ReadLe64(file, itsf::kDirectoryLengthAt);
    if (dirOffset > file.size() || dirLength > file.size() - dirOffset ||
        dirLength < itsp::kMinLength) {
        return false;
    }
    std::uint64_t dataOffset = dirOffset + dirLength;
    if (version >= itsf::kDataOffsetVersion) {
        if (file.size() < itsf::kSizeWithDataOffset) {
            return false;
        }
        dataOffset = ReadLe64(file, itsf::kDataOffsetAt);
    }
    const std::string_view dir = file.substr(dirOffset, dirLength);
    if (dir.substr(0, 4) != "ITSP") {
        return false;
    }
    const std::uint32_t headerLength = ReadLe32(dir, itsp::kHeaderLengthAt);
    const std::uint32_t chunkLength = ReadLe32(dir, itsp::kChunkLengthAt);
    // chmlib allocates a chunk's length for every lookup: the directory must
    // really hold chunks of that length.
    if (chunkLength <= dir_chunk::kListingHeader || headerLength > dir.size() ||
        chunkLength > dir.size() - headerLength) {
        return false;
    }
    if (!DirectoryHasNoLoops(dir, headerLength, chunkLength)) {
        return false;
    }
    for (std::size_t chunkAt = headerLength; chunkLength <= dir.size() - chunkAt;
         chunkAt += chunkLength) {
        const std::string_view listing = dir.substr(chunkAt, chunkLength);
        if (listing.substr(0, 4) != "PMGL") {
            continue;
        }
        const std::uint32_t freeSpace = ReadLe32(listing, dir_chunk::kFreeSpaceAt);
        if (freeSpace > chunkLength - dir_chunk::kListingHeader) {
            continue;
        }
        const std::size_t end = chunkLength - freeSpace;
        std::size_t at = dir_chunk::kListingHeader;
        while (at < end) {
            std::uint64_t nameLength = 0, section = 0, offset = 0, length = 0;
            if (!ReadEncInt(listing, at, end, nameLength) || nameLength > end - at) {
                break;
            }
            const std::string_view name = listing.substr(at, nameLength);
            at += nameLength;
            if (!ReadEncInt(listing, at, end, section) || !ReadEncInt(listing, at, end, offset) ||
                !ReadEncInt(listing, at, end, length)) {
                break;
            }
            const bool control = EqualsIgnoringCase(name, kControlDataName);
            if (!control && !EqualsIgnoringCase(name, kResetTableName)) {
                continue;
            }
            // chmlib reads both while opening, decompressing with what it
            // has not set up yet if they claim the compressed section.
            if (section != 0) {
                return false;
            }
            if (!control) {
                continue;
            }
            if (length < lzx_control::kMinLength || length > lzx_control::kMaxLength ||
                dataOffset > file.size() || offset > file.size() - dataOffset ||
                length > file.size() - dataOffset - offset) {
                return false;
            }
            if (!ControlDataIsUsable(file.substr(dataOffset + offset, length))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace HelpFileDetail
