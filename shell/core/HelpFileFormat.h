// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a compiled help file as the reader and its checks see them:
// little-endian words, the directory's variable-length numbers, and the
// places of the header fields they read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace HelpFileFormat {

inline std::uint16_t ReadLe16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline std::uint32_t ReadLe32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

inline std::uint64_t ReadLe64(std::string_view bytes, std::size_t at) {
    return ReadLe32(bytes, at) | static_cast<std::uint64_t>(ReadLe32(bytes, at + 4)) << 32;
}

// The directory's variable-length numbers: 7 bits a byte, high bit set on
// all but the last. False when the number runs past `end` or is too long.
inline bool ReadEncInt(std::string_view chunk, std::size_t& at, std::size_t end,
                       std::uint64_t& value) {
    value = 0;
    for (int bytes = 0; at < end && bytes < 10; ++bytes) {
        const auto b = static_cast<unsigned char>(chunk[at++]);
        value = (value << 7) | (b & 0x7Fu);
        if ((b & 0x80u) == 0) {
            return true;
        }
    }
    return false;
}

// Help files hold small pages; a larger object means a damaged file, which
// must not make the reader allocate whatever it claims.
inline constexpr std::uint64_t kMaxObjectSize = std::uint64_t{64} << 20;

// The LZX transform's objects, which chmlib reads while opening a file.
inline constexpr std::string_view kControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
inline constexpr std::string_view kResetTableName =
    "::DataSpace/Storage/MSCompressed/Transform/"
    "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

// The file header ("ITSF").
namespace itsf {
inline constexpr std::size_t kVersionAt = 4;
inline constexpr std::size_t kDirectoryOffsetAt = 0x48;
inline constexpr std::size_t kDirectoryLengthAt = 0x50;
inline constexpr std::size_t kSize = 0x58; // up to version 2
// From version 3 the header says where the content section starts; before,
// it follows the directory.
inline constexpr std::uint32_t kDataOffsetVersion = 3;
inline constexpr std::size_t kDataOffsetAt = 0x58;
inline constexpr std::size_t kSizeWithDataOffset = 0x60;
} // namespace itsf

// The directory header ("ITSP") and its chunks.
namespace itsp {
inline constexpr std::size_t kHeaderLengthAt = 8;
inline constexpr std::size_t kChunkLengthAt = 0x10;
inline constexpr std::size_t kIndexRootAt = 0x1C; // -1 when there is no index
inline constexpr std::size_t kFirstListingAt = 0x20;
inline constexpr std::size_t kMinLength = 0x54;
} // namespace itsp

namespace dir_chunk {
inline constexpr std::size_t kFreeSpaceAt = 4;    // both kinds: unused bytes at the chunk's end
inline constexpr std::size_t kListingNextAt = 16; // "PMGL": the next listing chunk, -1 at the end
inline constexpr std::size_t kListingHeader = 20; // "PMGL": where its entries start
inline constexpr std::size_t kIndexHeader = 8;    // "PMGI": where its entries start
} // namespace dir_chunk

// The LZX control data.
namespace lzx_control {
inline constexpr std::size_t kVersionAt = 8; // version 2 counts in 32 KB units
inline constexpr std::uint32_t kUnitsVersion = 2;
inline constexpr std::uint32_t kUnit = 0x8000;
inline constexpr std::size_t kResetIntervalAt = 12;
inline constexpr std::size_t kWindowSizeAt = 16;
inline constexpr std::size_t kCacheSizeAt = 20;
inline constexpr std::uint64_t kMinLength = 0x18;
inline constexpr std::uint64_t kMaxLength = 4096;
inline constexpr std::uint32_t kMinWindow = 1u << 15;
inline constexpr std::uint32_t kMaxWindow = 1u << 21;
} // namespace lzx_control

// The LZX reset table.
namespace reset_table {
inline constexpr std::size_t kBlockLengthAt = 0x20; // 64 bits
inline constexpr std::uint64_t kMaxBlockLength = lzx_control::kMaxWindow;
} // namespace reset_table

// "#IVB", the context map: a 32-bit byte count, then entries of a context
// number and the offset of the topic's name in "#STRINGS".
namespace ivb {
inline constexpr std::size_t kByteCountAt = 0;
inline constexpr std::size_t kEntriesAt = 4;
inline constexpr std::size_t kEntrySize = 8;
inline constexpr std::size_t kContextAt = 0;    // in an entry
inline constexpr std::size_t kNameOffsetAt = 4; // in an entry
} // namespace ivb

// "#SYSTEM": a 32-bit version, then records of a 16-bit code, a 16-bit data
// length and the data.
namespace system_file {
inline constexpr std::size_t kRecordsAt = 4;
inline constexpr std::size_t kRecordHeader = 4;
inline constexpr std::size_t kCodeAt = 0;   // in a record
inline constexpr std::size_t kLengthAt = 2; // in a record
inline constexpr std::uint16_t kDefaultTopic = 2;
inline constexpr std::uint16_t kTitle = 3;
} // namespace system_file

} // namespace HelpFileFormat
