#pragma once

#include "platform/Clock.h"

#include <QDateTime>

class FakeClock : public Clock
{
public:
    // Every read returns current plus stepMs times the number of reads before it.
    QDateTime now() const override { return current.addMSecs(stepMs * reads++); }
    QDateTime current = QDateTime(QDate(2002, 3, 1), QTime(13, 5, 9));
    qint64 stepMs = 0;
    mutable qint64 reads = 0;
};
