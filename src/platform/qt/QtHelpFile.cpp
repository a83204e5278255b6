/*
 * Lists the help file's two possible paths, beside the executable first, then one folder up.
 */
#include "platform/qt/QtHelpFile.h"

#include <QCoreApplication>
#include <QDir>

QStringList QtHelpFile::candidates() const
{
    const QDir exe(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral("share/vantorraads/vantorraads.html");
    return {QDir::cleanPath(exe.filePath(file)), QDir::cleanPath(exe.filePath(QStringLiteral("../") + file))};
}
