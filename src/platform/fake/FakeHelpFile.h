#pragma once

#include "platform/HelpFile.h"

#include <QStringList>

// Test stand-in for the help file location: the help file is looked for where the test says
// (nowhere until it does).
class FakeHelpFile : public HelpFile
{
public:
    QStringList candidates() const override { return paths; }
    QStringList paths;
};
