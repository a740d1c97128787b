// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame/ChildFrame.h"

#include "dialogs/ScanInfoDlg.h"
#include "editor/ChannelView.h"
#include "image/ChannelGrid.h"
#include "link/ui/TransferCommands.h"
#include "shell/frame/Document.h"
#include "shell/frame/LanguageDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/services/AppContext.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace {

// The link's commands' way to the channel view and its document.
class CViewTransferSide final : public ITransferView {
public:
    // Holds only a reference, so the view must outlive this object.
    explicit CViewTransferSide(CChannelView& view) : m_view(view) {}

    QWidget* Window() const override { return &m_view; }
    const radio::ModelVariant& Variant() const override { return m_view.Variant(); }
    radio::ProductBand Product() const override { return m_view.Product(); }

    // Null when the view shows no document.
    radio::Image* DocumentImage() override {
        IChannelDocument* document = m_view.GetDocument();
        return document != nullptr ? &document->GetImage() : nullptr;
    }
    void SetModifiedFlag(bool modified) override {
        if (IChannelDocument* document = m_view.GetDocument(); document != nullptr) {
            document->SetModifiedFlag(modified);
        }
    }
    // Needs a document, since DocumentImage is dereferenced; the grid is written into a copy, so
    // the document's image and modified mark stay untouched.
    radio::Image ImageToWrite() override {
        radio::Image image = *DocumentImage();
        radio::GridToImage(m_view.Variant(), m_view.Grid(), image);
        return image;
    }

    bool CommitCellEditor() override { return m_view.CommitCellEditor(); }
    void GridToImage() override { m_view.GridToImage(); }
    void ImageToGrid() override { m_view.ImageToGrid(); }
    void ReviewImage() override { m_view.ReviewImage(); }
    void RecordChange(const QString& name, const std::function<void()>& change) override {
        m_view.RecordChange(name, change);
    }

private:
    CChannelView& m_view;
};

} // namespace

// m_pView is built from m_document, and m_pLink from m_pView, so these members must be declared in
// that order in the class.
CChildFrame::CChildFrame(radio::CAppContext& app, std::unique_ptr<CProgrammerDoc> document,
                         QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)),
      m_pView(CreateChannelView(app, m_document.get())),
      m_pLink(new CViewLink(app, std::make_unique<CViewTransferSide>(*m_pView), m_linkState)),
      m_languageDlg(std::make_unique<CLanguageDlg>(app, this)),
      m_scanInfoDlg(app.variant.hasScanInformation ? std::make_unique<CScanInfoDlg>(app, this)
                                                   : nullptr) {
    setWidget(m_pView);
    m_document->SetView(m_pView);
    // The title follows the modified mark; the destructor clears this listener again.
    m_document->SetModifiedListener([this] { UpdateTitle(); });
    UpdateTitle();
    // Closing never destroys the frame; closeEvent only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window menu's Close answers Ctrl+W on some desktops; Ctrl+W is
    // Program, Write here, and an ambiguous key would do neither.
    if (QMenu* menu = systemMenu()) {
        const QKeySequence write(Qt::CTRL | Qt::Key_W);
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            // removeAll returns how many it took out, so the shortcuts are reset only when Ctrl+W
            // was among them, and the action's other keys stay.
            if (keys.removeAll(write) > 0) {
                action->setShortcuts(keys);
            }
        }
    }
}

CChildFrame::~CChildFrame() {
    // The view goes before the document it shows.
    m_document->SetModifiedListener({});
    m_document->SetView(nullptr);
    delete m_pView;
}

void CChildFrame::UpdateTitle() {
    // Qt shows "[*]" as an asterisk while windowModified is true and hides it otherwise.
    setWindowTitle(QString::fromStdString(m_document->GetTitle()) + QStringLiteral("[*]"));
    setWindowModified(m_document->IsModified());
}

void CChildFrame::ResizeParentToFit() {
    // The frame's border size: the window size minus its contents area.
    const QSize frame = size() - contentsRect().size();
    const QSize wanted = m_pView->sizeHint() + frame;
    // Capped at 1600 by 1200; for example, a wanted 1800 by 900 becomes 1600 by 900.
    resize(std::min(wanted.width(), 1600), std::min(wanted.height(), 1200));
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // The program keeps its one document window; closing only hides it.
    event->ignore();
    // During a transfer the window stays open and the main frame answers the user instead.
    if (m_linkState.m_bTransferring) {
        if (auto* frame = qobject_cast<CMainFrame*>(window())) {
            frame->RefuseWhileTransferring();
        }
        return;
    }
    hide();
}
