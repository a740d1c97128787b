// SPDX-License-Identifier: GPL-3.0-or-later
#include "Strings.h"

#include <array>

// Marks a text for the translation tools without needing Qt here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace radio {

namespace {

// One row of the message table. The text is a string literal, so the pointer that LoadResString
// hands out stays valid for the whole run.
struct StringEntry {
    int id;
    const char* text;
};

// The array's size is deduced from the rows, so a new row also grows kIds. Qt's translation lookup
// matches the exact source text in context "Strings", so editing a text here leaves its existing
// translations unused. The %1 and %2 markers are left for the caller to fill in.
constexpr std::array kStrings = {
    StringEntry{ids::kOutOfRange, QT_TRANSLATE_NOOP("Strings", "Out of range,please input again.")},
    StringEntry{ids::kCommunicationError,
                QT_TRANSLATE_NOOP("Strings", "Communication Error,Please check all the "
                                             "connections and the radio power")},
    StringEntry{ids::kDataWillBeCleared, QT_TRANSLATE_NOOP("Strings", "All data will be Cleared!")},
    StringEntry{ids::kCannotOpenPort,
                QT_TRANSLATE_NOOP("Strings", "Could not Open the Port,Please check whether the "
                                             "Port are occupied or the device are ok")},
    StringEntry{
        ids::kProgramInterrupt,
        QT_TRANSLATE_NOOP("Strings", "Program Interrupt, Please reset the radio and try again")},
    StringEntry{ids::kOffStep, QT_TRANSLATE_NOOP("Strings", "Error data Value, please input "
                                                            "according the step value(6.25K/5k).")},
    StringEntry{ids::kCaution, QT_TRANSLATE_NOOP("Strings", "Caution")},
    StringEntry{ids::kBackupFolderUnusable,
                QT_TRANSLATE_NOOP("Strings", "Cannot keep a backup in %1: %2. Nothing was "
                                             "written to the radio.")},
    StringEntry{ids::kBackupReadFailed,
                QT_TRANSLATE_NOOP("Strings", "The radio could not be read for the backup, so "
                                             "nothing was written to it.")},
    StringEntry{ids::kBackupSaveFailed,
                QT_TRANSLATE_NOOP("Strings", "The backup could not be saved: %1. Nothing was "
                                             "written to the radio.")},
    StringEntry{ids::kReadBackFailed,
                QT_TRANSLATE_NOOP("Strings", "The radio was written, but reading it back for "
                                             "the verify failed: the write is not verified.")},
    StringEntry{ids::kVerifyMismatch,
                QT_TRANSLATE_NOOP("Strings", "Verify failed: %1 bytes in the radio differ from "
                                             "the image written, the first at address %2.")},
    StringEntry{ids::kBackupSaved, QT_TRANSLATE_NOOP("Strings", "Backup saved as %1.")},
    StringEntry{ids::kWrittenAndVerified, QT_TRANSLATE_NOOP("Strings", "Written and verified.")},
};

// The ids are copied out in table order at compile time by a constexpr lambda that runs at once,
// so the two range functions can hand out a plain int array without exposing StringEntry.
constexpr std::array<int, kStrings.size()> kIds = [] {
    std::array<int, kStrings.size()> idList{};
    for (std::size_t i = 0; i < kStrings.size(); ++i) {
        idList[i] = kStrings[i].id;
    }
    return idList;
}();

} // namespace

// Linear search over the table, where the first matching row wins. For example,
// LoadResString(ids::kCaution) returns "Caution". An unknown id gets "" rather than null, so
// callers can always use the result as a string.
const char* LoadResString(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return "";
}

// Begin and end form the half-open range [begin, end): end points one past the last id, so loop
// while the pointers differ.
const int* MessageIdsBegin() {
    return kIds.data();
}

const int* MessageIdsEnd() {
    return kIds.data() + kIds.size();
}

} // namespace radio
