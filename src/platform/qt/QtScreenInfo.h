/*
 * Declares the Qt ScreenInfo: the primary screen's size in twips and twips per pixel, the screens'
 * full and available rectangles, and whether the program may place its windows.
 */
#pragma once

#include "platform/ScreenInfo.h"

class QtScreenInfo : public ScreenInfo
{
public:
    double widthTwips() const override;
    double heightTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    QRect availableGeometry() const override;
    QVector<QRect> screenGeometries() const override;
    QVector<QRect> availableGeometries() const override;
    // False under Wayland (the platform plugin "wayland", "wayland-egl", ...).
    bool canPlaceWindows() const override;
};
