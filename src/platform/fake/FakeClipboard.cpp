/*
 * Counts every put, refused ones too, then refuses or passes it to the real clipboard.
 */
#include "platform/fake/FakeClipboard.h"

bool FakeClipboard::putPicture(const QImage& picture, QString* error)
{
    ++puts;
    if (refuse) {
        if (error)
            *error = QStringLiteral("The clipboard is in use.");
        return false;
    }
    return real.putPicture(picture, error);
}
