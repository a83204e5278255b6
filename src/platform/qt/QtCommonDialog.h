#pragma once

#include "platform/CommonDialog.h"

// QPrintDialog; with the set-up flag it offers the printer and its settings only
// (no page range, no print to file) under the title "Print Setup".
class QtCommonDialog : public CommonDialog
{
public:
    bool showPrinter(QPrinter& printer, int flags, QWidget* parent) override;
};
