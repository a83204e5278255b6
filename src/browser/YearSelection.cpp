#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"

#include "browser/AdFiles.h"
#include "browser/Catalogue.h"
#include "pictures/LoadPicture.h"
#include "pictures/PictureLoader.h"
#include "platform/FileLookup.h"
#include "platform/MessageBoxes.h"
#include "platform/MousePointer.h"
#include "platform/Services.h"
#include "programwide/Colours.h"
#include "programwide/MediaPrompt.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QDir>
#include <QHash>
#include <QLineEdit>

void AdBrowser::ShowYear(int Index)
{
    // A media that fails prompts for the media; Retry starts again from the top. A first
    // ad that is there but damaged cannot be mended by trying again: it is named once and
    // the ad on show stays.
    const BrowseSnapshot before = browseSnapshot();
    LoadPictureResult damaged;
    YearOutcome outcome = YearOutcome::MediaMissing;
    const bool answered = RetryUntilMediaAnswers(m_state, m_services, [&] {
        outcome = showYearOnce(Index, &damaged);
        return outcome != YearOutcome::MediaMissing;
    });
    if (answered && outcome == YearOutcome::Damaged) {
        restoreBrowse(before);
        m_services.pointer.setMousePointer(MousePointer::Default);
        ReportDamagedPicture(damaged);
    }
}

AdBrowser::BrowseSnapshot AdBrowser::browseSnapshot() const
{
    BrowseSnapshot b{m_state.AdYear, m_state.AdCount, m_state.AdNumber, m_state.ParentPrefix, m_state.MakePrefix,
                     m_ui.Text1->text(), !m_ui.Text1->isHidden(), !m_ui.SpinButton1->isHidden(), m_ui.panParent->caption(),
                     m_yearOnShow};
    return b;
}

void AdBrowser::restoreBrowse(const BrowseSnapshot& b)
{
    m_state.AdYear = b.adYear;
    m_state.AdCount = b.adCount;
    m_state.AdNumber = b.adNumber;
    m_state.ParentPrefix = b.parentPrefix;
    m_state.MakePrefix = b.makePrefix;
    m_ui.Text1->setText(b.counter);
    m_ui.Text1->setVisible(b.counterVisible);
    m_ui.SpinButton1->setVisible(b.stepperVisible);
    if (b.counterVisible)
        m_ui.Text1->raise();
    m_ui.panParent->setCaption(b.caption);
    markYearOnShow(b.yearOnShow);
}

void AdBrowser::ReportDamagedPicture(const LoadPictureResult& load)
{
    m_services.boxes.show(QStringLiteral("The ad \"%1\" cannot be shown: %2").arg(QDir::toNativeSeparators(load.path), load.error),
                   MsgBox::OkOnly, MsgBox::Exclamation, programTitle());
}

AdBrowser::YearOutcome AdBrowser::showYearOnce(int Index, LoadPictureResult* damaged)
{
    // 1-3. Hourglass, zoom allowed, the counter and stepper hidden, every year black.
    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    m_ui.cmdZoom->setEnabled(true);
    m_ui.SpinButton1->setVisible(false);
    m_ui.Text1->setVisible(false);
    markYearOnShow(-1);

    // 4-7. The year and the line that names parent, year and make.
    const QString parent = selectedParentCaption();
    const QString caption = m_ui.cmdYear[Index]->text();
    m_state.AdNumber = 0;
    m_state.AdYear = qint16(yearFromCaption(caption));
    m_ui.panParent->setCaption(QStringLiteral("  ") + parent + QStringLiteral("    ") + caption + QStringLiteral("  ")
                          + m_state.SelectedMake);

    // 8-9. The count. ErrorCode is deliberately left as it was: the prompt names the
    // reason set last.
    const int count = countAds(
        [this](int n) { return probeOf(m_services.files.first(m_state.LocalRoot, adFile(m_state.AdYear, m_state.MakeCode, n))); });
    m_state.AdCount = qint16(count);
    if (!countIsValid(count))
        return YearOutcome::MediaMissing;

    // 10-14. The counter, the year marked, the prefixes that name the files, the next reason.
    m_ui.Text1->setText(counterText(0, count));
    markYearOnShow(Index);
    m_state.ParentPrefix = firstTwo(parent);
    m_state.MakePrefix = firstTwo(m_state.SelectedMake);
    m_state.AdYear = qint16(caption.mid(2, 2).toInt());
    m_state.ErrorCode = QStringLiteral("ER002");

    // 15-16. The first ad into both views: at once in the size of the normal view, the
    // whole picture for the zoomed view, printing and the clipboard as it comes.
    const LoadPictureResult first = LoadPicture(m_services, m_state.LocalRoot, adFile(m_state.AdYear, m_state.ParentPrefix + m_state.MakePrefix, 0),
                                          m_ui.Image1->deviceSize());
    if (!first.ok()) {
        if (!first.damaged)
            return YearOutcome::MediaMissing;
        *damaged = first;
        return YearOutcome::Damaged;
    }
    showPicture(first.picture);
    m_adOnShow = first.path;

    // 17. (The scroll position is kept.)
    SetScrollRange();

    // 18. The stepper when the year has a second ad.
    const Listing second = m_services.files.first(m_state.LocalRoot, adFile(m_state.AdYear, m_state.MakeCode, 1));
    if (second.failed)
        return YearOutcome::MediaMissing;
    if (!second.name.isEmpty()) {
        m_ui.SpinButton1->setVisible(true);
        m_ui.Text1->setVisible(true);
        m_ui.Text1->raise();
    }

    // 19. Default pointer; the neighbours are decoded ahead.
    m_services.pointer.setMousePointer(MousePointer::Default);
    readAhead();
    describeAdOnShow();
    return YearOutcome::Shown;
}

void AdBrowser::showPicture(const Picture& picture)
{
    m_ui.PicSrc->setPicture(picture);
    m_ui.Image1->setPicture(picture);
    m_ui.picDest->setPicture(picture);
    updatePanCursor();
}

namespace {

// What the first ads of the years may take while they wait for a click: every year at the
// usual screen sizes (about 1 MB each), the nearest dozen on a screen of twice the density.
constexpr qint64 kYearsReadAheadBytes = 48LL * 1024 * 1024;

} // namespace

void AdBrowser::readAhead()
{
    ReadAhead request;
    request.viewSize = m_ui.Image1->deviceSize();
    // The zoomed view steps to whole pictures; the normal view shows copies in its size.
    const bool zoomed = m_ui.Image1->isHidden();
    if (!m_adOnShow.isEmpty()) {
        // The ads a step would show next. Stepping reads the media, so that is where they
        // are looked up.
        const QString code = m_state.ParentPrefix + m_state.MakePrefix;
        QHash<int, QString> found;  // what the search below looked up, by number (empty: none)
        const QList<int> numbers = stepsAhead(m_state.AdNumber, [&](int n) {
            const auto known = found.constFind(n);
            if (known != found.constEnd())
                return !known->isEmpty();
            const Listing l = m_services.files.first(m_state.MediaRoot, adFile(m_state.AdYear, code, n));
            found.insert(n, l.found() ? l.path : QString());
            return l.found();
        });
        QStringList next;
        for (int n : numbers)
            next << found.value(n);
        if (zoomed) {
            // Whole pictures are large: only the next step's either way.
            request.wholes = next.mid(0, 2);
            request.views << m_adOnShow;  // for the way back to the normal view
        } else {
            request.views = next;
            // Zooming, printing or copying want the whole picture: decoded once the user
            // pauses, so that quick steps have the workers to themselves.
            request.laterWholes << m_adOnShow;
        }
        // The rest of the year, read while the user looks at this one: a drive then has
        // nothing to read for the steps that follow. Only the bytes are kept.
        const QString folder = m_services.files.folder(m_state.MediaRoot, QStringLiteral("/ads"));
        if (!folder.isEmpty()) {
            const QString pattern = QStringLiteral("/ads/") + twoDigits(m_state.AdYear) + code + QStringLiteral("??.jpg");
            for (const QString& name : m_services.files.all(m_state.MediaRoot, pattern))
                request.rest << folder + QLatin1Char('/') + name;
        }
    }
    // The first ad of every year of the make, nearest years first for decoding, read from
    // the disc in its order after the neighbours, from where a click on the year reads it.
    for (int year : yearsToReadAhead(m_yearsWithAds, m_state.AdYear, kYearsReadAheadBytes,
                                     viewCopyBytes(request.viewSize))) {
        const Listing first = m_services.files.first(m_state.LocalRoot, adFile(year, m_state.MakeCode, 0));
        if (first.found()) {
            request.views << first.path;
            request.rest << first.path;
        }
    }
    m_services.pictures.prefetch(request);
}
