#pragma once

#include "platform/MediaDrives.h"

#include <QStringList>
#include <utility>

// Candidate media roots: every --media folder in the order given, then the folders directly
// under /media/$USER, /run/media/$USER, /media and /mnt (each sorted by name), then /cdrom.
class SystemMediaDrives : public MediaDrives
{
public:
    explicit SystemMediaDrives(QStringList commandLineRoots, bool scanSystemFolders = true);
    QStringList candidateRoots() override;

private:
    QStringList m_commandLine;
    bool m_scanSystem;
};
