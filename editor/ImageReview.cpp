// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ImageReview.h"

#include "editor/CellEditRules.h"
#include "image/ChannelGrid.h"
#include "image/ChannelName.h"
#include "image/ChannelRecord.h"
#include "image/FrequencyCode.h"
#include "image/Options.h"
#include "image/ToneCode.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace radio {

namespace {

// The words of the reports.
namespace words {
constexpr TextPair kChannel{"Channel", "信道"};
constexpr TextPair kOn{"On", "开"};
constexpr TextPair kBadFrequencyBytes{"the bytes decode to no valid frequency",
                                      "字节解码后不是有效的频率"};
constexpr TextPair kOutsideBand{"outside the band", "超出频段"};
constexpr TextPair kOutsideProductBand{"outside the product's band (the image names no band)",
                                       "超出产品的频段 (图像未指定频段)"};
constexpr TextPair kOffStep{"on neither the 5 kHz nor the 6.25 kHz step",
                            "不在 5 kHz 或 6.25 kHz 步进上"};
constexpr TextPair kBadToneBytes{"the bytes decode to no valid tone", "字节解码后不是有效的亚音"};
constexpr TextPair kToneNotListed{"not in the tone list", "不在亚音列表中"};
constexpr TextPair kBadNameBytes{
    "the name bytes hold codes outside the alphabet (A-Z, 0-9, '-', '_')",
    "名称字节含有字母表以外的代码 (A-Z、0-9、'-'、'_')"};
constexpr TextPair kNameTooLong{"longer than the %1 characters the name cell takes",
                                "超过名称单元格可输入的 %1 个字符"};
constexpr TextPair kValue{"value", "值"};
constexpr TextPair kNoChoice{"maps to no choice", "没有对应的选项"};
constexpr TextPair kOtherBytes{"Other bytes", "其他字节"};
constexpr TextPair kDiffer{"differ", "个不同"};
constexpr TextPair kMore{"... and %1 more", "……另有 %1 项"};
constexpr TextPair kNotHeld{"%1 channels or settings cannot be held by %2",
                            "%2 不能接受其中 %1 项信道或设置"};
constexpr TextPair kThisProduct{"this product", "本产品"};
constexpr TextPair kWriteAnyway{": write anyway?", "：仍要写入吗？"};
} // namespace words

// TextPair::In yields a string_view; the view is turned into a std::string here so it can be
// joined with `+`.
std::string Str(std::string_view text) {
    return std::string(text);
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

// Pads to four upper-case hex digits: 0x1A0 becomes "0x01A0". A 16-byte buffer holds the widest
// unsigned result plus "0x" and the terminator.
std::string Hex4(int address) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(address));
    return buf;
}

// Drops leading spaces only, which removes the padding of row labels. A text made only of spaces
// comes back empty, because `erase(0, npos)` removes everything.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Each byte holds two decimal digits, one per nibble. Any nibble above 9 fails the check; for
// example, 0x1A fails.
bool DigitsValid(const std::uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) {
        if ((bytes[i] >> 4) > 9 || (bytes[i] & 0x0F) > 9) {
            return false;
        }
    }
    return true;
}

// Accepts only 0xFF, the values 0 to 36, and 38; any other byte fails. `bytes` must point at
// kNameBytes readable bytes.
bool NameBytesValid(const std::uint8_t* bytes) {
    for (int i = 0; i < kNameBytes; ++i) {
        const std::uint8_t b = bytes[i];
        if (b != 0xFF && b > 36 && b != 38) {
            return false;
        }
    }
    return true;
}

// Reads the option's byte, shifts it right and masks it. For example, byte 0xB4 with shift 4 and
// mask 0x3 gives 0xB & 0x3 = 3.
int FieldValue(const ModelVariant& v, const OptionDef& o, const Image& image) {
    const OptionField& f = v.Field(o.field);
    return (image[static_cast<std::size_t>(f.offset)] >> f.shift) & f.mask;
}

// What the Optional Features dialog shows for an option.
std::string OptionText(const ModelVariant& v, const OptionDef& o, int index, const Image& image,
                       Language lang) {
    // A check box shows On only for index 1; every other index shows the off text, including a
    // negative one.
    if (o.rule == OptionRule::CheckBox) {
        return Str(index == 1 ? words::kOn.In(lang) : texts::kOff.In(lang));
    }
    // A negative index means the value matched no choice, so the raw field value is shown instead,
    // as in "value 12".
    if (index < 0) {
        return Str(words::kValue.In(lang)) + " " + std::to_string(FieldValue(v, o, image));
    }
    return Str(o.choices[static_cast<std::size_t>(index)].In(lang));
}

// Pads a short image with 0xFF up to imageSize, or cuts a long one down to it. Either way, later
// offset reads stay inside the copy.
Image Sized(const ModelVariant& v, const Image& image) {
    Image copy = image;
    copy.resize(static_cast<std::size_t>(v.imageSize), 0xFF);
    return copy;
}

CellTable Shown(const ModelVariant& v, Image& image, Language lang) {
    CellTable table = MakeChannelTable(v, lang);
    ImageToGrid(v, image, table, lang);
    return table;
}

// Returns the reason the cell cannot be held, or an empty string when it can. `rec` is the
// channel's record, and `name` its name bytes.
std::string CellReason(const ModelVariant& v, const GridColumn& column, const std::uint8_t* rec,
                       const std::uint8_t* name, const std::string& text,
                       const std::vector<std::string>& tones, const ProductBand& band,
                       Language lang) {
    switch (column.kind) {
    case ColumnKind::RxFrequency:
    case ColumnKind::TxFrequency: {
        const std::uint8_t* bytes =
            rec +
            (column.kind == ColumnKind::RxFrequency ? record::kRxFrequency : record::kTxFrequency);
        // The stored digits are checked before the shown text. A record with bad digits therefore
        // gets that reason rather than a band or step reason taken from the text.
        if (!DigitsValid(bytes, 4)) {
            return Str(words::kBadFrequencyBytes.In(lang));
        }
        const FrequencyCheck check = CheckFrequency(text, band.limits);
        if (check.verdict == FrequencyVerdict::OutOfRange) {
            // Without a band text, a wording that names no band is used; otherwise the band text
            // follows the words.
            return band.text.empty() ? Str(words::kOutsideProductBand.In(lang))
                                     : Str(words::kOutsideBand.In(lang)) + " " + band.text;
        }
        if (check.verdict == FrequencyVerdict::OffStep) {
            return Str(words::kOffStep.In(lang));
        }
        return {};
    }
    case ColumnKind::DecodeTone:
    case ColumnKind::EncodeTone: {
        const std::uint8_t* bytes =
            rec +
            (column.kind == ColumnKind::DecodeTone ? record::kDecodeTone : record::kEncodeTone);
        // When the high byte marks no tone, there is nothing to check.
        if (ToneHighMeansNone(bytes[1])) {
            return {};
        }
        // The shown text is encoded again and compared with the stored bytes. A mismatch means the
        // shown text does not stand for what is stored.
        const ToneBytes back = EncodeTone(v.toneCode, text);
        if (back.low != bytes[0] || back.high != bytes[1]) {
            return Str(words::kBadToneBytes.In(lang));
        }
        if (std::find(tones.begin(), tones.end(), text) == tones.end()) {
            return Str(words::kToneNotListed.In(lang));
        }
        return {};
    }
    case ColumnKind::Name:
        if (!NameBytesValid(name)) {
            return Str(words::kBadNameBytes.In(lang));
        }
        // A longer name could not be typed again, and the cell's editor
        // would show it cut.
        if (column.maxChars > 0 && text.size() > static_cast<std::size_t>(column.maxChars)) {
            std::string reason(words::kNameTooLong.In(lang));
            // Both language texts contain "%1", so `find` always locates it here.
            reason.replace(reason.find("%1"), 2, std::to_string(column.maxChars));
            return reason;
        }
        return {};
    // Choice cells are given no reason by this function.
    case ColumnKind::Choice:
        break;
    }
    return {};
}

} // namespace

ImageCheckReport CheckImage(const ModelVariant& v, const Image& image, const ProductBand& band,
                            Language lang) {
    ImageCheckReport report;
    // The check works on a sized copy, so the record and name offsets of every channel row lie
    // within it.
    Image copy = Sized(v, image);
    const CellTable table = Shown(v, copy, lang);
    const std::vector<std::string> tones = BuildToneList(v.toneCode, lang);
    for (int r = 1; r <= v.channelRows; ++r) {
        const std::uint8_t* rec = copy.data() + v.RecordOffset(r);
        const std::uint8_t* name = v.HasNames() ? copy.data() + v.NameOffset(r) : nullptr;
        // A row is checked only if at least one data cell shows text. A channel that shows nothing
        // is skipped whole.
        bool shows = false;
        for (int c = 1; c < v.Cols() && !shows; ++c) {
            shows = !table.TextMatrix(r, c).empty();
        }
        for (int c = 1; c < v.Cols() && shows; ++c) {
            const GridColumn& column = v.columns[static_cast<std::size_t>(c)];
            const std::string text = table.TextMatrix(r, c);
            // Empty cells are skipped, except in the name column. This way, name bytes are still
            // checked when the name shows empty.
            if (text.empty() && column.kind != ColumnKind::Name) {
                continue;
            }
            const std::string reason = CellReason(v, column, rec, name, text, tones, band, lang);
            if (!reason.empty()) {
                report.cells.push_back(
                    {r, c, Trimmed(v.RowLabel(r)), Str(column.heading.In(lang)), text, reason});
            }
        }
    }
    // From the use below, a negative index marks an option whose value matches no choice. Check
    // boxes never produce a finding here.
    const std::vector<int> indices = LoadOptions(v, copy);
    for (std::size_t i = 0; i < v.options.size(); ++i) {
        const OptionDef& o = v.options[i];
        if (o.rule == OptionRule::CheckBox || indices[i] >= 0) {
            continue;
        }
        const int value = FieldValue(v, o, copy);
        report.options.push_back({static_cast<int>(i), Str(o.label.In(lang)),
                                  v.Field(o.field).offset, value,
                                  Str(words::kValue.In(lang)) + " " + std::to_string(value) + " " +
                                      Str(words::kNoChoice.In(lang))});
    }
    return report;
}

// Cell lines come first, then option lines, each in the order the check found them.
std::vector<std::string> ImageCheckReport::Lines(Language lang) const {
    std::vector<std::string> lines;
    for (const CellFinding& f : cells) {
        lines.push_back(Str(words::kChannel.In(lang)) + " " + f.channel + ", " + f.column + " " +
                        Quote(f.text) + ": " + f.reason);
    }
    for (const OptionFinding& f : options) {
        lines.push_back(f.label + ": " + f.reason);
    }
    return lines;
}

std::vector<std::string> ImageCheckReport::FirstLines(Language lang, std::size_t limit) const {
    std::vector<std::string> lines = Lines(lang);
    // For example, 20 lines with limit 15 keep 15 lines and add "... and 5 more", giving 16 lines
    // in all.
    if (lines.size() > limit) {
        const std::size_t more = lines.size() - limit;
        lines.resize(limit);
        lines.push_back(FillMessageArgs(words::kMore.In(lang), {std::to_string(more)}));
    }
    return lines;
}

std::string NotHeldSummary(const ImageCheckReport& report, const ProductBand& band, Language lang) {
    const std::string product = band.text.empty() ? Str(words::kThisProduct.In(lang)) : band.text;
    return FillMessageArgs(words::kNotHeld.In(lang), {std::to_string(report.Count()), product});
}

std::string WriteAnywayQuestion(const ImageCheckReport& report, const ProductBand& band,
                                Language lang) {
    // The "\n" here, followed by the "\n" that starts each line below, leaves one blank line
    // between the question and the findings.
    std::string text =
        NotHeldSummary(report, band, lang) + Str(words::kWriteAnyway.In(lang)) + "\n";
    for (const std::string& line : report.FirstLines(lang)) {
        text += "\n" + line;
    }
    return text;
}

// Both images are sized and shown through the grid, so their differences are compared as the grid
// and the dialog would display them.
ImageDiff DiffImages(const ModelVariant& v, const Image& a, const Image& b, Language lang) {
    ImageDiff diff;
    Image ia = Sized(v, a);
    Image ib = Sized(v, b);
    const CellTable ta = Shown(v, ia, lang);
    const CellTable tb = Shown(v, ib, lang);

    // Bytes whose difference a line below already shows.
    std::set<int> shown;
    const auto showRange = [&shown](int first, int n) {
        for (int i = 0; i < n; ++i) {
            shown.insert(first + i);
        }
    };
    // Only rows whose shown texts differ are listed. Bytes of a row whose texts all match, but
    // whose bytes differ, fall through to the other bytes.
    for (int r = 1; r <= v.channelRows; ++r) {
        bool rowDiffers = false;
        for (int c = 1; c < v.Cols(); ++c) {
            const std::string textA = ta.TextMatrix(r, c);
            const std::string textB = tb.TextMatrix(r, c);
            if (textA == textB) {
                continue;
            }
            rowDiffers = true;
            diff.cells.push_back({r, c, Trimmed(v.RowLabel(r)),
                                  Str(v.columns[static_cast<std::size_t>(c)].heading.In(lang)),
                                  textA, textB});
        }
        if (!rowDiffers) {
            continue;
        }
        // The whole record, the name bytes and the row's scan bitmap byte count as shown, so none
        // of them is listed again as other bytes.
        showRange(v.RecordOffset(r), record::kSize);
        if (v.HasNames()) {
            showRange(v.NameOffset(r), kNameBytes);
        }
        for (const GridColumn& column : v.columns) {
            if (column.kind == ColumnKind::Choice &&
                column.choice.storage == ChoiceField::Storage::ScanAddBitmap) {
                // One bit per channel, eight channels to a byte: row 9 gives (9 - 1) / 8 = 1, the
                // second bitmap byte.
                shown.insert(column.choice.bitmapOffset + (r - 1) / 8);
            }
        }
    }

    const std::vector<int> oa = LoadOptions(v, ia);
    const std::vector<int> ob = LoadOptions(v, ib);
    for (std::size_t i = 0; i < v.options.size(); ++i) {
        const OptionDef& o = v.options[i];
        // Options are compared by their shown text. Two raw values that show the same text, such
        // as two check box values other than 1 (both show off), are not listed here; their byte is
        // not marked shown either, so it appears under other bytes.
        const std::string textA = OptionText(v, o, oa[i], ia, lang);
        const std::string textB = OptionText(v, o, ob[i], ib, lang);
        if (textA == textB) {
            continue;
        }
        diff.options.push_back({static_cast<int>(i), Str(o.label.In(lang)), textA, textB});
        shown.insert(v.Field(o.field).offset);
    }

    // The rest in 16-byte lines; neighbouring lines join into one range.
    for (int address = 0; address < v.imageSize; ++address) {
        const auto at = static_cast<std::size_t>(address);
        if (ia[at] == ib[at] || shown.count(address)) {
            continue;
        }
        // Rounds down to the start of the 16-byte line: 0x123 gives 0x120, and the range becomes
        // 0x120 to 0x12F.
        const int line = address & ~0x0F;
        // Joins when this line follows the last range or falls inside it. For example, after a
        // range ending at 0x12F, a byte at 0x134 extends that range to 0x13F. `count` counts
        // bytes, not lines.
        if (!diff.otherBytes.empty() && diff.otherBytes.back().last + 1 >= line) {
            diff.otherBytes.back().last = line + 0x0F;
            ++diff.otherBytes.back().count;
        } else {
            diff.otherBytes.push_back({line, line + 0x0F, 1});
        }
    }
    return diff;
}

std::vector<std::string> ImageDiff::Lines(Language lang) const {
    std::vector<std::string> lines;
    for (const CellDifference& d : cells) {
        lines.push_back(Str(words::kChannel.In(lang)) + " " + d.channel + ", " + d.column + ": A " +
                        Quote(d.a) + ", B " + Quote(d.b));
    }
    for (const OptionDifference& d : options) {
        lines.push_back(d.label + ": A " + Quote(d.a) + ", B " + Quote(d.b));
    }
    for (const ByteRangeDifference& d : otherBytes) {
        lines.push_back(Str(words::kOtherBytes.In(lang)) + " " + Hex4(d.first) + "-" +
                        Hex4(d.last) + ": " + std::to_string(d.count) + " " +
                        Str(words::kDiffer.In(lang)));
    }
    return lines;
}

std::string ImageDiff::Summary(Language lang) const {
    // Adds up the byte counts of all the ranges, so the summary gives bytes rather than ranges.
    std::size_t other = 0;
    for (const ByteRangeDifference& d : otherBytes) {
        other += static_cast<std::size_t>(d.count);
    }
    // Each language has its own whole sentence, not words swapped into one pattern.
    if (lang == Language::Chinese) {
        return std::to_string(cells.size()) + " 个单元格, " + std::to_string(options.size()) +
               " 个选项, " + std::to_string(other) + " 个其他字节不同";
    }
    return std::to_string(cells.size()) + " cells, " + std::to_string(options.size()) +
           " options and " + std::to_string(other) + " other bytes differ";
}

} // namespace radio
