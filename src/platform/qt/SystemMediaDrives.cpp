/*
 * Lists the folders to try as media roots, without checking that any holds the media.
 */
#include "platform/qt/SystemMediaDrives.h"

#include <QDir>

SystemMediaDrives::SystemMediaDrives(QStringList commandLineRoots, bool scanSystemFolders)
    : m_commandLine(std::move(commandLineRoots)), m_scanSystem(scanSystemFolders)
{
}

QStringList SystemMediaDrives::candidateRoots()
{
    QStringList roots;
    for (const QString& r : m_commandLine)
        roots.append(QDir::cleanPath(QDir(r).absolutePath()));
    // With scanning off, only the command-line folders are tried.
    if (!m_scanSystem)
        return roots;
    const QString user = qEnvironmentVariable("USER");
    QStringList parents;
    // Without $USER the per-user folders are left out.
    if (!user.isEmpty())
        parents << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user;
    parents << QStringLiteral("/media") << QStringLiteral("/mnt");
    for (const QString& parent : parents) {
        // A parent that does not exist lists nothing; /cdrom is added whether or not it exists.
        const QStringList names = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& n : names)
            roots.append(parent + QLatin1Char('/') + n);
    }
    roots.append(QStringLiteral("/cdrom"));
    return roots;
}
