/*
 * Wraps the real disk lookup. Each listing is first logged as root plus relative. While failAll is
 * set, or when relative matches failingPaths, the listing fails with a device-not-ready reason;
 * otherwise the disk answers.
 */
#include "platform/fake/FakeFileLookup.h"

namespace {
// Compares case-folded paths one by one, so failingPaths may hold any casing. Only relative is
// compared; root plays no part.
bool isFailing(const QSet<QString>& failing, const QString& relative)
{
    const QString folded = DiskFileLookup::foldCase(relative);
    for (const QString& f : failing) {
        if (DiskFileLookup::foldCase(f) == folded)
            return true;
    }
    return false;
}
} // namespace

Listing FakeFileLookup::first(const QString& root, const QString& relative)
{
    log.append(root + relative);
    if (failAll || isFailing(failingPaths, relative)) {
        Listing l;
        l.failed = true;
        l.error = QStringLiteral("Device not ready");
        return l;
    }
    return disk.first(root, relative);
}

QStringList FakeFileLookup::all(const QString& root, const QString& relative, bool* failed, QString* error)
{
    log.append(root + relative);
    if (failAll || isFailing(failingPaths, relative)) {
        if (failed)
            *failed = true;
        if (error)
            *error = QStringLiteral("Device not ready");
        return {};
    }
    return disk.all(root, relative, failed, error);
}

QString FakeFileLookup::folder(const QString& root, const QString& relative)
{
    log.append(root + relative);
    // folder has no error output, so a failing lookup answers with a null string.
    if (failAll || isFailing(failingPaths, relative))
        return QString();
    return disk.folder(root, relative);
}
