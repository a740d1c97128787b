// SPDX-License-Identifier: GPL-3.0-or-later
#include "MdiClientWnd.h"

#include "Pictures.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>

CMdiClientWnd::CMdiClientWnd(bool tileFile, std::string backgroundFile, QWidget* parent)
    : QMdiArea(parent), m_bTileFile(tileFile), m_backgroundFile(std::move(backgroundFile)) {}

// Reads the file anew on each call; an unreadable file gives a null image and falls through to the
// built-in tile, which stretching mode always uses.
QImage CMdiClientWnd::Tile() const {
    if (m_bTileFile) {
        QImage file(QString::fromStdString(m_backgroundFile));
        if (!file.isNull()) {
            return file;
        }
    }
    return radio::BackgroundTile();
}

void CMdiClientWnd::PaintBackground(QPainter& painter, const QSize& size, const QImage& tile,
                                    bool tiled) {
    // Also keeps the divisions below from seeing a zero width or height.
    if (tile.isNull()) {
        return;
    }
    if (!tiled) {
        painter.drawImage(QRect(QPoint(0, 0), size), tile);
        return;
    }
    const int w = tile.width();
    const int h = tile.height();
    // Inclusive bounds add one tile past the last whole one: width 500 over a 238-pixel tile gives
    // columns at 0, 238 and 476, the last clipped.
    for (int i = 0; i <= size.width() / w; ++i) {
        for (int j = 0; j <= size.height() / h; ++j) {
            painter.drawImage(i * w, j * h, tile);
        }
    }
}

void CMdiClientWnd::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    PaintBackground(painter, viewport()->size(), Tile(), m_bTileFile);
}

void CMdiClientWnd::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    // A stretched picture changes everywhere when the area does.
    viewport()->update();
}
