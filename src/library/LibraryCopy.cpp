#include "library/AdLibrary.h"

#include "mainwindow/Form1Controls.h"

#include "library/DiskSpaceQuery.h"
#include "library/LibraryRules.h"
#include "pictures/PictureLoader.h"
#include "programwide/LocalLibrary.h"
#include "platform/FileLookup.h"
#include "platform/LastInput.h"
#include "platform/LocalFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/MousePointer.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramFolder.h"
#include "platform/ScreenInfo.h"
#include "platform/Services.h"
#include "platform/Units.h"
#include "programwide/MediaPrompt.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

namespace {

// The progress panel is painted at most this often; its values change on every chunk.
constexpr qint64 kPaintIntervalMs = 33;
// The window system and the timers are asked for their events at most this often.
constexpr qint64 kEventPollIntervalMs = 1;

} // namespace

AdLibrary::AdLibrary(QWidget& window, Form1Controls& ui, ProgramState& state, Services& services,
                     const LastInput& lastInput)
    : m_window(window), m_ui(ui), m_state(state), m_services(services), m_lastInput(lastInput)
{
}

// ---- space test and panel -----------------------------------------------------

void AdLibrary::ShowCopyPanel()
{
    qint64 total = 0;
    qint64 freeSpace = 0;
    QString root;
    GetDiskSpace(m_services, total, freeSpace, root);
    // Kilobyte-scaled units times 1000 (not 1024): the free-byte figure compared and shown.
    const qint64 freeBytes = freeSpace * 1000;
    if (freeBytes < AdSetBytes) {
        m_state.MessageText = spaceShortfallText(freeBytes);
        // The doubled ampersand is part of this caption.
        const int answer = m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::Critical,
                                          QStringLiteral("Vantorra Ads of the 50's && 60's"));
        m_state.MessageAnswer = QString::number(answer);
        return;
    }
    m_ui.pnlProgress->raise();
    m_ui.pnlProgress->setVisible(true);
    // Centred on the screen (its width in pixels taken as twips / 15), in the window's
    // coordinates; kept inside the m_ui.client area so that its buttons can always be reached.
    const double left = (m_services.screen.widthTwips() / 15.0 - m_ui.pnlProgress->width()) * 0.5;
    const double top = (m_services.screen.heightTwips() / 15.0 - m_ui.pnlProgress->height()) * 0.5;
    const int x = std::clamp(roundHalfEven(left), 0, std::max(0, m_ui.client->width() - m_ui.pnlProgress->width()));
    const int y = std::clamp(roundHalfEven(top), 0, std::max(0, m_ui.client->height() - m_ui.pnlProgress->height()));
    m_ui.pnlProgress->move(x, y);
    // A panel opened from the keyboard takes the focus; a mouse user's focus stays.
    if (m_lastInput.wasKeyboard() && m_ui.cmdCopy->isVisible() && m_ui.cmdCopy->isEnabled())
        m_ui.cmdCopy->setFocus(Qt::TabFocusReason);
}

void AdLibrary::CloseCopyPanel()
{
    m_ui.pnlProgress->setVisible(false);
}

// ---- the copy run -------------------------------------------------------------

void AdLibrary::CopyAds()
{
    if (!ListMediaAds())
        return;
    m_ui.cmdCopy->setEnabled(false);
    m_ui.cmdCancel->setEnabled(false);
    m_ui.pnlProgress->setVisible(true);

    const QString programFolder = m_services.folder.path();
    const bool complete = CopyAllAds();
    if (m_services.end.hasEnded())
        return;
    // Only a whole copy is read from: a library with holes would leave years without ads.
    if (complete)
        m_state.LocalRoot = programFolder;

    m_ui.cmdCopy->setEnabled(true);
    m_ui.cmdCancel->setEnabled(true);
    m_ui.pnlProgress->setVisible(false);
}

bool AdLibrary::ListMediaAds()
{
    m_state.ErrorCode = QStringLiteral("ER001");
    // The media cannot be read: prompt, and on Retry list again.
    return RetryUntilMediaAnswers(m_state, m_services, [this] {
        bool failed = false;
        QStringList names = m_services.files.all(m_state.MediaRoot, QStringLiteral("/Ads/*.*"), &failed);
        QString folder;
        if (!failed && !names.isEmpty()) {
            // The folder as it is spelled on the media.
            const Listing first = m_services.files.first(m_state.MediaRoot, QStringLiteral("/Ads/") + names.first());
            failed = !first.found();
            folder = QFileInfo(first.path).path();
        }
        if (!failed) {
            sortByCodeUnits(names);
            m_state.AdFileList.clear();
            for (const QString& name : names)
                m_state.AdFileList.append(folder + QLatin1Char('/') + name);
        }
        return !failed;
    });
}

bool AdLibrary::CopyAllAds()
{
    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    m_state.CopyBytesLeft = AdSetBytes;
    m_window.setEnabled(false);
    setProgressUpdates(false);
    m_panelPainted.invalidate();
    m_eventsPolled.invalidate();

    // The drive has one head: nothing is read ahead for the browser while the copy reads.
    m_services.pictures.prefetch(ReadAhead());

    const QString folder = localAdsFolder(m_services, m_services.folder.path());
    const int total = int(m_state.AdFileList.size());
    int copied = 0;
    QStringList copies;
    QString firstName;
    QString firstReason;
    bool diskFull = false;
    bool ended = false;
    // A folder that cannot be made (or marked incomplete) takes no files: its reason is the one said.
    const bool prepared = prepareLibraryFolder(folder, &firstReason);
    if (!prepared)
        firstName = folder;
    for (int i = 0; prepared && i < total; ++i) {
        // A copy keeps the name of its file.
        const QString name = QFileInfo(m_state.AdFileList[i]).fileName();
        m_state.CopyTargetPath = folder + QLatin1Char('/') + name;
        m_state.CopySourcePath = m_state.AdFileList[i];
        QString reason;
        const CopyResult result = CopyAdFile(&reason);
        if (result == CopyResult::Ended) {
            ended = true;
            break;
        }
        if (result == CopyResult::Copied) {
            ++copied;
            copies.append(m_state.CopyTargetPath);
            continue;
        }
        if (firstName.isEmpty()) {
            firstName = name;
            firstReason = reason;
        }
        // A full disk takes no more files: the run stops with one message.
        if (result == CopyResult::DiskFull) {
            diskFull = true;
            break;
        }
    }
    setProgressUpdates(true);
    if (ended) {
        m_services.pointer.setMousePointer(MousePointer::Default);
        m_window.setEnabled(true);
        return false;
    }

    bool complete = prepared && copied == total;
    if (complete)
        showGauge(m_ui.ProgressGuage2, 100);
    m_services.pointer.setMousePointer(MousePointer::Default);
    if (complete) {
        m_state.MessageText = copySuccessText();
        m_state.MessageAnswer = QString::number(
            m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::Exclamation, programTitle()));
        // Every copy is whole in the file system when the message says so, as after cp; while
        // the message is read the system writes them out. Only once they are on the disk
        // is the library marked complete, and only a marked library is read from.
        complete = markLibraryCompleteWithHourglass(folder, copies);
    } else {
        showCopyFailure(copyFailureText(total - copied, total, firstName, firstReason, diskFull));
    }
    m_window.setEnabled(true);
    return complete;
}

bool AdLibrary::markLibraryCompleteWithHourglass(const QString& folder, const QStringList& copies)
{
    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    QString reason;
    const bool marked = markLibraryComplete(folder, copies, &reason);
    m_services.pointer.setMousePointer(MousePointer::Default);
    if (!marked)
        showCopyFailure(copyFailureText(0, int(copies.size()), folder, reason, false));
    return marked;
}

void AdLibrary::showCopyFailure(const QString& text)
{
    m_state.MessageText = text;
    m_state.MessageAnswer =
        QString::number(m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::Critical, programTitle()));
}

AdLibrary::CopyResult AdLibrary::CopyAdFile(QString* reason)
{
    const qint64 bytesLeftAtStart = m_state.CopyBytesLeft;
    CopyResult result = CopyResult::Failed;
    bool again = false;
    const bool answered = RetryUntilMediaAnswers(m_state, m_services, [&] {
        if (again)
            m_services.pointer.setMousePointer(MousePointer::Hourglass);
        again = true;
        bool mediaGone = false;
        result = copyAdFileOnce(reason, &mediaGone);
        // A read that says the disc is gone is believed even when the media answers the
        // look that follows (a disc put back at once, a drive that answers its folder from
        // memory): the file is tried again after the prompt rather than counted as failed.
        if (m_services.end.hasEnded() || result != CopyResult::Failed || (!mediaGone && mediaStillPresent()))
            return true;
        // The media has gone. The partial copy is already gone; on Retry this file is
        // copied again from its start.
        m_state.ErrorCode = QStringLiteral("ER001");
        m_services.pointer.setMousePointer(MousePointer::Default);
        m_state.CopyBytesLeft = bytesLeftAtStart;
        return false;
    });
    if (!answered || m_services.end.hasEnded())
        return CopyResult::Ended;
    return result;
}

AdLibrary::CopyResult AdLibrary::copyAdFileOnce(QString* reason, bool* mediaGone)
{
    auto failed = [reason, mediaGone](const FileFailure& failure) {
        *reason = failure.error;
        *mediaGone = failure.mediaGone;
        return failure.diskFull ? CopyResult::DiskFull : CopyResult::Failed;
    };
    // The copy is written under a temporary name: an earlier copy stays until this one is whole.
    FileFailure failure;
    const std::unique_ptr<FileCopy> copy = m_services.localFiles.openCopy(m_state.CopySourcePath, m_state.CopyTargetPath, &failure);
    if (!copy)
        return failed(failure);
    const qint64 length = copy->size();
    const qint64 chunks = length / CopyChunkSize;
    for (qint64 k = 1; k <= chunks; ++k) {
        if (m_ui.Text2->text() != m_state.CopySourcePath)
            m_ui.Text2->setText(m_state.CopySourcePath);
        showGauge(m_ui.ProgressGuage, filePercent(k, length));
        m_state.CopyBytesLeft -= CopyChunkSize;
        showGauge(m_ui.ProgressGuage2, overallPercent(m_state.CopyBytesLeft));
        // One chunk from the source to the copy, inside the system where it can.
        if (!copy->copy(CopyChunkSize))
            return failed(copy->failure());
        yieldAfterChunk();
        if (m_services.end.hasEnded())
            return CopyResult::Ended;
    }
    showGauge(m_ui.ProgressGuage, 100);

    // The remainder, in one step; it does not move the overall gauge.
    const qint64 rest = length - chunks * CopyChunkSize;
    if ((rest > 0 && !copy->copy(rest)) || !copy->commit())
        return failed(copy->failure());
    return CopyResult::Copied;
}

// ---- helpers --------------------------------------------------------------------

void AdLibrary::setProgressUpdates(bool enabled)
{
    m_ui.Text2->setUpdatesEnabled(enabled);
    m_ui.ProgressGuage->setUpdatesEnabled(enabled);
    m_ui.ProgressGuage2->setUpdatesEnabled(enabled);
}

bool AdLibrary::mediaStillPresent()
{
    return m_services.files.first(m_state.MediaRoot, QStringLiteral("/ads/*.jpg")).found();
}

void AdLibrary::showGauge(ThreeDPanel* gauge, double percent)
{
    // The caption is the fill percentage as the gauge keeps it: a whole number, at most 100.
    gauge->setFloodPercent(percent);
    gauge->setCaption(QString::number(gauge->floodPercent()));
}

void AdLibrary::yieldAfterChunk()
{
    // The three controls whose values change on every chunk are repainted only every
    // kPaintIntervalMs.
    const bool paint = !m_panelPainted.isValid() || m_panelPainted.elapsed() >= kPaintIntervalMs;
    if (paint) {
        setProgressUpdates(true);   // re-enabling asks for one repaint of each
        m_panelPainted.start();
    }
    // Pending events run after every chunk: those queued in the program (repaints among
    // them) at once, while the window system and the timers (the clock) are asked for theirs
    // at most every kEventPollIntervalMs. Asking takes a system call each time, which over
    // thousands of small chunks would cost the copy a sixth of its time; nothing on the
    // screen can tell a millisecond.
    if (!m_eventsPolled.isValid() || m_eventsPolled.elapsed() >= kEventPollIntervalMs) {
        QCoreApplication::processEvents();
        m_eventsPolled.start();
    } else {
        QCoreApplication::sendPostedEvents();
    }
    if (paint)
        setProgressUpdates(false);
}

bool AdLibrary::prepareLibraryFolder(const QString& folder, QString* reason)
{
    // The library is incomplete from now until every file has been copied again, and that
    // is on the disk before the first old copy is replaced.
    const QString mark = libraryMarkPath(folder);
    if (m_services.localFiles.fileExists(mark)
        && (!m_services.localFiles.removeFile(mark, reason) || !m_services.localFiles.flush({}, folder, reason)))
        return false;
    // An existing folder is no failure.
    if (!m_services.localFiles.makeFolder(folder, reason))
        return false;
    // What copies killed before they were whole left behind; one that stays is replaced.
    for (const QString& path : m_services.localFiles.leftoverTemporaryFiles(folder))
        m_services.localFiles.removeFile(path, nullptr);
    return true;
}

bool AdLibrary::markLibraryComplete(const QString& folder, const QStringList& copies, QString* reason)
{
    // The copies are on the disk before the mark that vouches for them.
    if (!m_services.localFiles.flush(copies, folder, reason))
        return false;
    FileFailure failure;
    if (m_services.localFiles.writeFile(libraryMarkPath(folder), QByteArrayLiteral("complete\n"), &failure))
        return true;
    *reason = failure.error;
    return false;
}
