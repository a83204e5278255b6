/*
 * Shows a popup menu at a screen point until it closes.
 */
#include "platform/qt/QtPopupMenus.h"

#include <QMenu>

void QtPopupMenus::popup(QMenu& menu, const QPoint& globalPos)
{
    menu.exec(globalPos);
}
