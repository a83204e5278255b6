/*
 * Hands an address to the desktop's default handler, ignoring whether it opened.
 */
#include "platform/qt/QtDesktop.h"

#include <QDesktopServices>
#include <QUrl>

void QtDesktop::open(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}
