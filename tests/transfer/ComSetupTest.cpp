// SPDX-License-Identifier: GPL-3.0-or-later
// The COM Setup dialog: the probe, the remembered port, OK and Cancel, help.
#include "LinkTestSupport.h"

#include "link/ui/ComSetupDlg.h"
#include "shell/frame/MainFrame.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using radio::Model;

class ComSetupTest : public LinkTest {
protected:
    // Com1 is the simulated radio; com2..com4 name devices that are not there.
    void StartWithPorts() {
        // The simulator sits behind Port1, and Port2 to Port4 get paths named "absent-tty2" to
        // "absent-tty4" that name no device, so those three ports cannot open.
        ASSERT_TRUE(StartWithRadio(Model::WrenV3, RadioImage(radio::VariantFor(Model::WrenV3))));
        for (int n = 2; n <= 4; ++n) {
            SetProfile("Port" + std::to_string(n), Path("absent-tty" + std::to_string(n)));
        }
    }

    // Reads the remembered port number; the optional is empty when none was ever written.
    std::optional<std::uint32_t> StoredCom() { return m_store.ReadDword("RadioCloneTest", "com"); }
};

TEST_F(ComSetupTest, FirstUseSelectsCom1AndDisablesPortsThatCannotOpen) {
    StartWithPorts();
    EXPECT_TRUE(Frame()->Action(cmd::kComSetup)->isEnabled());
    // RunComSetup calls the lambda while the dialog is up and cancels it if the lambda leaves it
    // open.
    RunComSetup([&](CComSetupDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "COM Setup");
        EXPECT_TRUE(dialog.PortButton(0)->isEnabled());
        for (int i = 1; i < 4; ++i) {
            // Buttons 0 to 3 stand for com1 to com4; only button 0, the simulator's port, can
            // open.
            EXPECT_FALSE(dialog.PortButton(i)->isEnabled()) << i;
        }
        EXPECT_TRUE(dialog.PortButton(0)->isChecked());
        // m_nPort counts from zero, so 0 is com1.
        EXPECT_EQ(dialog.m_nPort, 0);
        // The tooltips tell which device each name stands for.
        EXPECT_TRUE(
            dialog.PortButton(0)->toolTip().startsWith(QString::fromStdString(m_sim.DevicePath())));
        EXPECT_TRUE(dialog.PortButton(2)->toolTip().contains("absent-tty3"));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // After OK the link uses the lower-case name "com1", and the store holds 1.
    EXPECT_EQ(LinkState().m_strPort, "com1");
    EXPECT_EQ(StoredCom(), 1u);
    // The probe opened and closed the radio's port without talking to it.
    EXPECT_EQ(m_sim.SessionCount(), 0);

    // The lower-case name opens the same device: a read works over it.
    Frame()->OnCommand(cmd::kRead);
    // This clicks OK in the transfer dialog and runs the posted read to its end.
    PressOkAndRun();
    EXPECT_TRUE(m_messages.empty());
    // Row 3, column 1 holds the receive frequency that RadioImage put there, so the grid shows the
    // memory read from the simulator.
    EXPECT_EQ(Grid().TextMatrix(3, 1), "150.00000");
}

TEST_F(ComSetupTest, StoredPortIsSelectedEvenWhenItCannotOpen) {
    StartWithPorts();
    m_store.WriteDword("RadioCloneTest", "com", 3);
    RunComSetup([&](CComSetupDlg& dialog) {
        // The stored 3 selects button index 2 even though that port is disabled.
        EXPECT_TRUE(dialog.PortButton(2)->isChecked());
        EXPECT_FALSE(dialog.PortButton(2)->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(LinkState().m_strPort, "com3");
    EXPECT_EQ(StoredCom(), 3u);
}

TEST_F(ComSetupTest, CancelChangesNothingAndF1OpensItsTopic) {
    StartWithPorts();
    m_store.WriteDword("RadioCloneTest", "com", 2);
    RunComSetup([&](CComSetupDlg& dialog) {
        // F1 on a port button records one help context; checking button 0 before Cancel shows that
        // Cancel throws the choice away.
        QTest::keyClick(dialog.PortButton(1), Qt::Key_F1);
        dialog.PortButton(0)->setChecked(true);
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(m_help.contexts, std::vector<std::uint32_t>{32777});
    // The link keeps its starting name "COM1", and the store keeps 2.
    EXPECT_EQ(LinkState().m_strPort, "COM1");
    EXPECT_EQ(StoredCom(), 2u);
}

TEST_F(ComSetupTest, StoredNumberOutsideTheFourPortsCountsAsCom1) {
    StartWithPorts();
    // A stored 0 counts as com1, and OK writes 1 back.
    m_store.WriteDword("RadioCloneTest", "com", 0);
    RunComSetup([&](CComSetupDlg& dialog) {
        EXPECT_TRUE(dialog.PortButton(0)->isChecked());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(LinkState().m_strPort, "com1");
    EXPECT_EQ(StoredCom(), 1u);
}

} // namespace
