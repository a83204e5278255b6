#pragma once

#include "platform/PopupMenus.h"

#include <QList>
#include <QPoint>
#include <QQueue>
#include <QStringList>

class QAction;

// Records every pop-up and chooses the next scripted item (none: dismissed).
class FakePopupMenus : public PopupMenus
{
public:
    struct Call
    {
        QMenu* menu = nullptr;
        QPoint globalPos;
        QStringList items;      // the texts of its items at the time
    };

    void popup(QMenu& menu, const QPoint& globalPos) override;
    FakePopupMenus& choose(QAction* item) { m_choices.enqueue(item); return *this; }

    QList<Call> calls;

private:
    QQueue<QAction*> m_choices;
};
