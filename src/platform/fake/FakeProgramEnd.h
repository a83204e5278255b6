#pragma once

#include "platform/ProgramEnd.h"

// Records the end instead of ending the test process.
class FakeProgramEnd : public ProgramEnd
{
public:
    void endNow(int exitCode) override { endedAtOnce = true; code = exitCode; }
    void endOrderly() override { endedOrderly = true; }
    bool hasEnded() const override { return endedAtOnce || endedOrderly; }

    bool endedAtOnce = false;
    bool endedOrderly = false;
    int code = -1;
};
