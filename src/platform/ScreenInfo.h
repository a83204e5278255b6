#pragma once

#include <QRect>
#include <QVector>

// The primary screen, measured in twips as the program's geometry code expects.
class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    virtual double widthTwips() const = 0;       // Screen.Width
    virtual double heightTwips() const = 0;      // Screen.Height
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    virtual QRect availableGeometry() const = 0; // in pixels, the part windows may use
    // Every screen of the desktop, in pixels, in the desktop's coordinates (primary first).
    virtual QVector<QRect> screenGeometries() const = 0;
    // The part of each screen windows may use, in the same order as screenGeometries().
    virtual QVector<QRect> availableGeometries() const = 0;
    // Whether the program can learn and set its windows' positions on the desktop. A
    // Wayland client cannot: the compositor places its windows and reports no position.
    virtual bool canPlaceWindows() const = 0;
};
