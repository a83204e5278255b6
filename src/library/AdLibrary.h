#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

struct Form1Controls;
struct ProgramState;
struct Services;
class LastInput;
class QWidget;
class ThreeDPanel;

// The copy of the ads on the hard drive: the free-space test and the progress panel, the
// copy run, and the removal. It works on the main window's copy panel; the window's event
// handlers call its procedures.
class AdLibrary
{
public:
    AdLibrary(QWidget& window, Form1Controls& ui, ProgramState& state, Services& services, const LastInput& lastInput);

    // The free-space test, then the progress panel centred on the screen.
    void ShowCopyPanel();
    // The copy run: lists the media's ads, copies them all, and reads the years from the
    // copy when every file was copied.
    void CopyAds();
    void CloseCopyPanel();
    // Asks, deletes the local ads and their folder. True when the user agreed (the window
    // then closes).
    bool RemoveAds();
    // Fills AdFileList from the media, prompting while it cannot be read. False when the
    // program is ending.
    bool ListMediaAds();
    // Copies every file of AdFileList into the local folder and says how it went. True when
    // every file was copied and the library is marked complete.
    bool CopyAllAds();
    // How the copy of one file ended.
    enum class CopyResult { Copied, Failed, DiskFull, Ended };
    // Copies CopySourcePath to CopyTargetPath; the reason of a failure goes to `reason`.
    CopyResult CopyAdFile(QString* reason);

private:
    // mediaGone: the failure said that the disc is not there.
    CopyResult copyAdFileOnce(QString* reason, bool* mediaGone);
    bool mediaStillPresent();
    void showGauge(ThreeDPanel* gauge, double percent);
    // Paints of the controls whose values change on every chunk: off while copying, except
    // for one repaint every so often.
    void setProgressUpdates(bool enabled);
    void yieldAfterChunk();
    // Marks the library incomplete, makes its folder and clears what killed copies left.
    bool prepareLibraryFolder(const QString& folder, QString* reason);
    // Puts the copies on the disk, then the completion mark.
    bool markLibraryComplete(const QString& folder, const QStringList& copies, QString* reason);
    // The same under the hourglass; a failure is said in one message.
    bool markLibraryCompleteWithHourglass(const QString& folder, const QStringList& copies);
    void showCopyFailure(const QString& text);

    QWidget& m_window;
    Form1Controls& m_ui;
    ProgramState& m_state;
    Services& m_services;
    const LastInput& m_lastInput;
    QElapsedTimer m_panelPainted;  // since the progress panel was last painted
    QElapsedTimer m_eventsPolled;  // since the window system was last asked for events
};
