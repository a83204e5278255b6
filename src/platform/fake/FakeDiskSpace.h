#pragma once

#include "platform/DiskSpace.h"

#include <QStringList>

class FakeDiskSpace : public DiskSpace
{
public:
    bool diskFreeSpace(const QString& folder, DiskFigures* out, QString* error) override;

    // Plenty of room unless set otherwise: 8 sectors of 512 bytes, a million clusters free.
    DiskFigures figures{8, 512, 1000000, 2000000};
    bool fail = false;
    QStringList asked;      // every folder asked about
};
