/*
 * Stretches a Picture over the whole widget and caches one scaled pixmap with the picture, logical
 * size and pixel ratio it was built for. setPicture clears the cache. ensureScaled runs from
 * paintEvent, or earlier through prepare, and rebuilds the pixmap only when one of those three
 * differs. It first takes a copy the picture returns for that device size, and only otherwise
 * scales the full image, which adds to m_scaleCount.
 */
#include "widgets/ImageControl.h"

#include <QPainter>
#include <cmath>

ImageControl::ImageControl(QWidget* parent)
    : MouseReportingWidget(parent)
{
}

void ImageControl::setPicture(const Picture& picture)
{
    m_picture = picture;
    m_scaled = QPixmap(); // drop the old copy now rather than at the next paint
    m_scaledFrom = Picture();
    updateGeometry();
    update();
}

QSize ImageControl::deviceSize() const
{
    return deviceSize(size(), devicePixelRatioF());
}

QSize ImageControl::deviceSize(const QSize& logicalSize, qreal devicePixelRatio)
{
    // Rounds up and never goes below 1: 100x50 at ratio 1.5 gives 150x75, and 3x3 at 1.25 gives
    // 4x4.
    return QSize(qMax(1, int(std::ceil(logicalSize.width() * devicePixelRatio))),
                 qMax(1, int(std::ceil(logicalSize.height() * devicePixelRatio))));
}

QSize ImageControl::sizeHint() const
{
    return m_picture.isNull() ? QSize(32, 32) : m_picture.size();
}

QPixmap ImageControl::scalePicture(const QImage& picture, const QSize& logicalSize, qreal devicePixelRatio)
{
    // Written as !(ratio > 0) so that a NaN ratio is rejected as well.
    if (picture.isNull() || logicalSize.isEmpty() || !(devicePixelRatio > 0))
        return QPixmap();
    const QSize device = deviceSize(logicalSize, devicePixelRatio);
    // When the sizes already match, resampling is skipped.
    const QImage scaled = picture.size() == device
        ? picture
        : picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(scaled);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void ImageControl::ensureScaled(qreal devicePixelRatio)
{
    if (m_picture.isNull()) {
        m_scaled = QPixmap();
        return;
    }
    // m_scaled starts null, so the first call always rebuilds, whatever the initial m_scaledRatio
    // is.
    if (!m_scaled.isNull() && m_scaledFrom == m_picture && m_scaledSize == size()
        && qFuzzyCompare(m_scaledRatio, devicePixelRatio))
        return;
    const QImage ready = m_picture.scaledCopy(deviceSize(size(), devicePixelRatio));
    if (!ready.isNull()) {
        m_scaled = QPixmap::fromImage(ready);
        m_scaled.setDevicePixelRatio(devicePixelRatio);
    } else {
        m_scaled = scalePicture(m_picture.image(), size(), devicePixelRatio);
        // Only the fallback full scaling is counted.
        ++m_scaleCount;
    }
    m_scaledFrom = m_picture;
    m_scaledSize = size();
    m_scaledRatio = devicePixelRatio;
}

void ImageControl::prepare()
{
    ensureScaled(devicePixelRatioF());
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() || size().isEmpty())
        return;
    QPainter painter(this);
    // Uses the paint device's ratio, which follows the screen the widget is on at paint time.
    ensureScaled(painter.device()->devicePixelRatioF());
    if (!m_scaled.isNull())
        painter.drawPixmap(0, 0, m_scaled);
}
