// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef _WIN32

#include "SerialPortWin32.h"

#include <algorithm>
#include <cctype>

#include <windows.h>

namespace radio {

namespace {

// The header keeps the handle as void*, so windows.h stays out of it; this turns it back into a
// HANDLE for each call.
HANDLE H(void* handle) {
    return static_cast<HANDLE>(handle);
}

// Ports above COM9 open only through the device namespace; the prefix does
// no harm to the others.
std::string DevicePath(const std::string& name) {
    // Only COM followed by digits, in any case, gets the prefix: "COM12" and "com3" become
    // "\\.\COM12" and "\\.\com3", while "COM", "COMX" or a full device path pass through
    // unchanged.
    if (name.size() > 3 && std::all_of(name.begin() + 3, name.end(),
                                       [](unsigned char c) { return std::isdigit(c); })) {
        std::string head = name.substr(0, 3);
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == "com")
            return "\\\\.\\" + name;
    }
    return name;
}

// The system's English text for `error`, with trailing line breaks, spaces and periods cut so it
// reads well after "name: "; "system error N" when the system has no text.
std::string SystemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : std::string();
    if (text)
        ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    if (message.empty())
        message = "system error " + std::to_string(error);
    return message;
}

std::string DescribeOpenError(const std::string& name, DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return name + ": no such device";
    case ERROR_ACCESS_DENIED: // what an exclusive port held by another program gives
    case ERROR_SHARING_VIOLATION:
        return name + ": in use by another program";
    default:
        return name + ": " + SystemMessage(error);
    }
}

} // namespace

std::unique_ptr<Win32SerialPort> Win32SerialPort::Open(const std::string& name,
                                                       std::string& reason) {
    // Share mode 0 makes the open exclusive, so a second open of the same port fails with
    // ERROR_ACCESS_DENIED. Without an overlapped flag, reads and writes block until done or timed
    // out.
    const HANDLE handle = ::CreateFileA(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = DescribeOpenError(name, ::GetLastError());
        return nullptr;
    }
    reason.clear();
    return std::unique_ptr<Win32SerialPort>(new Win32SerialPort(handle));
}

Win32SerialPort::~Win32SerialPort() {
    Close();
}

void Win32SerialPort::Configure() {
    if (!m_handle)
        return;
    ::SetupComm(H(m_handle), 1024, 512);
    // These values give Read and Write the time-outs SerialPort.h sets out: a 3-byte read ends at
    // the latest after 500 * 3 + 90 = 1590 ms, or 30 ms after a byte.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 30;
    timeouts.ReadTotalTimeoutMultiplier = 500;
    timeouts.ReadTotalTimeoutConstant = 90;
    timeouts.WriteTotalTimeoutMultiplier = 50;
    timeouts.WriteTotalTimeoutConstant = 50;
    ::SetCommTimeouts(H(m_handle), &timeouts);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // When GetCommState fails, the port keeps its settings. Otherwise only the fields set here
    // change, so flow control stays as read.
    if (::GetCommState(H(m_handle), &dcb)) {
        dcb.BaudRate = CBR_9600;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        ::SetCommState(H(m_handle), &dcb);
    }
}

void Win32SerialPort::PurgeAll() {
    if (m_handle)
        ::PurgeComm(H(m_handle), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

void Win32SerialPort::PurgeBuffers() {
    if (m_handle)
        ::PurgeComm(H(m_handle), PURGE_TXCLEAR | PURGE_RXCLEAR);
}

bool Win32SerialPort::Write(const std::uint8_t* data, std::size_t n) {
    if (!m_handle)
        return false;
    // Success needs `written` to equal the full n. A write stopped short by the write time-out
    // returns false.
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(n, MAXDWORD));
    DWORD written = 0;
    return ::WriteFile(H(m_handle), data, length, &written, nullptr) && written == n;
}

bool Win32SerialPort::Read(std::uint8_t* buffer, std::size_t n, std::size_t& received) {
    received = 0;
    if (!m_handle)
        return false;
    const DWORD length = static_cast<DWORD>(std::min<std::size_t>(n, MAXDWORD));
    DWORD got = 0;
    // A time-out still returns TRUE with fewer bytes in `got`, so that case is success with a
    // short count; only a failed call is false.
    const BOOL ok = ::ReadFile(H(m_handle), buffer, length, &got, nullptr);
    received = got;
    return ok != FALSE;
}

void Win32SerialPort::Close() {
    if (!m_handle)
        return;
    ::CloseHandle(H(m_handle));
    // With nullptr marking the port as closed, a second Close and the destructor do nothing, and
    // every other method returns early.
    m_handle = nullptr;
}

} // namespace radio

#endif // _WIN32
