/*
 * Asks the drive query about the file system under the program's folder and turns its cluster,
 * sector and byte counts into kilobyte-scaled total and free figures; a failed query shows one
 * message box and leaves both outputs untouched.
 */
#include "library/DiskSpaceQuery.h"

#include "library/LibraryRules.h"
#include "platform/DiskSpace.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "programwide/Texts.h"

void GetDiskSpace(Services& s, qint64& total, qint64& freeSpace, QString& root)
{
    // The copy goes to the program's folder: its file system is the one asked about.
    root = s.folder.path();
    // Trailing slashes are dropped while more than one character is left, so "/opt/app//" becomes
    // "/opt/app" but a lone "/" stays.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root = DropLastChar(root);
    DiskFigures figures;
    QString error;
    if (!s.diskSpace.diskFreeSpace(root, &figures, &error)) {
        s.boxes.show(QStringLiteral("Internal GetDisk error!"), MsgBox::OkOnly, MsgBox::NoIcon, applicationTitle());
        return;
    }
    total = kilobyteScaled(figures.totalClusters, figures.sectorsPerCluster, figures.bytesPerSector);
    freeSpace = kilobyteScaled(figures.freeClusters, figures.sectorsPerCluster, figures.bytesPerSector);
}
