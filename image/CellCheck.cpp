// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/CellCheck.h"

#include "image/ChannelGrid.h"
#include "image/ChannelName.h"
#include "image/ToneCode.h"

namespace radio {

namespace {

// Accepts the text as given, with no reason.
CellCheck Pass(std::string_view text) {
    return {true, std::string(text), {}};
}
// Refuses with the reason and no text to store.
CellCheck Refuse(std::string reason) {
    return {false, {}, std::move(reason)};
}

// Round trip: the text is encoded for this variant's tone code and decoded back, and it passes
// only if the decoded text equals the input exactly, so GridToImage stores what the cell says. A
// text whose encoding has the "none" high byte passes only when kNone.Matches it. Any other text
// that lands on "none" is refused rather than silently stored as no tone.
CellCheck CheckTone(const ModelVariant& v, std::string_view text) {
    const ToneBytes b = EncodeTone(v.toneCode, text);
    const std::string back =
        ToneHighMeansNone(b.high) ? std::string() : DecodeTone(v.toneCode, b.low, b.high);
    const bool same = ToneHighMeansNone(b.high) ? texts::kNone.Matches(text) : back == text;
    if (!same) {
        return Refuse("is not a tone this radio can hold (such as \"None\", \"88.5\", "
                      "\"D023N\" or \"D023I\")");
    }
    return Pass(text);
}

// Passes when ChoiceItemIndex finds an item. Otherwise the reason lists every item's English text
// in order; for items A and B it reads: is not one of "A", "B".
CellCheck CheckChoice(const GridColumn& col, std::string_view text) {
    if (ChoiceItemIndex(col.choice, text) >= 0) {
        return Pass(text);
    }
    std::string items;
    for (const ChoiceItem& item : col.choice.items) {
        items += items.empty() ? "" : ", ";
        items += "\"" + std::string(item.text.en) + "\"";
    }
    return Refuse("is not one of " + items);
}

// Upper-cases first, so "ch-1" passes and is stored as "CH-1". Characters are checked before
// length, so a long name that also holds a bad character gets the character reason.
CellCheck CheckName(std::string_view text) {
    const std::string upper = UpperAscii(text);
    for (char c : upper) {
        if (!IsNameChar(c)) {
            return Refuse("holds a character a channel name cannot: use A-Z, 0-9, '-' and '_'");
        }
    }
    if (upper.size() > static_cast<std::size_t>(kNameBytes)) {
        return Refuse("is longer than 8 characters");
    }
    return Pass(upper);
}

} // namespace

// An empty text passes before any column check, even for column 0 or an out-of-range column.
// Frequencies are checked without a band: plain decimal, at least 10 MHz and under 1000 MHz, and
// no step is checked.
CellCheck CheckCellText(const ModelVariant& variant, int col, std::string_view text) {
    if (text.empty()) {
        return Pass(text);
    }
    if (col < 1 || col >= variant.Cols()) {
        return Refuse("is outside the channel table");
    }
    const GridColumn& c = variant.columns[static_cast<std::size_t>(col)];
    switch (c.kind) {
    case ColumnKind::RxFrequency:
    case ColumnKind::TxFrequency:
        if (const FrequencyCheck f = CheckFrequency(text, std::nullopt); !f.Accepted()) {
            return Refuse(f.reason);
        }
        return Pass(text);
    case ColumnKind::DecodeTone:
    case ColumnKind::EncodeTone:
        return CheckTone(variant, text);
    case ColumnKind::Choice:
        return CheckChoice(c, text);
    case ColumnKind::Name:
        return CheckName(text);
    }
    return Refuse("is not valid here");
}

} // namespace radio
