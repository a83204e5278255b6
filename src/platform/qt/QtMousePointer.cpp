#include "platform/qt/QtMousePointer.h"

#include <QApplication>

void QtMousePointer::setMousePointer(int code)
{
    // The pointer is a property, not a stack: one override at most.
    if (code == Hourglass) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    m_code = code;
}
