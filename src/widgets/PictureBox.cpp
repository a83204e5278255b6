/*
 * Draws a Picture unscaled from its top-left corner, shifted left by a pan offset, over a back
 * colour. m_panX keeps the requested offset, and panX() clamps it to the current maxPanX, so a
 * resize never leaves the view past the picture's right edge. setPicture resets the offset to 0.
 * With autoSize on, setPicture and setAutoSize resize the box to the picture. paintEvent fills
 * every exposed rect itself, which the opaque-paint attribute relies on.
 */
#include "widgets/PictureBox.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : MouseReportingWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers every exposed pixel
}

void PictureBox::setPicture(const Picture& picture)
{
    m_picture = picture;
    m_panX = 0;
    if (m_autoSize)
        fitToPicture();
    updateGeometry();
    update();
}

int PictureBox::panX() const
{
    // A box made wider since shows more of the picture: the offset shrinks with it.
    return qMin(m_panX, maxPanX());
}

int PictureBox::maxPanX() const
{
    // For a picture 300 wide, a box 200 wide gives 100, and a box 400 wide gives 0.
    return qMax(0, m_picture.width() - width());
}

void PictureBox::setPanX(int x)
{
    const int clamped = qBound(0, x, maxPanX());
    // Compared with panX(), not m_panX, because the stored value may exceed the current limit.
    if (clamped == panX())
        return;
    m_panX = clamped;
    update();
}

QColor PictureBox::backColor() const
{
    return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Window);
}

void PictureBox::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToPicture();
}

void PictureBox::fitToPicture()
{
    if (!m_picture.isNull())
        resize(m_picture.size());
}

QSize PictureBox::sizeHint() const
{
    return m_picture.isNull() ? QSize(100, 100) : m_picture.size();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, backColor());
    const int panned = panX();
    // The picture sits at x = -panned. With panX 40, an exposed rect from x 0 to 99 draws picture
    // columns 40 to 139.
    const QRect part = exposed & QRect(QPoint(-panned, 0), m_picture.size());
    if (!part.isEmpty()) {
        // Explicit target: ignores the picture's own pixel ratio.
        painter.drawImage(part, m_picture.image(), part.translated(panned, 0));
    }
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has been reported by mouseReleaseEvent already.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    event->accept();
    const QRect shown = visibleRegion().boundingRect();
    // Uses the middle of the visible part, or the middle of the whole box when none of it is
    // visible.
    const QPoint middle = shown.isEmpty() ? rect().center() : shown.center();
    emit mouseUp(2, 0, middle.x(), middle.y());
}
