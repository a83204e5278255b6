#pragma once

#include "platform/FileLookup.h"
#include "platform/qt/DiskFileLookup.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The real lookup on real folders, with listings that can be made to fail or to
// see nothing, to stand for a drive that becomes unreadable in the middle of a scan.
class FakeFileLookup : public FileLookup
{
public:
    Listing first(const QString& root, const QString& relative) override;
    QStringList all(const QString& root, const QString& relative, bool* failed = nullptr,
                    QString* error = nullptr) override;
    QString folder(const QString& root, const QString& relative) override;

    // Listings of these relative paths (compared without regard to case) fail.
    QSet<QString> failingPaths;
    // Every listing fails while set.
    bool failAll = false;
    // Every listing, in order: root + relative.
    QStringList log;
    DiskFileLookup disk;
};
