#pragma once

#include "pictures/PictureLoader.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

// QImageReader with EXIF orientation, colour profiles converted to sRGB and a 256 MiB
// decoded-size limit; pictures decoded on worker threads (PrefetchCache).
class PrefetchCache;

class QtPictureLoader : public PictureLoader
{
public:
    QtPictureLoader();
    ~QtPictureLoader() override;
    Picture load(const QString& path, QString* error, const QSize& viewSize = QSize()) override;
    void prefetch(const ReadAhead& request) override;
    // Reads a whole picture now, on any thread.
    static QImage decode(const QString& path, QString* error);
    // Blocks until the pictures asked for ahead are decoded (benchmarks and tests).
    void waitForPrefetch();

private:
    std::unique_ptr<PrefetchCache> m_cache;
};
