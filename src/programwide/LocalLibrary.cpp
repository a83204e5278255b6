/*
 * Finds the local ad library's folder and its completion mark through the service layer, and
 * reports whether the mark exists.
 */
#include "programwide/LocalLibrary.h"

#include "platform/FileLookup.h"
#include "platform/LocalFiles.h"
#include "platform/Services.h"

QString localAdsFolder(Services& s, const QString& programFolder)
{
    const QString existing = s.files.folder(programFolder, QStringLiteral("/ads"));
    // An empty answer means no "ads" folder exists in any letter case yet; the lowercase name is
    // then used.
    return existing.isEmpty() ? programFolder + QStringLiteral("/ads") : existing;
}

QString libraryMarkPath(const QString& adsFolder)
{
    return adsFolder + QStringLiteral("/.copy-complete");
}

bool libraryComplete(Services& s, const QString& programFolder)
{
    return s.localFiles.fileExists(libraryMarkPath(localAdsFolder(s, programFolder)));
}
