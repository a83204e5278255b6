#pragma once

#include "platform/Desktop.h"

// The real desktop opener: QDesktopServices::openUrl (xdg-open on Linux).
class QtDesktop : public Desktop
{
public:
    void open(const QString& address) override;
};
