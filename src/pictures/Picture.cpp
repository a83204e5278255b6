/*
 * Picture holds either an image at hand or a shared pending decoding, and each query goes to the
 * pending source when there is one. scaledCopy returns the copy stored at construction only on an
 * exact size match. Equality compares the shared source, or else the images' cache keys, so copies
 * compare equal.
 */
#include "pictures/Picture.h"

Picture::Picture(const QImage& image)
    : m_image(image)
{
}

Picture::Picture(std::shared_ptr<const PendingPicture> source, const QImage& scaledCopy)
    : m_source(std::move(source)), m_scaled(scaledCopy)
{
}

QSize Picture::size() const
{
    return m_source ? m_source->size() : m_image.size();
}

QImage Picture::image() const
{
    return m_source ? m_source->image() : m_image;
}

bool Picture::isReady() const
{
    return !m_source || m_source->isReady();
}

QImage Picture::scaledCopy(const QSize& size) const
{
    if (!m_scaled.isNull() && m_scaled.size() == size)
        return m_scaled;
    return m_source ? m_source->scaledCopy(size) : QImage();
}

bool Picture::operator==(const Picture& other) const
{
    if (m_source || other.m_source)
        return m_source == other.m_source;
    return m_image.cacheKey() == other.m_image.cacheKey();
}
