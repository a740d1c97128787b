// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelFit.h"

#include "CellCheck.h"
#include "CellEditRules.h"
#include "ChannelGrid.h"
#include "ToneCode.h"

#include <algorithm>

namespace radio {

ChannelFitter::ChannelFitter(const ModelVariant& to, const BandLimits& band, std::string bandName)
    : m_to(to), m_band(band), m_bandName(std::move(bandName)),
      m_tones(BuildToneList(to.toneCode, Language::English)) {}

ChannelFit ChannelFitter::Fit(std::vector<std::string> texts) const {
    ChannelFit fit;
    // Missing columns become empty texts and extra ones are dropped.
    texts.resize(static_cast<std::size_t>(m_to.Cols()));
    // refuse returns a copy of fit with the refused cell; its texts stay empty.
    const auto refuse = [&](int col, const std::string& text, std::string reason) {
        fit.refusedColumn = col;
        fit.refusedText = text;
        fit.reason = std::move(reason);
        return fit;
    };
    for (int c = 1; c < m_to.Cols(); ++c) {
        const GridColumn& column = m_to.columns[static_cast<std::size_t>(c)];
        std::string& text = texts[static_cast<std::size_t>(c)];
        // The text as given is kept for the report, because `text` may be rewritten below.
        const std::string given = text;
        if (column.kind == ColumnKind::RxFrequency || column.kind == ColumnKind::TxFrequency) {
            // An empty frequency skips the band and step check but still goes through
            // CheckCellText below.
            if (!text.empty()) {
                const FrequencyCheck check = CheckFrequency(text, m_band);
                if (!check.Accepted()) {
                    return refuse(c, given,
                                  check.verdict == FrequencyVerdict::OffStep
                                      ? "is on neither the 5 kHz nor the 6.25 kHz step"
                                      : "is outside " + (m_bandName.empty()
                                                             ? std::string("the target's band")
                                                             : m_bandName));
                }
                text = check.text;
            }
        } else if ((column.kind == ColumnKind::DecodeTone ||
                    column.kind == ColumnKind::EncodeTone) &&
                   std::find(m_tones.begin(), m_tones.end(), text) == m_tones.end()) {
            // Only what the target's tone list offers: what a user could pick.
            return refuse(c, given, "is not in " + std::string(m_to.programName) + "'s tone list");
        } else if (column.kind == ColumnKind::Choice && column.heading.en == "Power" &&
                   text == texts::kMiddle.en && ChoiceItemIndex(column.choice, text) < 0) {
            fit.middleBecameLow = true;
            text = std::string(texts::kLow.en);
        }
        // Every cell, rewritten or not, ends with the cell rules, and their text is what is
        // stored.
        const CellCheck check = CheckCellText(m_to, c, text);
        if (!check.ok) {
            return refuse(c, given, check.reason);
        }
        text = check.text;
    }
    fit.texts = std::move(texts);
    return fit;
}

} // namespace radio
