// SPDX-License-Identifier: GPL-3.0-or-later
// help_stamp FILE.chm: sets the two compile times chmcmd writes into a help
// file (in its ITSF header and in record 10 of "#SYSTEM") to zero, so that
// compiling the same topics twice gives the same bytes and the package
// builds reproducibly. No reader of the files uses them.
//
// FILE.chm is chmcmd's output in the build's private staging folder, which
// compile_help.cmake renames into place afterwards; it is rewritten in place.
#include <chm_lib.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::uint64_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

int Fail(const std::string& path, const std::string& why) {
    std::cerr << "help_stamp: " << path << ": " << why << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: help_stamp FILE.chm\n";
        return 2;
    }
    const std::string path = argv[1];
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Version 3 of the header: the time at 0x10, the offset of section 0's
    // content at 0x58.
    constexpr std::size_t kHeaderTime = 0x10;
    constexpr std::size_t kContentOffset = 0x58;
    if (bytes.size() < 0x60 || bytes.compare(0, 4, "ITSF") != 0 || Little(bytes, 4, 4) != 3) {
        return Fail(path, "not a version 3 HTML Help file");
    }

    chmFile* file = chm_open(path.c_str());
    if (file == nullptr) {
        return Fail(path, "chmlib cannot open it");
    }
    chmUnitInfo system{};
    const bool found = chm_resolve_object(file, "/#SYSTEM", &system) == CHM_RESOLVE_SUCCESS;
    chm_close(file);
    const std::uint64_t start = Little(bytes, kContentOffset, 8) + system.start;
    if (!found || system.space != CHM_UNCOMPRESSED || start > bytes.size() ||
        system.length > bytes.size() - start) {
        return Fail(path, "no readable #SYSTEM");
    }

    // "#SYSTEM": a 4-byte version, then records of a 16-bit code, a 16-bit
    // length and the data.
    bool stamped = false;
    const std::uint64_t end = start + system.length;
    for (std::uint64_t at = start + 4; at + 4 <= end;) {
        const auto code = Little(bytes, at, 2);
        const auto length = Little(bytes, at + 2, 2);
        if (at + 4 + length > end) {
            break;
        }
        if (code == 10 && length >= 4) {
            bytes.replace(at + 4, 4, 4, '\0');
            stamped = true;
        }
        at += 4 + length;
    }
    if (!stamped) {
        return Fail(path, "#SYSTEM has no compile time");
    }
    bytes.replace(kHeaderTime, 4, 4, '\0');

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return Fail(path, "cannot be written");
    }
    return 0;
}
