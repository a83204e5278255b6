#pragma once

#include "platform/Desktop.h"

#include <QStringList>

// Test stand-in for the desktop opener: records every address handed to the desktop; opens nothing.
class FakeDesktop : public Desktop
{
public:
    void open(const QString& address) override { opened.append(address); }
    QStringList opened;
};
