/*
 * Records every call, applies onShow only when accepting, and answers accept.
 */
#include "platform/fake/FakeCommonDialog.h"

#include <QPrinter>

bool FakeCommonDialog::showPrinter(QPrinter& printer, int flags, QWidget* parent)
{
    calls.append(Call{flags, &printer, parent});
    if (accept && onShow)
        onShow(printer);
    return accept;
}
