#pragma once

#include "pictures/PictureLoader.h"
#include "pictures/QtPictureLoader.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The real loader, counting loads and able to refuse given files.
class FakePictureLoader : public PictureLoader
{
public:
    Picture load(const QString& path, QString* error, const QSize& viewSize = QSize()) override;
    // Recorded; unless decodeAhead is set the fake decodes nothing ahead, so every load()
    // reads its file. With it set, the real loader decodes ahead and load() uses that.
    void prefetch(const ReadAhead& request) override
    {
        prefetched << request;
        if (decodeAhead)
            real.prefetch(request);
    }
    bool decodeAhead = false;
    QStringList loaded;             // every path asked for, in order
    QList<ReadAhead> prefetched;    // every prefetch request, in order
    QSet<QString> failingNames;     // file names (without folder, any case) that fail
    QtPictureLoader real;
};
