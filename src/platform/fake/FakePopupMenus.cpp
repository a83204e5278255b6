/*
 * Records each pop-up with its item texts and triggers the next queued action; none dismisses the
 * menu.
 */
#include "platform/fake/FakePopupMenus.h"

#include <QAction>
#include <QMenu>

void FakePopupMenus::popup(QMenu& menu, const QPoint& globalPos)
{
    Call call{&menu, globalPos, {}};
    for (QAction* a : menu.actions())
        call.items.append(a->text());
    calls.append(call);
    QAction* chosen = m_choices.isEmpty() ? nullptr : m_choices.dequeue();
    if (chosen)
        chosen->trigger();
}
