/*
 * Reports whatever folder a test puts in its public field.
 */
#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

class FakeProgramFolder : public ProgramFolder
{
public:
    QString path() const override { return folder; }
    QString folder;
};
