// SPDX-License-Identifier: GPL-3.0-or-later
// Every parser of a typed or imported cell text, fed each line of the input:
// frequencies, cell checks of every column of every model, tones, option and
// scan texts, and the locale-free number readers.
#include "FuzzSupport.h"
#include "dialogs/ScanInfo.h"
#include "editor/CellEditRules.h"
#include "image/CellCheck.h"
#include "image/MemoryImage.h"
#include "image/Options.h"
#include "image/ScaleDecimal.h"
#include "image/ToneCode.h"
#include "image/Variant.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using radio::fuzz::Fail;

// Each line is checked against both bands. A refused text carries no obligation, but an accepted
// one must give a count inside the band, and the text it stores must check again as the same
// count, so a stored cell never turns invalid when it is read back.
void Frequency(std::string_view line) {
    // A narrow band and the widest storable one.
    for (const radio::BandLimits band :
         {radio::BandLimits{13600000, 17400000}, radio::BandLimits{1, 99999999}}) {
        const radio::FrequencyCheck check = radio::CheckFrequency(line, band);
        if (!check.Accepted())
            continue;
        if (check.count < band.lower || check.count > band.upper)
            Fail("CheckFrequency accepted a count outside the band");
        // What the cell stores must pass again as the same frequency.
        const radio::FrequencyCheck again = radio::CheckFrequency(check.text, band);
        if (!again.Accepted() || again.count != check.count)
            Fail("stored frequency text does not check as the same frequency");
    }
}

// Every column from 1 upward of every variant is tried. An accepted text must be a fixed point:
// checking the stored text again must accept it and give it back unchanged.
void Cells(std::string_view line) {
    for (const radio::ModelVariant* v : radio::AllVariants()) {
        for (int col = 1; col < v->Cols(); ++col) {
            const radio::CellCheck check = radio::CheckCellText(*v, col, line);
            if (!check.ok)
                continue;
            const radio::CellCheck again = radio::CheckCellText(*v, col, check.text);
            if (!again.ok || again.text != check.text)
                Fail("accepted cell text does not check again unchanged");
        }
    }
    // The line is encoded as a tone for both kinds. It is decoded only when the high byte does not
    // mean none, and that result is ignored: the call only has to return without a crash.
    for (radio::ToneCodeKind kind : {radio::ToneCodeKind::Lark, radio::ToneCodeKind::Wren}) {
        const radio::ToneBytes tone = radio::EncodeTone(kind, line);
        if (!radio::ToneHighMeansNone(tone.high))
            (void)radio::DecodeTone(kind, tone.low, tone.high);
    }
}

// The line is split at its first '=', so "a=b" gives label "a" and choice "b". A line without '='
// becomes the whole label with an empty choice. Each variant starts from a fresh default image.
void Options(std::string_view line) {
    const std::size_t eq = line.find('=');
    const std::string_view label = line.substr(0, eq);
    const std::string_view choice = eq == std::string_view::npos ? "" : line.substr(eq + 1);
    for (const radio::ModelVariant* v : radio::AllVariants()) {
        radio::Image image = radio::MakeDefaultImage(*v);
        std::vector<int> indices = radio::LoadOptions(*v, image);
        const std::size_t count = indices.size();
        std::string error;
        // An accepted setting must keep the number of option indices and load back unchanged after
        // it is stored. A refusal must leave an error message.
        if (radio::SetOptionByText(*v, indices, label, choice, error)) {
            if (indices.size() != count)
                Fail("SetOptionByText changed the option count");
            radio::StoreOptions(*v, image, indices);
            if (radio::LoadOptions(*v, image) != indices)
                Fail("stored option index loads back as another");
        } else if (error.empty()) {
            Fail("SetOptionByText refused without a message");
        }
    }
}

// This is the same split at the first '=' as for options, but only for the Lark scan values. An
// accepted field must still render its lines, and storing it must never resize the image.
void Scan(std::string_view line) {
    const radio::ModelVariant& lark = radio::VariantFor(radio::Model::Lark);
    const std::size_t eq = line.find('=');
    const std::string_view field = line.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : line.substr(eq + 1);
    radio::Image image = radio::MakeDefaultImage(lark);
    radio::ScanValues values = radio::LoadScanValues(image, radio::VariantFor(radio::Model::Lark));
    std::string error;
    if (radio::SetScanField(values, field, value, error)) {
        (void)radio::ScanLines(values, radio::Language::English);
        const radio::Image before = image;
        // When StoreScanValues refuses, the image must stay byte for byte as it was.
        if (!radio::StoreScanValues(lark, image, values) && image != before)
            Fail("refused StoreScanValues changed the image");
        if (image.size() != before.size())
            Fail("StoreScanValues changed the image size");
    }
    // The dialog number readers get the whole line; only a crash would count as a failure.
    double d = 0;
    int i = 0;
    (void)radio::ParseDialogNumber(line, d);
    (void)radio::ParseDialogInteger(line, i);
}

// The leading number is scaled by four factors. A NaN or infinite value skips the size check. The
// 4.0e9 bound lies about twice past the int32 maximum of roughly 2.1e9, so only a product that is
// clearly out of range counts as a wrong fit.
void Numbers(std::string_view line) {
    const double x = radio::ParseLeadingNumber(line);
    (void)radio::ParseLeadingInt(line);
    for (double factor : {100000.0, 20.0, 10.0, 0.05}) {
        (void)radio::ScaleDecimal(x, factor);
        const auto scaled = radio::ScaleToInt32(x, factor);
        if (scaled && std::isfinite(x) && std::fabs(x * factor) > 4.0e9)
            Fail("ScaleToInt32 fitted a product far beyond 32 bits");
    }
}

} // namespace

// The input is cut at each '\n', and every piece goes through all five checks. The piece after the
// last newline runs too: "a\nb" runs "a" then "b", "a\n" runs "a" then "", and an input with no
// newline is a single line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (true) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        Frequency(line);
        Cells(line);
        Options(line);
        Scan(line);
        Numbers(line);
        // The loop breaks only after the last piece has been checked, so a final line without a
        // newline is never skipped.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
