// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The radio link's commands of the channel view: Program, Read (32773) and
// Write (32774) open the Process dialog; its OK posts WM_TRANSFER, which runs
// the clone transfer over the link state's port (m_strPort) in the direction
// of m_bWrite; Setup, Com Setup (32777) chooses the port and the write's
// safeguards (verify, backup), which every write goes through the radio
// writer with. Program, Write to Several Radios (32802) writes the grid into
// one radio after another. Both writes first check what they would send
// against the document's product and ask before sending what it cannot
// hold.
//
// The channel window gives each view one CViewLink (a child object of the
// view's window), reaching the view through ITransferView; the main frame's
// command table runs its commands.

#include "image/MemoryImage.h"
#include "link/LinkState.h"
#include "link/ui/TransferView.h"

#include <QObject>

#include <memory>

class CComSetupDlg;
class CProcessDlg;
struct CWriteSafeguards;

namespace radio {
class CAppContext;
}

class CViewLink : public QObject {
    Q_OBJECT

public:
    // Becomes a child of the view's window; `state` outlives it.
    CViewLink(radio::CAppContext& app, std::unique_ptr<ITransferView> view,
              radio::CLinkState& state);
    ~CViewLink() override;

    void OnRead();
    void OnWrite();
    void OnComSetup();
    void OnWriteSeveral();
    // The handler of WM_TRANSFER: one transfer from the open Process dialog.
    void OnTransfer();

    CProcessDlg* ProcessDlg() const { return m_pProcessDlg; }
    CComSetupDlg* ComSetupDlg() const { return m_comSetupDlg.get(); }

private:
    // False, with the message, when a backup is asked for without a folder.
    bool SafeguardsUsable(const CWriteSafeguards& safeguards);

    // True when the product can hold all of `image` (as a write sends it),
    // else when the user answers Yes to writing it anyway (default No).
    bool WriteAnyway(const radio::Image& image);

    // Opens the Process dialog for a transfer in the given direction.
    void OpenProcessDialog(bool write);

    radio::CAppContext& m_app;
    std::unique_ptr<ITransferView> m_view;
    radio::CLinkState& m_state;
    CProcessDlg* m_pProcessDlg; // a child window of the view
    std::unique_ptr<CComSetupDlg> m_comSetupDlg;
};
