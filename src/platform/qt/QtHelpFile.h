#pragma once

#include "platform/HelpFile.h"

// The real help file location: vantorraads.html beside the executable as the build leaves it
// (<exe dir>/share/vantorraads/), then in an installed prefix (<exe dir>/../share/vantorraads/).
class QtHelpFile : public HelpFile
{
public:
    QStringList candidates() const override;
};
