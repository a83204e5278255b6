#pragma once

#include "platform/DiskSpace.h"

// statvfs on the folder, or on its nearest existing parent when it does not exist yet:
// one sector per cluster of f_frsize bytes, f_bavail free and f_blocks in all.
class StatvfsDiskSpace : public DiskSpace
{
public:
    bool diskFreeSpace(const QString& folder, DiskFigures* figures, QString* error) override;
};
