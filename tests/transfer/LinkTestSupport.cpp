// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkTestSupport.h"

#include "image/MemoryImage.h"
#include "link/ui/ComSetupDlg.h"
#include "shell/frame/MainFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>

radio::Image RadioImage(const radio::ModelVariant& variant) {
    // Channels as the program itself would store them.
    radio::Image image = radio::MakeDefaultImage(variant);
    radio::CellTable table = radio::MakeChannelTable(variant, radio::Language::English);
    radio::ImageToGrid(variant, image, table, radio::Language::English);
    const std::vector<std::string> defaults =
        radio::NewChannelDefaults(variant, radio::Language::English);
    const auto put = [&](int row, const char* rx, const char* tx) {
        table.SetTextMatrix(row, 1, rx);
        table.SetTextMatrix(row, 2, tx);
        // The defaults fill the columns from 3 on in order, so each edited row is complete.
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            table.SetTextMatrix(row, 3 + static_cast<int>(i), defaults[i]);
        }
    };
    put(1, "146.52000", "146.52000");
    put(3, "150.00000", "155.00000");
    // Within the test product's band (136 - 174 MHz): a read checks the
    // channels against it.
    put(variant.channelRows, "173.99375", "170.00625");
    // Converting back encodes the edited rows as the program itself would store them.
    radio::GridToImage(variant, table, image);
    const radio::TransferPlan& plan = variant.readPlan;
    // The index is the address of the read plan's last pair plus 15; there the marker byte is
    // written.
    image[static_cast<std::size_t>(plan.PairAddress(plan.Pairs() - 1) + 15)] = 0x5A;
    return image;
}

radio::Image WithCell(const radio::ModelVariant& variant, radio::Image image, int row, int col,
                      const std::string& text) {
    // The image goes through a table and back, so the cell's text is encoded as the program would
    // store it.
    radio::CellTable table = radio::MakeChannelTable(variant, radio::Language::English);
    radio::ImageToGrid(variant, image, table, radio::Language::English);
    table.SetTextMatrix(row, col, text);
    radio::GridToImage(variant, table, image);
    return image;
}

std::string GridDifference(const CMSFlexGrid& grid, const radio::ModelVariant& variant,
                           radio::Image image) {
    radio::CellTable expected = radio::MakeChannelTable(variant, radio::Language::English);
    radio::ImageToGrid(variant, image, expected, radio::Language::English);
    // Compares rows 1 to channelRows and columns 1 to Cols() - 1, skipping column 0, and returns
    // the first mismatch or "" when there is none.
    for (int r = 1; r <= variant.channelRows; ++r) {
        for (int c = 1; c < variant.Cols(); ++c) {
            if (grid.TextMatrix(r, c) != expected.TextMatrix(r, c)) {
                return "row " + std::to_string(r) + " col " + std::to_string(c) + ": '" +
                       grid.TextMatrix(r, c) + "' != '" + expected.TextMatrix(r, c) + "'";
            }
        }
    }
    return {};
}

void LinkTest::SetUp() {
    ProgrammerTest::SetUp();
    // Ports and pauses both go through m_testLine, so UseSilentLine can switch both at once.
    m_services.ports = &m_testLine;
    m_services.waiter = &m_testLine;
}

void LinkTest::TearDown() {
    // The base TearDown runs first, and the simulator is stopped after it.
    ProgrammerTest::TearDown();
    m_sim.Stop();
}

bool LinkTest::StartWithRadio(radio::Model model, const radio::Image& memory,
                              const std::string& fault, const std::string& language) {
    if (!Start(model, language)) {
        return false;
    }
    // With an empty memory only the programmer starts: no simulator runs and Port1 is left as it
    // is.
    if (memory.empty()) {
        return true;
    }
    radio::sim::SimulatorOptions options;
    std::string error;
    radio::sim::Fault parsed;
    // A fault text that does not parse, or a simulator that fails to start, adds a test failure
    // and returns false.
    if (!fault.empty() && !radio::sim::ParseFault(fault, parsed, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    options.faults = {parsed};
    if (!m_sim.Start(radio::VariantFor(model), memory, options, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    // The profile's Port1 now names the simulator's device, so com1 opens it.
    SetProfile("Port1", m_sim.DevicePath());
    return true;
}

void LinkTest::UseSilentLine() {
    m_testLine.silent = true;
}

void LinkTest::SetProfile(const std::string& key, const std::string& value) {
    // Writes into the "Setup" section of the running program's profile.
    m_app->Profile().SetValue("Setup", key, value);
}

void LinkTest::ShowImage(const radio::Image& image) {
    // The document's image is replaced directly, then the grid is refreshed from it.
    Document()->GetImage() = image;
    View()->ImageToGrid();
}

void LinkTest::PressOkAndRun() {
    QTest::mouseClick(Dialog()->OkButton(), Qt::LeftButton);
    RunPosted();
}

void LinkTest::RunPosted() {
    // Only the view's queued MetaCall events are delivered, so a transfer posted by OK runs here,
    // before the call returns.
    QCoreApplication::sendPostedEvents(View(), QEvent::MetaCall);
}

bool LinkTest::WaitForSessions(int count) {
    // Waits up to 60 seconds for the simulator to count `count` sessions.
    return m_sim.WaitForSessions(count, std::chrono::seconds(60));
}

void LinkTest::RunComSetup(const std::function<void(CComSetupDlg&)>& inside) {
    CComSetupDlg* dialog = Link()->ComSetupDlg();
    bool ran = false;
    // A zero timer fires only once an event loop runs; trigger shows the dialog, and its loop runs
    // the lambda, which cancels a dialog left visible so that trigger can return.
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        inside(*dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    Frame()->Action(cmd::kComSetup)->trigger();
    // When the action shows no dialog, the timer does not fire during trigger, `ran` stays false
    // and the test fails.
    EXPECT_TRUE(ran);
}
