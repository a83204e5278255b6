#include "platform/fake/FakeScreenInfo.h"

// Sets a single w by h screen, converting pixels to twips: 800 at 15 gives 12000.
void FakeScreenInfo::setPixels(int w, int h, double twipsPerPixel)
{
    width = w * twipsPerPixel;
    height = h * twipsPerPixel;
    tppX = tppY = twipsPerPixel;
    available = QRect(0, 0, w, h);
    screens = {QRect(0, 0, w, h)};
    availableAreas = {QRect(0, 0, w, h)};
}
