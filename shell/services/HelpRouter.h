// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// F1 for every window of a programmer: one application-wide filter finds the
// topic of the key's receiver and opens it through the help service.
//
// A window, or a part of one, answers F1 in one of two ways: with its own
// topic wherever the key goes in it, or with the id (kControlId) of the
// control the key goes to. The nearest such area around the receiver
// decides; keys outside any area pass on untouched. Over an item of a menu
// bar's menu the topic is the item's action's kControlId.

#include "shell/services/ControlId.h"

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <optional>

class CHelpService;

namespace radio {

inline constexpr char kHelpTopic[] = "helpTopic";
inline constexpr char kHelpPerControl[] = "helpPerControl";

// F1 anywhere in `area` opens `topic`.
inline void AnswerF1With(QWidget& area, std::uint32_t topic) {
    area.setProperty(kHelpTopic, topic);
    area.setProperty(kHelpPerControl, QVariant());
}

// F1 in `area` opens the topic of the control it goes to (the nearest
// kControlId from it up to the area); none where no control has an id.
inline void AnswerF1PerControl(QWidget& area) {
    area.setProperty(kHelpTopic, QVariant());
    area.setProperty(kHelpPerControl, true);
}

// What F1 sent to one widget does.
struct HelpAnswer {
    bool taken = false;                 // the key ends here
    std::optional<std::uint32_t> topic; // shown when set
};

class CHelpRouter : public QObject {
public:
    // Filters the application's events while it lives.
    explicit CHelpRouter(CHelpService& help);
    ~CHelpRouter() override;
    CHelpRouter(const CHelpRouter&) = delete;
    CHelpRouter& operator=(const CHelpRouter&) = delete;

    static HelpAnswer AnswerFor(const QWidget& receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CHelpService& m_help;
};

} // namespace radio
