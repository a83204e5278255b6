#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

bool QtClipboard::putPicture(const QImage& picture, QString* error)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        if (error)
            *error = QStringLiteral("There is no clipboard to copy to.");
        return false;
    }
    clipboard->clear();
    clipboard->setImage(picture);
    // On X11 the clipboard needs the selection's ownership; when another program holds
    // on to it, what reads back is not the picture.
    if (clipboard->image().size() != picture.size()) {
        if (error)
            *error = QStringLiteral("The clipboard did not take the picture. Another program may be using it.");
        return false;
    }
    return true;
}
