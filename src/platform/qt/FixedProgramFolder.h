#pragma once

#include "platform/ProgramFolder.h"

#include <QString>
#include <utility>

// The program folder, as resolved once at start.
class FixedProgramFolder : public ProgramFolder
{
public:
    explicit FixedProgramFolder(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }

private:
    QString m_path;
};

// The program's folder: the --library folder when given; otherwise the executable's folder
// when the user may write there; otherwise the per-user data folder.
QString resolveProgramFolder(const QString& libraryOption);

