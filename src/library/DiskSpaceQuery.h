#pragma once

#include <QString>
#include <QtGlobal>

struct Services;

// The size and free space of the file system that holds the program's folder (`root`, the
// folder asked about), kilobyte-scaled as the drive query gives them. When the query fails
// it says "Internal GetDisk error!" and leaves total and freeSpace as they were.
void GetDiskSpace(Services& s, qint64& total, qint64& freeSpace, QString& root);
