/*
 * Qt PopupMenus that opens a given QMenu at a screen point.
 */
#pragma once

#include "platform/PopupMenus.h"

class QtPopupMenus : public PopupMenus
{
public:
    void popup(QMenu& menu, const QPoint& globalPos) override;
};
