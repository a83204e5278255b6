#include "platform/qt/StatvfsDiskSpace.h"

#include "platform/qt/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>

bool StatvfsDiskSpace::diskFreeSpace(const QString& folder, DiskFigures* figures, QString* error)
{
    // A folder that does not exist yet will be made on the file system of its nearest parent.
    QString probe = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(probe).isDir()) {
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            break;
        probe = parent;
    }
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(probe).constData(), &st) != 0) {
        if (error)
            *error = systemError(errno);
        return false;
    }
    figures->sectorsPerCluster = 1;
    figures->bytesPerSector = qint64(st.f_frsize);
    figures->freeClusters = qint64(st.f_bavail);
    figures->totalClusters = qint64(st.f_blocks);
    return true;
}
