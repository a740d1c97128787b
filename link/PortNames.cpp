// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortNames.h"

#ifdef _WIN32
#include "SerialPortWin32.h"
#include <windows.h>
#else
#include "SerialPortPosix.h"
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <utility>

namespace radio {

namespace {

// Strips leading and trailing whitespace. An all-space string gives "".
std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

#ifndef _WIN32

// N for "comN" in any case with N = 1..4, else 0.
int ComNumber(const std::string& name) {
    // Needs exactly four characters: "COM3", "com3" and "Com3" give 3, while "com5", "com0" and
    // "com10" give 0.
    if (name.size() != 4)
        return 0;
    for (int i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != "com"[i])
            return 0;
    }
    return name[3] >= '1' && name[3] <= '4' ? name[3] - '0' : 0;
}

namespace fs = std::filesystem;

// A missing or unreadable file, or one with no line, gives "". This is how sysfs attributes that
// are absent show up.
std::string ReadLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    return Trim(line);
}

// The number after `prefix` in a device name, or -1 when the rest is not digits.
long long SuffixNumber(const std::string& name, const std::string& prefix) {
    // At least one character must follow the prefix: "ttyUSB" alone gives -1.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size());
    // At most 9 digits, so std::stoll always stays in range. "ttyUSB12" gives 12, while "ttyUSB1a"
    // gives -1.
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoll(digits);
}

// Device names with `prefix` in `devDir`, in natural order.
std::vector<std::string> NamesWithPrefix(const fs::path& devDir, const std::string& prefix) {
    std::vector<std::pair<long long, std::string>> found;
    std::error_code ec;
    // A missing folder or an iteration error stops the walk and yields whatever was found so far,
    // possibly nothing.
    for (fs::directory_iterator it(devDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        const long long number = SuffixNumber(name, prefix);
        if (number >= 0)
            found.emplace_back(number, std::move(name));
    }
    // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10. Equal numbers such as "02" and
    // "2" fall back to name order.
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found)
        names.push_back(std::move(f.second));
    return names;
}

// A built-in port node exists for every possible UART; only those with a
// device behind them and a known UART type are real.
bool IsRealBuiltInPort(const fs::path& sysTty) {
    std::error_code ec;
    // A node without a "device" link has no hardware behind it.
    if (!fs::exists(sysTty / "device", ec))
        return false;
    // 0 is PORT_UNKNOWN; an unreadable type gives the port the benefit of the doubt.
    return ReadLine(sysTty / "type") != "0";
}

// If the device link cannot be resolved, `info` is left untouched. The driver name is the last
// component of the resolved driver link.
void DescribeFromSysfs(const fs::path& sysTty, SerialDeviceInfo& info) {
    std::error_code ec;
    const fs::path device = fs::canonical(sysTty / "device", ec);
    if (ec)
        return;
    const fs::path driver = fs::canonical(device / "driver", ec);
    if (!ec)
        info.driver = driver.filename().string();
    // The USB device is a few levels above the tty's interface.
    fs::path dir = device;
    // Climbs from the device folder itself up to 4 levels, stopping at the root. The first folder
    // holding idVendor supplies all USB fields, and the loop ends there.
    for (int level = 0; level < 4 && dir.has_parent_path() && dir != dir.parent_path();
         ++level, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec))
            continue;
        info.manufacturer = ReadLine(dir / "manufacturer");
        info.product = ReadLine(dir / "product");
        info.serialNumber = ReadLine(dir / "serial");
        const std::string vendor = ReadLine(dir / "idVendor");
        const std::string product = ReadLine(dir / "idProduct");
        // The id is set only when both halves were read, giving "vendor:product".
        if (!vendor.empty() && !product.empty())
            info.usbId = vendor + ":" + product;
        break;
    }
}

// Builds the one-line text from the fields. For example, no maker or product, usbId "1234:abcd"
// and driver "d" give "USB serial adapter (USB 1234:abcd, driver d)".
std::string Describe(const SerialDeviceInfo& info) {
    std::string name = info.manufacturer;
    if (!info.product.empty()) {
        // A prefix test: a product that begins with the maker's name replaces it instead of being
        // appended.
        if (name.empty() || info.product.rfind(name, 0) == 0)
            name = info.product; // products often repeat the maker's name
        else
            name += " " + info.product;
    }
    std::vector<std::string> extras;
    if (!info.usbId.empty())
        extras.push_back("USB " + info.usbId);
    if (!info.serialNumber.empty())
        extras.push_back("serial number " + info.serialNumber);
    if (!info.driver.empty())
        extras.push_back("driver " + info.driver);
    if (name.empty())
        name = info.usbId.empty() ? "serial port" : "USB serial adapter";
    if (extras.empty())
        return name;
    std::string text = name + " (";
    for (std::size_t i = 0; i < extras.size(); ++i)
        text += (i ? ", " : "") + extras[i];
    return text + ")";
}

#endif // !_WIN32

} // namespace

#ifdef _WIN32

// Probes COM1 to COM255 by name. A nonzero return means the name is defined, and its target text
// fills the description field.
std::vector<SerialDeviceInfo> ListSerialDevices() {
    std::vector<SerialDeviceInfo> devices;
    char target[512];
    for (int n = 1; n <= 255; ++n) {
        const std::string name = "COM" + std::to_string(n);
        if (::QueryDosDeviceA(name.c_str(), target, sizeof target) != 0)
            devices.push_back({name, target, {}, {}, {}, {}, {}});
    }
    return devices;
}

// On Windows the folders are ignored; the test overload lists the real ports.
std::vector<SerialDeviceInfo> ListSerialDevices(const std::string&, const std::string&) {
    return ListSerialDevices();
}

#else

std::vector<SerialDeviceInfo> ListSerialDevices() {
    return ListSerialDevices("/dev", "/sys/class/tty");
}

std::vector<SerialDeviceInfo> ListSerialDevices(const std::string& devDir,
                                                const std::string& sysClassTtyDir) {
    const fs::path dev(devDir);
    const fs::path sys(sysClassTtyDir);
    std::vector<SerialDeviceInfo> devices;
    // USB adapters come first, then ACM devices, then built-in ports. Only the built-in group is
    // filtered for real hardware.
    for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        const bool builtIn = std::string(prefix) == "ttyS";
        for (const std::string& name : NamesWithPrefix(dev, prefix)) {
            if (builtIn && !IsRealBuiltInPort(sys / name))
                continue;
            SerialDeviceInfo info;
            info.path = (dev / name).string();
            DescribeFromSysfs(sys / name, info);
            info.description = Describe(info);
            devices.push_back(std::move(info));
        }
    }
    return devices;
}

#endif

// Non-comN names pass through unchanged. A non-blank, trimmed profile entry wins. Otherwise N
// counts from 1 into the device list: com2 with three devices opens the second, and com3 with two
// devices gives "".
std::string ResolvePortName(const std::string& name, const ProfilePortLookup& profilePort,
                            const DeviceLister& listDevices) {
#ifdef _WIN32
    (void)profilePort;
    (void)listDevices;
    return name;
#else
    const int n = ComNumber(name);
    if (n == 0)
        return name;
    if (profilePort) {
        std::string fromProfile = Trim(profilePort(n));
        if (!fromProfile.empty())
            return fromProfile;
    }
    // An empty lister falls back to the system's devices.
    const std::vector<SerialDeviceInfo> devices = listDevices ? listDevices() : ListSerialDevices();
    if (static_cast<std::size_t>(n) <= devices.size())
        return devices[static_cast<std::size_t>(n) - 1].path;
    return {};
#endif
}

SystemPortOpener::SystemPortOpener(ProfilePortLookup profilePort, DeviceLister listDevices)
    : m_profilePort(std::move(profilePort)), m_listDevices(std::move(listDevices)) {}

std::unique_ptr<ISerialPort> SystemPortOpener::Open(const std::string& name, std::string& reason) {
    // A blank name is refused before any lookup, so the "no device" reason below always quotes a
    // non-blank name.
    if (Trim(name).empty()) {
        reason = "No serial port was chosen";
        return nullptr;
    }
    const std::string device = ResolvePortName(name, m_profilePort, m_listDevices);
    if (device.empty()) {
        reason = "No serial device is known as " + name;
        return nullptr;
    }
#ifdef _WIN32
    return Win32SerialPort::Open(device, reason);
#else
    return PosixSerialPort::Open(device, reason);
#endif
}

} // namespace radio
