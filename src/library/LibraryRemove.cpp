#include "library/AdLibrary.h"

#include "mainwindow/Form1Controls.h"

#include "library/LibraryRules.h"
#include "programwide/LocalLibrary.h"
#include "platform/FileLookup.h"
#include "platform/LocalFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/MousePointer.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"

bool AdLibrary::RemoveAds()
{
    const int answer = m_services.boxes.show(removeQuestionText(), MsgBox::YesNo, MsgBox::Question, programTitle());
    if (answer != MsgBox::Yes)
        return false;

    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    const QString folder = localAdsFolder(m_services, m_services.folder.path());
    m_state.CopyTargetPath = folder + QStringLiteral("/*.jpg");
    // No folder (nothing to remove) lists nothing.
    const QStringList names = m_services.files.all(folder, QStringLiteral("/*.jpg"));
    int notRemoved = 0;
    QString firstName;
    QString firstReason;

    // The mark goes first: a library that has lost some of its ads is never used again.
    // When the mark cannot go, nothing else is deleted, so the library stays whole.
    const QString mark = libraryMarkPath(folder);
    if (m_services.localFiles.fileExists(mark) && !m_services.localFiles.removeFile(mark, &firstReason)) {
        notRemoved = int(names.size());
        firstName = folder;
    } else {
        for (const QString& name : names) {
            QString reason;
            if (!m_services.localFiles.removeFile(folder + QLatin1Char('/') + name, &reason) && notRemoved++ == 0) {
                firstName = name;
                firstReason = reason;
            }
        }
        // What copies killed before they were whole left behind would keep the folder.
        for (const QString& path : m_services.localFiles.leftoverTemporaryFiles(folder))
            m_services.localFiles.removeFile(path, nullptr);
        // Every other file stays, and so does the folder then.
        m_services.localFiles.removeFolder(folder, nullptr);
    }
    m_state.LocalRoot = m_state.MediaRoot;

    if (notRemoved == 0) {
        m_state.MessageText = removedText();
        m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::NoIcon, programTitle());
    } else {
        m_state.MessageText = removeFailureText(notRemoved, firstName, firstReason);
        m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::Exclamation, programTitle());
    }
    m_services.pointer.setMousePointer(MousePointer::Default);
    return true;
}
