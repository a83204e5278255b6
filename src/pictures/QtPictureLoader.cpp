/*
 * Routes picture loads and read-ahead requests through a PrefetchCache built on
 * picturedecoding::decode. The static decode reads and decodes a whole file on the calling thread
 * and never touches the cache.
 */
#include "pictures/QtPictureLoader.h"

#include "pictures/PictureDecoding.h"
#include "pictures/PrefetchCache.h"

#include <QByteArray>
#include <QImageReader>

QtPictureLoader::QtPictureLoader()
    : m_cache(std::make_unique<PrefetchCache>(&picturedecoding::decode))
{
    // The allocation limit is static on QImageReader, so it holds for every reader in the process.
    QImageReader::setAllocationLimit(picturedecoding::kAllocationLimitMiB);
}

QtPictureLoader::~QtPictureLoader() = default;

Picture QtPictureLoader::load(const QString& path, QString* error, const QSize& viewSize)
{
    return m_cache->open(path, viewSize, error);
}

void QtPictureLoader::prefetch(const ReadAhead& request)
{
    m_cache->prefetch(request);
}

QImage QtPictureLoader::decode(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!picturedecoding::readFile(path, &bytes, error))
        return QImage();
    // An empty view size asks for the whole picture, and no natural size is wanted.
    return picturedecoding::decode(bytes, QSize(), nullptr, error);
}

void QtPictureLoader::waitForPrefetch()
{
    m_cache->waitForIdle();
}
