// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/services/HelpRouter.h"

#include "shell/services/HelpService.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace radio {

// Installed on the application object, the filter sees the events of every object; with no
// application yet, nothing is filtered.
CHelpRouter::CHelpRouter(CHelpService& help) : m_help(help) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

CHelpRouter::~CHelpRouter() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

HelpAnswer CHelpRouter::AnswerFor(const QWidget& receiver) {
    if (const auto* menu = qobject_cast<const QMenu*>(&receiver)) {
        // Only the menu bar's menus: a context menu's items have no topic.
        const QWidget* bar = menu->parentWidget();
        while (bar != nullptr && qobject_cast<const QMenuBar*>(bar) == nullptr) {
            bar = bar->parentWidget();
        }
        // With no menu bar among the ancestors, or no highlighted item, the id stays invalid and
        // the key is not taken.
        const QAction* item = bar != nullptr ? menu->activeAction() : nullptr;
        const QVariant id = item != nullptr ? item->property(kControlId) : QVariant();
        if (!id.isValid()) {
            return {};
        }
        return {true, id.toUInt()};
    }
    std::optional<std::uint32_t> control;
    // The first kControlId met on the way up is kept, and the nearest widget with a topic or the
    // per-control flag decides. Example: F1 on a field with id 7 inside a per-control area gives
    // {true, 7}. With no id below the area it gives {true, none}, so the key is swallowed and no
    // help opens.
    for (const QWidget* widget = &receiver; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant id = widget->property(kControlId);
        if (!control && id.isValid()) {
            control = id.toUInt();
        }
        // A topic on a widget wins over that widget's per-control flag.
        if (const QVariant topic = widget->property(kHelpTopic); topic.isValid()) {
            return {true, topic.toUInt()};
        }
        if (widget->property(kHelpPerControl).toBool()) {
            return {true, control};
        }
        // A key never leaves its window.
        if (widget->isWindow()) {
            break;
        }
    }
    return {};
}

bool CHelpRouter::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees a key again at each parent it climbs to; taken, it
    // climbs no further.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        !watched->isWidgetType()) {
        return false;
    }
    const HelpAnswer answer = AnswerFor(*static_cast<QWidget*>(watched));
    // A taken answer with no topic only consumes the key.
    if (answer.topic) {
        m_help.ShowHelp(*answer.topic);
    }
    // True stops the key here. False lets Qt deliver it, so the filter meets it again at the
    // parent.
    return answer.taken;
}

} // namespace radio
