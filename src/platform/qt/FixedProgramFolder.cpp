/*
 * Resolves the program folder once from an option, the executable's location and the user's data
 * folder.
 */
#include "platform/qt/FixedProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString resolveProgramFolder(const QString& libraryOption)
{
    // A relative option resolves against the current directory, so "ads" becomes the working
    // folder plus "/ads".
    if (!libraryOption.isEmpty())
        return QDir::cleanPath(QDir(libraryOption).absolutePath());
    const QString exeDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (QFileInfo(exeDir).isWritable())
        return exeDir;
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
