/*
 * Records each message box shown and answers from a scripted queue, falling back to defaults.
 */
#include "platform/fake/FakeMessageBoxes.h"

#include "platform/ApplicationTitle.h"

int FakeMessageBoxes::show(const QString& text, int buttons, int icon, const QString& title)
{
    Call call{text, buttons, icon, title.isEmpty() ? applicationTitle() : title};
    calls.append(call);
    if (onShow)
        onShow(call);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    ++unexpected;
    // Unscripted: Yes/No gives No, Retry/Cancel gives Cancel, anything else Ok.
    switch (buttons) {
    case MsgBox::YesNo: return MsgBox::No;
    case MsgBox::RetryCancel: return MsgBox::Cancel;
    default: return MsgBox::Ok;
    }
}
