// SPDX-License-Identifier: GPL-3.0-or-later
// F1 from the key's receiver to a topic, and the modal dialogs' shared
// buttons, loop and F1.
#include "shell/services/HelpRouter.h"
#include "HelpTestSupport.h"
#include "shell/services/HelpService.h"
#include "shell/services/ModalDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using radio::CHelpRouter;

class RecordingSink : public IHelpSink {
public:
    void Show(std::uint32_t context) override { shown.push_back(context); }
    std::vector<std::uint32_t> shown;
};

// Counts the keys that get past every filter to the widget itself.
class KeyCounter : public QWidget {
public:
    using QWidget::QWidget;
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->ignore();
    }
};

QWidget* WithId(QWidget* widget, int id) {
    widget->setProperty(radio::kControlId, id);
    return widget;
}

class HelpRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        m_help.SetSink(&m_sink);
    }

    CHelpService m_help{"enHelp.chm"};
    RecordingSink m_sink;
};

TEST_F(HelpRouterTest, TheNearestAreaDecidesBetweenItsTopicAndTheControls) {
    QWidget window;
    radio::AnswerF1With(window, 57670);
    auto* button = WithId(new QPushButton(&window), 1007);
    // A grid-like area inside: its editors sit in a viewport without an id.
    auto* grid = WithId(new QWidget(&window), 1000);
    radio::AnswerF1PerControl(*grid);
    auto* viewport = new QWidget(grid);
    auto* editor = WithId(new QLineEdit(viewport), 2127);
    auto* bare = new QWidget(&window);

    const auto topic = [](const QWidget* w) { return CHelpRouter::AnswerFor(*w).topic; };
    // The window's own topic outranks the ids of its controls.
    EXPECT_EQ(topic(button), 57670u);
    EXPECT_EQ(topic(bare), 57670u);
    EXPECT_EQ(topic(editor), 2127u);
    EXPECT_EQ(topic(viewport), 1000u);
    EXPECT_EQ(topic(grid), 1000u);
    EXPECT_TRUE(CHelpRouter::AnswerFor(*editor).taken);

    // Per control without any id: the key is taken, no topic shown, so
    // that nothing around shows its own topic instead.
    grid->setProperty(radio::kControlId, QVariant());
    const radio::HelpAnswer none = CHelpRouter::AnswerFor(*viewport);
    EXPECT_TRUE(none.taken);
    EXPECT_FALSE(none.topic.has_value());

    // Turned the other way, an area forgets its old answer.
    radio::AnswerF1With(*grid, 32786);
    EXPECT_EQ(topic(editor), 32786u);
    radio::AnswerF1PerControl(*grid);
    EXPECT_EQ(topic(editor), 2127u);
}

TEST_F(HelpRouterTest, KeysOutsideEveryAreaAndInOtherWindowsPassOn) {
    QWidget window;
    radio::AnswerF1With(window, 57670);
    // A dialog of the window is a window of its own, without F1.
    QWidget dialog(&window, Qt::Dialog);
    auto* control = WithId(new QPushButton(&dialog), 1001);
    EXPECT_FALSE(CHelpRouter::AnswerFor(*control).taken);
    EXPECT_FALSE(CHelpRouter::AnswerFor(dialog).taken);

    QWidget plain;
    auto* withId = WithId(new QPushButton(&plain), 1);
    const radio::HelpAnswer answer = CHelpRouter::AnswerFor(*withId);
    EXPECT_FALSE(answer.taken);
    EXPECT_FALSE(answer.topic.has_value());
}

TEST_F(HelpRouterTest, MenuBarItemsGiveTheirCommandContextMenusNothing) {
    QMainWindow frame;
    QMenu* edit = frame.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* product = edit->addAction(QStringLiteral("Product"));
    product->setProperty(radio::kControlId, 32786);
    QAction* plain = edit->addAction(QStringLiteral("Plain"));
    QMenu* sub = edit->addMenu(QStringLiteral("More"));
    QAction* inner = sub->addAction(QStringLiteral("Inner"));
    inner->setProperty(radio::kControlId, 32787);

    edit->setActiveAction(product);
    EXPECT_EQ(CHelpRouter::AnswerFor(*edit).topic, 32786u);
    edit->setActiveAction(plain);
    EXPECT_FALSE(CHelpRouter::AnswerFor(*edit).taken);
    sub->setActiveAction(inner);
    EXPECT_EQ(CHelpRouter::AnswerFor(*sub).topic, 32787u);

    // The same action in a widget's context menu.
    QWidget owner;
    QMenu context(&owner);
    context.addAction(product);
    context.setActiveAction(product);
    EXPECT_FALSE(CHelpRouter::AnswerFor(context).taken);
}

TEST_F(HelpRouterTest, OneKeyShowsOneTopicAndGoesNoFurther) {
    KeyCounter window;
    radio::AnswerF1PerControl(window);
    auto* inner = new KeyCounter(&window);
    WithId(inner, 1116);
    const auto outside = std::make_unique<KeyCounter>();
    window.show();
    outside->show();
    {
        CHelpRouter router(m_help);
        // Unanswered by the control, the key would climb to the window and
        // pass the filter a second time.
        QTest::keyClick(inner, Qt::Key_F1);
        EXPECT_EQ(m_sink.shown, std::vector<std::uint32_t>{1116});
        EXPECT_EQ(inner->keys, 0);
        EXPECT_EQ(window.keys, 0);
        // Other keys and F1 outside every area are not the router's.
        QTest::keyClick(inner, Qt::Key_A);
        EXPECT_EQ(inner->keys, 1);
        QTest::keyClick(outside.get(), Qt::Key_F1);
        EXPECT_EQ(outside->keys, 1);
    }
    // Gone with its owner.
    QTest::keyClick(inner, Qt::Key_F1);
    EXPECT_EQ(m_sink.shown.size(), 1u);
}

// A dialog whose OK refuses until told otherwise.
class TestDialog : public CModalDialog {
public:
    using CModalDialog::Buttons;
    using CModalDialog::Font;

    explicit TestDialog(Buttons buttons = Buttons::OkCancel, Font font = Font::Template)
        : CModalDialog(nullptr, font) {
        CreateButtons(buttons);
    }
    using CModalDialog::ButtonRow;
    using CModalDialog::SetHelpPerControl;
    using CModalDialog::SetHelpTopic;

    int inits = 0;
    bool visibleAtInit = true;
    bool refuse = false;
    int oks = 0;

protected:
    void OnInitDialog() override {
        ++inits;
        visibleAtInit = isVisible();
    }
    void OnOK() override {
        ++oks;
        if (!refuse) {
            CModalDialog::OnOK();
        }
    }
};

TEST_F(HelpRouterTest, ModalDialogsShareTheirButtonsLoopAndFont) {
    TestDialog dialog;
    ASSERT_NE(dialog.OkButton(), nullptr);
    ASSERT_NE(dialog.CancelButton(), nullptr);
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.OkButton()->property(radio::kControlId).toInt(), 1);
    EXPECT_EQ(dialog.CancelButton()->property(radio::kControlId).toInt(), 2);
    EXPECT_TRUE(dialog.OkButton()->isDefault());
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(dialog.font().pointSize(), 9);

    // OnInitDialog before the loop, on every run; a refused OK keeps the
    // dialog open.
    dialog.refuse = true;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        dialog.refuse = false;
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_FALSE(dialog.visibleAtInit);
    EXPECT_EQ(dialog.oks, 2);
    QTimer::singleShot(0, &dialog,
                       [&] { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.inits, 2);
    EXPECT_EQ(dialog.oks, 2);

    TestDialog about(TestDialog::Buttons::OkOnly, TestDialog::Font::System);
    EXPECT_EQ(about.CancelButton(), nullptr);
    EXPECT_NE(about.font().family(), QStringLiteral("Times New Roman"));
    QDialogButtonBox* row = dialog.ButtonRow();
    EXPECT_EQ(row->buttonRole(dialog.OkButton()), QDialogButtonBox::AcceptRole);
    EXPECT_EQ(row->buttonRole(dialog.CancelButton()), QDialogButtonBox::RejectRole);
}

TEST_F(HelpRouterTest, ADialogsHelpIsItsTopicOrItsControls) {
    TestDialog dialog;
    auto* edit = WithId(new QLineEdit(&dialog), 1013);
    dialog.SetHelpTopic(32777);
    EXPECT_EQ(CHelpRouter::AnswerFor(*edit).topic, 32777u);
    EXPECT_EQ(CHelpRouter::AnswerFor(*dialog.OkButton()).topic, 32777u);
    dialog.SetHelpPerControl();
    EXPECT_EQ(CHelpRouter::AnswerFor(*edit).topic, 1013u);
    EXPECT_EQ(CHelpRouter::AnswerFor(*dialog.CancelButton()).topic, 2u);
}

} // namespace
