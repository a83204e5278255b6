/*
 * Hands tests a settable list of drive roots, counting each request.
 */
#pragma once

#include "platform/MediaDrives.h"

#include <QStringList>

class FakeMediaDrives : public MediaDrives
{
public:
    QStringList candidateRoots() override { ++passes; return roots; }
    QStringList roots;
    int passes = 0;
};
