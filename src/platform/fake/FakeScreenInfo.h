#pragma once

#include "platform/ScreenInfo.h"

#include <QRect>
#include <QVector>

class FakeScreenInfo : public ScreenInfo
{
public:
    // An 800 x 600 screen at 15 twips per pixel unless set otherwise.
    void setPixels(int width, int height, double twipsPerPixel = 15.0);
    double widthTwips() const override { return width; }
    double heightTwips() const override { return height; }
    double twipsPerPixelX() const override { return tppX; }
    double twipsPerPixelY() const override { return tppY; }
    QRect availableGeometry() const override { return available; }
    QVector<QRect> screenGeometries() const override { return screens; }
    QVector<QRect> availableGeometries() const override { return availableAreas; }
    bool canPlaceWindows() const override { return placesWindows; }

    double width = 12000, height = 9000, tppX = 15, tppY = 15;
    QRect available{0, 0, 800, 600};
    QVector<QRect> screens{QRect(0, 0, 800, 600)};   // setPixels makes it the one screen set
    QVector<QRect> availableAreas{QRect(0, 0, 800, 600)};   // and this its one usable area
    bool placesWindows = true;   // false: a Wayland desktop
};
