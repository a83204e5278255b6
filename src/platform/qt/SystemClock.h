/*
 * Gives the current local date and time from the system clock.
 */
#pragma once

#include "platform/Clock.h"

#include <QDateTime>

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
