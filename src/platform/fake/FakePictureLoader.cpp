/*
 * Logs every load, refuses listed file names with a format error, otherwise loads for real.
 */
#include "platform/fake/FakePictureLoader.h"

#include "platform/qt/DiskFileLookup.h"

#include <QFileInfo>

Picture FakePictureLoader::load(const QString& path, QString* error, const QSize& viewSize)
{
    loaded.append(path);
    // Only the file name counts, folded so any case and folder match.
    const QString name = DiskFileLookup::foldCase(QFileInfo(path).fileName());
    for (const QString& f : failingNames) {
        if (DiskFileLookup::foldCase(f) == name) {
            if (error)
                *error = QStringLiteral("Unsupported image format");
            return Picture();
        }
    }
    return real.load(path, error, viewSize);
}
