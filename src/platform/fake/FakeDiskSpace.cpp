/*
 * Records each folder asked about, then fails while fail is set, or hands out figures.
 */
#include "platform/fake/FakeDiskSpace.h"

bool FakeDiskSpace::diskFreeSpace(const QString& folder, DiskFigures* out, QString* error)
{
    asked.append(folder);
    if (fail) {
        if (error)
            *error = QStringLiteral("Input/output error");
        return false;
    }
    *out = figures;
    return true;
}
