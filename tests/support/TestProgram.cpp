/*
 * Builds a program for a test in its own folder: a media folder and a program folder under m_dir,
 * handed to the fake services as the program folder, the only drive root and a 1024 by 768 screen,
 * with the main form made bare by make() or taken through HandOver by start().
 */
#include "TestProgram.h"

#include "programwide/LocalLibrary.h"
#include "startup/HandOver.h"

#include <QDir>

// Members are built in declaration order, so m_dir must come before m_media and m_program, whose
// paths read m_dir.path().
TestProgram::TestProgram()
    : m_media(m_dir.path() + QStringLiteral("/media"))
    , m_program(m_dir.path() + QStringLiteral("/program"))
{
    QDir().mkpath(m_media);
    QDir().mkpath(m_program);
    fake.folder.folder = m_program;
    fake.drives.roots = {m_media};
    fake.screen.setPixels(1024, 768);
}

void TestProgram::writeMedia(const QStringList& adFiles)
{
    MediaBuilder m = media();
    m.graphics();
    for (const QString& f : adFiles)
        m.ad(f);
}

void TestProgram::markLibraryComplete()
{
    library().file(QDir(m_program).relativeFilePath(libraryMarkPath(m_program + QStringLiteral("/ads"))), "complete\n");
}

Form1* TestProgram::make()
{
    form = std::make_unique<Form1>(g, fake.services());
    return form.get();
}

Form1* TestProgram::start()
{
    Form1* f = make();
    // Null when HandOver refuses; the form stays owned by form even then.
    return HandOver(*f, g, fake.services()) ? f : nullptr;
}
