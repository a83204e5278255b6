#pragma once

#include "platform/CommonDialog.h"

#include <QList>
#include <functional>

// Records every printer dialog; onShow stands for what the user chose in it.
class FakeCommonDialog : public CommonDialog
{
public:
    struct Call
    {
        int flags = 0;
        QPrinter* printer = nullptr;
        QWidget* parent = nullptr;
    };

    bool showPrinter(QPrinter& printer, int flags, QWidget* parent) override;

    std::function<void(QPrinter&)> onShow;
    bool accept = true;
    QList<Call> calls;
};
