/*
 * Counts each check for another instance and answers with otherRunning.
 */
#pragma once

#include "platform/InstanceLock.h"

class FakeInstanceLock : public InstanceLock
{
public:
    bool anotherInstanceRunning() override { ++asked; return otherRunning; }
    bool otherRunning = false;
    int asked = 0;
};
