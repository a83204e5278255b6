#pragma once

#include "platform/Clipboard.h"

// QClipboard: cleared, then the picture put with setImage and read back to make sure it is there.
class QtClipboard : public Clipboard
{
public:
    bool putPicture(const QImage& picture, QString* error) override;
};
