#pragma once

#include "platform/qt/QtClipboard.h"

// The real clipboard (in the test process it works offscreen), able to refuse the picture.
class FakeClipboard : public Clipboard
{
public:
    bool putPicture(const QImage& picture, QString* error) override;

    bool refuse = false;
    int puts = 0;
    QtClipboard real;
};
