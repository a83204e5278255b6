/*
 * Answers the ScreenInfo questions from Qt's screens: sizes in twips come from the primary
 * screen's pixel size and logical dots per inch, and the geometry lists put the primary screen
 * first. Each method asks QGuiApplication again, so a screen added or removed shows in the next
 * call. Without a primary screen the sizes are 0 and the rectangle is empty.
 */
#include "platform/qt/QtScreenInfo.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QScreen* primary()
{
    return QGuiApplication::primaryScreen();
}
} // namespace

double QtScreenInfo::twipsPerPixelX() const
{
    QScreen* s = primary();
    // 1440 twips make an inch, so at 96 dpi a pixel is 1440 / 96 = 15 twips, the same figure the
    // fallback gives when there is no screen or it reports no dpi.
    return s && s->logicalDotsPerInchX() > 0 ? 1440.0 / s->logicalDotsPerInchX() : 15.0;
}

double QtScreenInfo::twipsPerPixelY() const
{
    QScreen* s = primary();
    return s && s->logicalDotsPerInchY() > 0 ? 1440.0 / s->logicalDotsPerInchY() : 15.0;
}

double QtScreenInfo::widthTwips() const
{
    QScreen* s = primary();
    // A 1920-pixel-wide screen at 96 dpi gives 1920 × 15 = 28800 twips.
    return s ? s->geometry().width() * twipsPerPixelX() : 0.0;
}

double QtScreenInfo::heightTwips() const
{
    QScreen* s = primary();
    return s ? s->geometry().height() * twipsPerPixelY() : 0.0;
}

QRect QtScreenInfo::availableGeometry() const
{
    QScreen* s = primary();
    return s ? s->availableGeometry() : QRect();
}

QVector<QRect> QtScreenInfo::screenGeometries() const
{
    // The primary screen comes first and the loop skips it, so it appears once; the others follow
    // in Qt's order.
    QVector<QRect> rects;
    if (QScreen* p = primary())
        rects.append(p->geometry());
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary())
            rects.append(s->geometry());
    }
    return rects;
}

QVector<QRect> QtScreenInfo::availableGeometries() const
{
    QVector<QRect> rects;
    if (QScreen* p = primary())
        rects.append(p->availableGeometry());
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary())
            rects.append(s->availableGeometry());
    }
    return rects;
}

bool QtScreenInfo::canPlaceWindows() const
{
    // The Wayland protocol gives a client neither its windows' positions nor a way to set
    // them; every other platform Qt runs on (X11, offscreen, ...) does.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}
