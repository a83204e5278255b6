// Copying the ads to the hard drive with the progress panel, and removing them again:
// real folders, scripted boxes, the buttons clicked as a person does.
#include "SlowDriveMount.h"
#include "TestProgram.h"

#include "library/LibraryRules.h"
#include "platform/qt/StatvfsDiskSpace.h"
#include "programwide/LocalLibrary.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"
#include "startup/MediaLocation.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The title every box of the copy and the removal carries; the space-test box expects the same
// words with the ampersand doubled instead.
const QString kTitle = QStringLiteral("Vantorra Ads of the 50's & 60's");
// Compared with the whole text of the box, so the trailing CR LF belongs to it and any change of
// wording or line end fails every test that expects success.
const QString kSuccess = QStringLiteral("Ads successfully copied!\r\n");
// Also compared whole, line breaks included, with the box shown once the removal has ended.
const QString kRemoved = QStringLiteral(
    "All Ads Successfully Removed!\r\n\r\nYou must now exit and re-enter Vantorra Ads of the 50's & 60's to allow "
    "\r\nthe software to find the ads on the cdrom drive.\r\n\r\n");

// Bytes that differ from file to file and from place to place.
QByteArray content(const QString& name, qint64 size, int salt = 0)
{
    // Each byte is set in the loop below, so the array may start uninitialised. Only repeatability
    // within a run matters: tests compare a written file with a second call that has the same
    // name, size and salt.
    QByteArray bytes(size, Qt::Uninitialized);
    // The salt shifts the seed, so two calls with one name but different salts give different
    // bytes; the unsigned addition wraps instead of overflowing.
    const uint seed = qHash(name) + uint(salt);
    // Byte i is the low 8 bits of (seed >> (i % 24)) + i * 131. At i = 0 that is seed itself; at i
    // = 24 the shift is back to 0 and 24 * 131 = 3144 is added, so the same seed gives different
    // bytes at different places.
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((seed >> (i % 24)) + uint(i) * 131u);
    return bytes;
}

// Compares whole files in the assertions; a file that cannot be opened reads as a marker, so it
// never equals a real copy full of bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An empty file and a missing one therefore read differently: empty gives an empty array,
    // missing gives the marker.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Everything in a folder, hidden files included, sorted.
QStringList entries(const QString& folder)
{
    // Hidden is needed to see the dot-named mark and temporary files; the result is sorted by
    // name, so expected lists are written in that order, with ".copy-complete" before
    // "55VaSo00.jpg".
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// One write of a copy, and what the window showed when it happened.
struct Write
{
    // The file name only, without its folder, so writes can be grouped per ad with writesOf.
    QString file;
    // The bytes of this one write: 25,000 for a full chunk, less for a remainder.
    qint64 size = 0;
    // The per-file gauge caption as text, e.g. "42" after the first chunk of a 60,000-byte file.
    QString fileGauge;
    // The overall gauge caption when the write happened; "0" at the very first write.
    QString overallGauge;
    // The media path the panel showed at that moment; for a file copied in a remainder step only,
    // it still names the file before.
    QString copying;            // Text2
    // False during the copy: the window stays disabled for the whole run.
    bool windowEnabled = true;
    // True if either panel button was enabled; every write of a copy expects both disabled.
    bool buttonsEnabled = true;
    // Whether the progress panel was on show at the write.
    bool panelVisible = false;
    // The fake pointer service's shape at the write, compared with MousePointer values.
    int pointer = 0;
    // Ticker firings seen so far; a rise between two writes shows the event loop ran timers
    // between them.
    int timerTicks = 0;
    // Read before this write posts its own event, so it counts only what earlier writes posted and
    // the program let run since.
    int postedDelivered = 0;    // events posted during earlier writes that have run
};

// Counts the events posted to it that have run.
class PostedEvents : public QObject
{
public:
    // Only events of type User are counted; every write posts exactly one.
    int delivered = 0;
    // Lets every other event type through to QObject, so normal object handling is unchanged.
    bool event(QEvent* e) override
    {
        // Anything but the test's own event is handled as usual and not counted.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        // Returning true marks the event handled, so it goes no further.
        return true;
    }
};

// A started program whose media holds ad files of given sizes.
struct Library
{
    // The program under test and its fakes; they live as long as the Library, so f stays valid for
    // the whole test.
    TestProgram p;
    // Stays null if prepare refuses or the program fails to start; every test checks it with
    // QVERIFY(l.f) first.
    Form1* f = nullptr;
    // Every write of every run, in the order the fake file service made them; not cleared between
    // runs.
    QList<Write> writes;
    // Raised by the ticker each time the event loop runs timers.
    int ticks = 0;
    // A zero-interval timer; it can only fire when control is back in the event loop.
    QTimer ticker;
    // Receives one posted event per write; its count shows how many of them the program let run.
    PostedEvents posted;
    // Each write of a copy takes at least this long, as on a slow disk.
    qint64 writeMs = 0;

    // prepare runs once the media is written, before the program starts (it may put the
    // media on a drive).
    explicit Library(const QList<QPair<QString, qint64>>& ads, const std::function<bool(TestProgram&)>& prepare = {})
    {
        // The media is written first, then each ad is added under ads/ with its own bytes from
        // content, so every copy can be checked byte by byte against its source.
        p.writeMedia({});
        for (const auto& ad : ads)
            p.media().file("ads/" + ad.first, content(ad.first, ad.second));
        // A prepare that fails leaves f null, and the program is never started; a test can then
        // skip with its own reason.
        if (prepare && !prepare(p))
            return;
        // Started only after the media (and any drive) is in place, since the start is where the
        // media is found.
        f = p.start();
        if (!f)
            return;
        // If the wait fails, QVERIFY returns from the constructor: the failure is recorded and the
        // ticker and write hook are never set.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // A timer that fires whenever the timers are looked at.
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        // Started after the window is up, so ticks counts only event-loop rounds of the test
        // itself.
        ticker.start(0);
        // Called by the fake local file service for each write with the target path and the byte
        // count; it takes a snapshot of the window at that instant.
        p.fake.localFiles.onWrite = [this](const QString& path, qint64 size) {
            Write w;
            w.file = QFileInfo(path).fileName();
            w.size = size;
            w.fileGauge = f->ProgressGuage->caption();
            w.overallGauge = f->ProgressGuage2->caption();
            w.copying = f->Text2->text();
            w.windowEnabled = f->isEnabled();
            // Either button enabled makes this true, so a copy run must disable both for the check
            // in the tests to pass.
            w.buttonsEnabled = f->cmdCopy->isEnabled() || f->cmdCancel->isEnabled();
            w.panelVisible = f->pnlProgress->isVisible();
            w.pointer = p.fake.pointer.current;
            w.timerTicks = ticks;
            // Taken before posting below, so each write records only the events of earlier writes
            // that have been delivered.
            w.postedDelivered = posted.delivered;
            writes.append(w);
            // One event per write; it is delivered only if the program processes events before the
            // next write, which is what the postedDelivered checks look for.
            QCoreApplication::postEvent(&posted, new QEvent(QEvent::User));
            // A busy wait rather than a sleep: no events are handled inside it, so timers and
            // posted events can only run when the program itself returns to the loop between
            // chunks.
            QElapsedTimer slowDisk;
            slowDisk.start();
            // With writeMs at zero the condition fails at once and the write returns.
            while (slowDisk.elapsed() < writeMs) {
            }
        };
    }

    // The lower-case ads folder under the program folder; libraryFolderInAnotherLetterCase builds
    // its own path for "ADS".
    QString localFolder() const { return p.programFolder() + "/ads"; }
    // Path of a copy in the local folder, for comparing bytes with the media.
    QString localFile(const QString& name) const { return localFolder() + "/" + name; }
    // Path of the source under the media root's ads folder.
    QString mediaFile(const QString& name) const { return p.mediaRoot() + "/ads/" + name; }
    // True when the library's mark exists in the lower-case folder, the place libraryMarkPath
    // names for it.
    bool marked() const { return QFileInfo::exists(libraryMarkPath(p.programFolder() + "/ads")); }

    // The File menu opened on the menu bar and the item clicked.
    void chooseFromFileMenu(QAction* item)
    {
        // Clicks the menu bar as a person would, at the centre of the File title, so the menu's
        // own path is what runs.
        QMenuBar* bar = f->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(f->mnuFile->menuAction()).center());
        // The popup opens through the event loop, so the wait is needed before the item can be
        // clicked inside it.
        QTRY_VERIFY(f->mnuFile->isVisible());
        // Item geometry is in the menu's coordinates, matching the widget the click is sent to.
        QTest::mouseClick(f->mnuFile, Qt::LeftButton, {}, f->mnuFile->actionGeometry(item).center());
    }

    // Opens the copy panel through the File menu; the space test runs first and must pass for the
    // panel to appear.
    void openPanel()
    {
        chooseFromFileMenu(f->mnuCopy);
        // The panel shows through the event loop, so the check retries until it is visible or
        // times out.
        QTRY_VERIFY(f->pnlProgress->isVisible());
    }

    // "Copy CD-ROM Ads from CD", then "Copy Ads"; the boxes answer as scripted.
    void copy()
    {
        // The space figures of the fake must let the panel open, or the wait here fails.
        openPanel();
        // Results are read right after this returns, so the whole run, its boxes included,
        // finishes inside the click.
        QTest::mouseClick(f->cmdCopy, Qt::LeftButton);
    }

    // Keeps the order of the writes, so index 0 is the file's first chunk.
    QList<Write> writesOf(const QString& file) const
    {
        // Empty when the file was never written, as for a file after a full disk.
        QList<Write> result;
        for (const Write& w : writes) {
            if (w.file == file)
                result.append(w);
        }
        return result;
    }
};

// A failed QVERIFY2 returns only from this helper; the test is marked failed and goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Both the open and a write of every byte must succeed; the path is printed on failure.
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), qPrintable(path));
}

// The number of a process that has ended, as a killed copy's.
QString deadProcessId()
{
    // Runs a command that exits at once, so its number belonged to a process that has now ended.
    QProcess finished;
    finished.start("true", {});
    finished.waitForStarted();
    // Read before the wait, since QProcess reports 0 for a process that is no longer running.
    const qint64 pid = finished.processId();
    finished.waitForFinished();
    return QString::number(pid);
}

// True when no entry of the folder ends in ".part"; hidden names are included, since entries lists
// them.
bool noTemporaryFiles(const QString& folder)
{
    for (const QString& e : entries(folder)) {
        if (e.endsWith(".part"))
            return false;
    }
    return true;
}

} // namespace

// Each slot builds its own Library and program, so no state carries from one test to the next.
class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    // ---- the space test --------------------------------------------------------

    void spaceTest_data()
    {
        // Each row gives the drive figures the fake reports and the expected outcome: passes, or
        // the have and need figures in the refusal box.
        QTest::addColumn<qint64>("sectorsPerCluster");
        QTest::addColumn<qint64>("bytesPerSector");
        QTest::addColumn<qint64>("freeClusters");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("have");
        QTest::addColumn<QString>("need");
        // 110,000 kilobyte-scaled units are exactly 110,000,000 bytes.
        QTest::newRow("exactly 110,000,000") << qint64(1) << qint64(1) << qint64(110000) * 1024 << true << ""
                                             << "";
        // The expected figures follow whole thousands of the units: 109,999 x 1024 clusters of 1
        // byte give 109,999 x 1000 = 109,999,000 had, and 110,000,000 less that = 1,000 needed.
        QTest::newRow("109,999,000") << qint64(1) << qint64(1) << qint64(109999) * 1024 << false << "109,999,000"
                                     << "1,000";
        // 13,000 / 1024 = 12 whole units; 12 x 8 x 512 = 49,152, x 1000 = 49,152,000 had;
        // 110,000,000 less that is 60,848,000 needed.
        QTest::newRow("13,000 clusters of 8 x 512") << qint64(8) << qint64(512) << qint64(13000) << false
                                                    << "49,152,000" << "60,848,000";
        // 1023 / 1024 is 0 whole units, so nothing is had: the have field is empty rather than "0"
        // and the whole 110,000,000 is needed.
        QTest::newRow("less than 1024 clusters is zero") << qint64(8) << qint64(512) << qint64(1023) << false << ""
                                                         << "110,000,000";
    }
    void spaceTest()
    {
        QFETCH(qint64, sectorsPerCluster);
        QFETCH(qint64, bytesPerSector);
        QFETCH(qint64, freeClusters);
        QFETCH(bool, passes);
        QFETCH(QString, have);
        QFETCH(QString, need);
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        // A fourth figure is fixed at 1 << 30 for every row, so only the row's three figures
        // change the outcome.
        l.p.fake.diskSpace.figures = DiskFigures{sectorsPerCluster, bytesPerSector, freeClusters, 1 << 30};
        // Scripted in every row; only rows that fail show a box to take the answer.
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.chooseFromFileMenu(l.f->mnuCopy);

        // The free space is asked for exactly once, and for the program folder, where the copies
        // would go.
        QCOMPARE(l.p.fake.diskSpace.asked, QStringList{l.p.programFolder()});
        QCOMPARE(l.f->pnlProgress->isVisible(), passes);
        // On a pass no box at all appears; the panel is the only result.
        if (passes) {
            QVERIFY(l.p.fake.boxes.calls.isEmpty());
            return;
        }
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        const auto& box = l.p.fake.boxes.calls[0];
        // The label spacing is part of the expected text: two spaces after "You have:", three
        // after "You need:".
        QVERIFY2(box.text.contains("\r\n\r\nYou have:  " + have + " bytes\r\n\r\n"), qPrintable(box.text));
        QVERIFY2(box.text.contains("\r\n\r\nYou need:   " + need + " bytes more\r\n\r\n"), qPrintable(box.text));
        QVERIFY(box.text.endsWith("For a total of:   110,000,000 bytes free.\r\n"));
        // Here the title carries "&&", unlike kTitle used by the other boxes.
        QCOMPARE(box.title, QString("Vantorra Ads of the 50's && 60's"));
        QCOMPARE(box.icon, int(MsgBox::Critical));
        QCOMPARE(box.buttons, int(MsgBox::OkOnly));
        // The box's answer is kept in MessageAnswer as text; Ok gives "1".
        QCOMPARE(l.p.g.MessageAnswer, QString("1"));
        // A refused copy creates no ads folder.
        QVERIFY(!QFileInfo::exists(l.localFolder()));
    }

    // A drive query that fails gives two boxes: the internal error first, then the space box with
    // nothing had.
    void failedDriveQuery()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.fake.diskSpace.fail = true;
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Ok);
        // Triggered directly, without the menu clicks; the same handler runs.
        l.f->mnuCopy->trigger();
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QCOMPARE(l.p.fake.boxes.calls[0].text, QString("Internal GetDisk error!"));
        QCOMPARE(l.p.fake.boxes.calls[0].title, QString("VantorraAds"));
        QCOMPARE(l.p.fake.boxes.calls[0].icon, int(MsgBox::NoIcon));
        // With the have figure empty the text reads "You have:  " + "" + " bytes", hence three
        // spaces before "bytes".
        QVERIFY(l.p.fake.boxes.calls[1].text.contains("You have:   bytes\r\n"));
        QVERIFY(l.p.fake.boxes.calls[1].text.contains("You need:   110,000,000 bytes more"));
        // Nothing is known about the space, so the copy is refused.
        QVERIFY(!l.f->pnlProgress->isVisible());
    }

    // ---- the panel -----------------------------------------------------------------

    void panelCentredOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("expected");
        // (800 - 486) / 2 = 157 across, (600 - 345) / 2 = 127.5 down, with the panel's 486 x 345
        // size.
        QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(157, 128);       // 127.5 rounds to even
        // (1024 - 486) / 2 = 269 and (768 - 345) / 2 = 211.5.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(269, 212);     // 211.5 rounds to even
    }
    // The screen size is set after the start, so the panel is centred on the screen as it is when
    // the command runs.
    void panelCentredOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, expected);
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.fake.screen.setPixels(screen.width(), screen.height());
        // Moved off its place first, so the expected position can only come from the command.
        l.f->pnlProgress->move(0, 0);
        l.f->mnuCopy->trigger();
        QVERIFY(l.f->pnlProgress->isVisible());
        QCOMPARE(l.f->pnlProgress->pos(), expected);
        // The panel's size is fixed and does not follow the screen.
        QCOMPARE(l.f->pnlProgress->size(), QSize(486, 345));
        // In front of every other control of the window.
        QWidget* inFront = l.f->client->childAt(expected + QPoint(5, 5));
        // Either the panel or one of its own children is at a point just inside it, so no other
        // control is above the panel there.
        QVERIFY(inFront == l.f->pnlProgress || l.f->pnlProgress->isAncestorOf(inFront));
        // Both buttons are enabled once the panel opens.
        QVERIFY(l.f->cmdCopy->isEnabled());
        QVERIFY(l.f->cmdCancel->isEnabled());
    }

    // Centring alone on a 2560 x 1440 screen could put the panel past the window's client area; it
    // must stay wholly inside it.
    void panelStaysReachableOnALargeScreen()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.fake.screen.setPixels(2560, 1440);
        l.f->mnuCopy->trigger();
        const QRect panel = l.f->pnlProgress->geometry();
        // On failure the message prints both rectangles to show how far out the panel went.
        QVERIFY2(l.f->client->rect().contains(panel),
                 qPrintable(QString("panel %1,%2 %3x%4 in %5x%6")
                                .arg(panel.x()).arg(panel.y()).arg(panel.width()).arg(panel.height())
                                .arg(l.f->client->width()).arg(l.f->client->height())));
    }

    // Cancelling the panel before copying leaves no trace: no folder, no writes, no box, and the
    // root the ads are read from unchanged.
    void cancelBeforeCopyingCreatesNothing()
    {
        Library l({{"55VaSo00.jpg", 30000}});
        QVERIFY(l.f);
        // Taken before the panel opens so its value can be compared once the panel is closed.
        const QString localRoot = l.p.g.LocalRoot;
        l.openPanel();
        QTest::mouseClick(l.f->cmdCancel, Qt::LeftButton);
        QVERIFY(!l.f->pnlProgress->isVisible());
        QVERIFY(!QFileInfo::exists(l.localFolder()));
        QVERIFY(l.writes.isEmpty());
        QVERIFY(l.p.fake.boxes.calls.isEmpty());
        QCOMPARE(l.p.g.LocalRoot, localRoot);
    }

    // ---- the copy run --------------------------------------------------------------

    void chunksGaugesAndCaptions()
    {
        // The ads are given out of order; the run copies them sorted by name.
        Library l({{"55VaSo02.jpg", 10000}, {"55VaSo00.jpg", 60000}, {"55VaSo01.jpg", 50000}});
        QVERIFY(l.f);
        // Until a copy succeeds, the ads are read from the media.
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();

        // Sorted, and each file in its chunks: 60,000 = two full chunks and a remainder.
        QStringList order;
        // Collapses consecutive writes of one file, giving the order of files; the mark is written
        // last through the same hook.
        for (const Write& w : l.writes) {
            if (order.isEmpty() || order.last() != w.file)
                order.append(w.file);
        }
        QCOMPARE(order, QStringList({"55VaSo00.jpg", "55VaSo01.jpg", "55VaSo02.jpg", ".copy-complete"}));
        // 60,000 bytes go as 25,000 + 25,000 + 10,000.
        const QList<Write> sixty = l.writesOf("55VaSo00.jpg");
        QCOMPARE(sixty.size(), 3);
        QCOMPARE(sixty[0].size, qint64(25000));
        // 25,000 / 60,000 = 41.7 %, shown rounded as "42".
        QCOMPARE(sixty[0].fileGauge, QString("42"));
        QCOMPARE(sixty[0].copying, l.mediaFile("55VaSo00.jpg"));
        // 50,000 / 60,000 = 83.3 %, shown as "83".
        QCOMPARE(sixty[1].fileGauge, QString("83"));
        QCOMPARE(sixty[2].size, qint64(10000));
        QCOMPARE(sixty[2].fileGauge, QString("100"));
        // 50,000: two full chunks, no remainder step.
        const QList<Write> fifty = l.writesOf("55VaSo01.jpg");
        QCOMPARE(fifty.size(), 2);
        // 25,000 / 50,000 is exactly half.
        QCOMPARE(fifty[0].fileGauge, QString("50"));
        QCOMPARE(fifty[1].fileGauge, QString("100"));
        // Under 25,000: the remainder step only; Text2 still shows the file before.
        const QList<Write> ten = l.writesOf("55VaSo02.jpg");
        QCOMPARE(ten.size(), 1);
        QCOMPARE(ten[0].size, qint64(10000));
        QCOMPARE(ten[0].fileGauge, QString("100"));
        // A file small enough for one remainder step never updates Text2, so it still names the
        // file copied before.
        QCOMPARE(ten[0].copying, l.mediaFile("55VaSo01.jpg"));
        // Four full chunks lowered the bytes left; the remainders did not.
        QCOMPARE(l.p.g.CopyBytesLeft, AdSetBytes - 4 * 25000);
        // The overall gauge has not moved at the first write.
        QCOMPARE(sixty[0].overallGauge, QString("0"));

        // During the copy: window disabled, hourglass, panel up with its buttons disabled,
        // and the events queued in the program ran after every full chunk.
        for (const Write& w : l.writes) {
            QVERIFY(!w.windowEnabled);
            QVERIFY(!w.buttonsEnabled);
            QVERIFY(w.panelVisible);
            QCOMPARE(w.pointer, int(MousePointer::Hourglass));
        }
        // Between two full chunks of one file the program processed the events posted at the
        // earlier write.
        QVERIFY(sixty[1].postedDelivered > sixty[0].postedDelivered);
        QVERIFY(fifty[1].postedDelivered > fifty[0].postedDelivered);

        // Whole copies, the success message, and the years come from the copy now.
        for (const char* name : {"55VaSo00.jpg", "55VaSo01.jpg", "55VaSo02.jpg"})
            QCOMPARE(readAll(l.localFile(name)), readAll(l.mediaFile(name)));
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        QCOMPARE(l.p.fake.boxes.calls[0].text, kSuccess);
        QCOMPARE(l.p.fake.boxes.calls[0].icon, int(MsgBox::Exclamation));
        QCOMPARE(l.p.fake.boxes.calls[0].title, kTitle);
        QCOMPARE(l.p.g.MessageAnswer, QString("1"));
        QCOMPARE(l.f->ProgressGuage2->caption(), QString("100"));
        // The flood fill is full, not only the caption.
        QCOMPARE(l.f->ProgressGuage2->floodPercent(), 100);
        // After a successful run the years are read from the program folder.
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
        QVERIFY(l.f->isEnabled());
        QVERIFY(!l.f->pnlProgress->isVisible());
        QVERIFY(l.f->cmdCopy->isEnabled());
        QVERIFY(l.f->cmdCancel->isEnabled());
        // The pointer is back to the default once the run is over.
        QCOMPARE(l.p.fake.pointer.current, int(MousePointer::Default));
        QVERIFY(l.marked());
        // No temporary file of the run is left behind.
        QVERIFY(noTemporaryFiles(l.localFolder()));
    }

    // With each write taking at least 3 ms, every step between chunks must let timers run.
    void timersRunBetweenTheChunksOfASlowCopy()
    {
        // Timers (the status clock among them) are looked at no more than every millisecond;
        // on a disk slower than that, they run between every two chunks.
        Library l({{"55VaSo00.jpg", 100000}});
        QVERIFY(l.f);
        // Set after the Library exists, so the program starts without the slow writes.
        l.writeMs = 3;
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();
        const QList<Write> chunks = l.writesOf("55VaSo00.jpg");
        // 100,000 bytes are four full chunks and no remainder.
        QCOMPARE(chunks.size(), 4);
        for (int i = 1; i < chunks.size(); ++i)
            QVERIFY2(chunks[i].timerTicks > chunks[i - 1].timerTicks, qPrintable(QString::number(i)));
        // value(0) gives an empty call if no box showed, so a missing box fails the comparison
        // instead of reading past the list.
        QCOMPARE(l.p.fake.boxes.calls.value(0).text, kSuccess);
    }

    // The mark left by the copy makes a fresh media search choose the local copy.
    void copiedLibraryIsUsedNowAndAfterARestart()
    {
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        QVERIFY(l.f);
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
        // A new, empty state for the search, as a restarted program would have.
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        QCOMPARE(restarted.LocalRoot, l.p.programFolder());
    }

    // Even with no ad on the media, the run writes the mark, reports success and switches to the
    // local folder.
    void emptyMediaFolder()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        // The only ad is removed after the start, so the program starts normally but finds nothing
        // to copy.
        QVERIFY(QFile::remove(l.mediaFile("55VaSo00.jpg")));
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        QCOMPARE(l.p.fake.boxes.calls[0].text, kSuccess);
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
        // The folder then holds only the mark.
        QCOMPARE(entries(l.localFolder()), QStringList{".copy-complete"});
        QCOMPARE(l.f->ProgressGuage2->caption(), QString("100"));
    }

    // An existing folder keeps the user's files; older copies are replaced, and a second run
    // replaces them again.
    void existingFolderAndASecondRunReplaceTheCopies()
    {
        Library l({{"55VaSo00.jpg", 60000}, {"readme.txt", 10}});
        QVERIFY(l.f);
        // An older copy and a file of the user's in the local folder.
        l.p.library().file("ads/55VaSo00.jpg", content("old", 70000));
        l.p.library().file("ads/notes.txt", "mine");
        // One Ok for each of the two runs' success boxes.
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(readAll(l.localFile("55VaSo00.jpg")), readAll(l.mediaFile("55VaSo00.jpg")));
        // Every file keeps its own name, whatever its length.
        QCOMPARE(readAll(l.localFile("readme.txt")), readAll(l.mediaFile("readme.txt")));
        // A file only in the local folder is left as it is.
        QCOMPARE(readAll(l.localFile("notes.txt")), QByteArray("mine"));

        // The media's file changes; the second run replaces the copy again.
        QFile media(l.mediaFile("55VaSo00.jpg"));
        QVERIFY(media.open(QIODevice::WriteOnly));
        // The media's file shrinks to 55,000 bytes; the second copy must not keep the old tail.
        media.write(content("new", 55000));
        media.close();
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QCOMPARE(l.p.fake.boxes.calls[1].text, kSuccess);
        QCOMPARE(readAll(l.localFile("55VaSo00.jpg")), content("new", 55000));
        // After both runs: the mark, the replaced copy, the user's file and the copied text file,
        // nothing else.
        QCOMPARE(entries(l.localFolder()),
                 QStringList({".copy-complete", "55VaSo00.jpg", "notes.txt", "readme.txt"}));
    }

    // The media listing fails first; Retry must list again, not reuse the failed answer.
    void listingFailurePromptsAndRetryListsAgain()
    {
        Library l({{"55VaSo00.jpg", 30000}});
        QVERIFY(l.f);
        // Listings of this path fail until the list is cleared.
        l.p.fake.files.failingPaths = {"/Ads/*.*"};
        l.p.fake.boxes.answer(MsgBox::Retry).answer(MsgBox::Ok);
        // The failure ends as soon as the prompt shows, so the listing after Retry succeeds.
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) { l.p.fake.files.failingPaths.clear(); };
        l.copy();
        // The prompt, then the success box: the retried listing found the file.
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QVERIFY(l.p.fake.boxes.calls[0].text.startsWith("Unable to detect"));
        QCOMPARE(l.p.fake.boxes.calls[1].text, kSuccess);
        QCOMPARE(readAll(l.localFile("55VaSo00.jpg")), readAll(l.mediaFile("55VaSo00.jpg")));
    }

    // ---- faults ------------------------------------------------------------------------

    void fullDiskStopsTheRunWithOneMessage()
    {
        // The disk holds 90,000 bytes: after the 60,000 of the first file 30,000 remain, so the
        // second file's first 25,000 chunk fits and its second does not.
        Library l({{"55VaSo00.jpg", 60000}, {"55VaSo01.jpg", 50000}, {"55VaSo02.jpg", 100}, {"55VaSo03.jpg", 100}});
        QVERIFY(l.f);
        // A good copy of the second file from an earlier run.
        l.p.library().file("ads/55VaSo01.jpg", content("earlier", 50000));
        l.p.fake.localFiles.spaceLeft = 60000 + 30000;
        // Only one Ok: a single box is expected for the whole failed run.
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();

        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        const auto& box = l.p.fake.boxes.calls[0];
        QVERIFY2(box.text.contains("The hard disk is full"), qPrintable(box.text));
        // The file that failed and the two never tried make 3 of the 4.
        QVERIFY2(box.text.contains("3 of 4 Ads could not be copied"), qPrintable(box.text));
        // The file named is the one whose write failed, with the system's reason.
        QVERIFY2(box.text.contains("55VaSo01.jpg: No space left on device"), qPrintable(box.text));
        QCOMPARE(box.icon, int(MsgBox::Critical));
        QVERIFY(!box.text.contains("successfully"));
        // No file was tried after the full disk.
        QVERIFY(l.writesOf("55VaSo02.jpg").isEmpty());
        // The first copy is whole, the earlier copy of the second survives, nothing half written.
        QCOMPARE(readAll(l.localFile("55VaSo00.jpg")), readAll(l.mediaFile("55VaSo00.jpg")));
        // The copy being written when the disk filled never replaced the earlier one.
        QCOMPARE(readAll(l.localFile("55VaSo01.jpg")), content("earlier", 50000));
        QVERIFY(!QFileInfo::exists(l.localFile("55VaSo02.jpg")));
        QVERIFY(noTemporaryFiles(l.localFolder()));
        // Not used for the years, now or after a restart.
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QVERIFY(!l.marked());
        QVERIFY(l.f->isEnabled());
        QVERIFY(!l.f->pnlProgress->isVisible());
        QCOMPARE(l.p.fake.pointer.current, int(MousePointer::Default));
    }

    // The full disk of a real file system rather than an injected one; it needs root to mount.
    void fullDiskOnARealSmallFileSystem()
    {
        if (::geteuid() != 0)
            QSKIP("Mounting a small file system needs root; the full disk is covered by an injected failure.");
        QTemporaryDir mountPoint;
        QVERIFY(mountPoint.isValid());
        // A 256 KB tmpfs over the temporary folder; the reason is printed when mounting is
        // refused.
        if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP(qPrintable(QString("Cannot mount a tmpfs here (%1).").arg(QString::fromLocal8Bit(strerror(errno)))));
        // Unmounts on every exit of the test; MNT_DETACH detaches the mount even while files on it
        // are still open.
        auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH); });

        // 400,000 bytes of ads do not fit in 256 KB, so the run must stop partway.
        Library l({{"55VaSo00.jpg", 100000}, {"55VaSo01.jpg", 100000}, {"55VaSo02.jpg", 100000},
                   {"55VaSo03.jpg", 100000}});
        QVERIFY(l.f);
        // The library folder of the program is now on the small file system.
        l.p.fake.folder.folder = mountPoint.path();
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();

        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        const QString text = l.p.fake.boxes.calls[0].text;
        QVERIFY2(text.contains("The hard disk is full"), qPrintable(text));
        QVERIFY2(text.contains("No space left on device"), qPrintable(text));
        const QString folder = mountPoint.path() + "/ads";
        QVERIFY(noTemporaryFiles(folder));
        // No mark is written after a full disk.
        QVERIFY(!QFileInfo::exists(libraryMarkPath(mountPoint.path() + "/ads")));
        int whole = 0;
        // Every file that is there, the mark not among them, must be a whole copy.
        for (const QString& name : entries(folder)) {
            QCOMPARE(readAll(folder + "/" + name), readAll(l.mediaFile(name)));
            ++whole;
        }
        // At least one file fitted and not all four did; the exact count depends on the file
        // system's own use of the space.
        QVERIFY(whole >= 1 && whole < 4);
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
    }

    // The answer given to the prompt that the media is gone.
    void mediaRemovedDuringTheCopy_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("retry") << int(MsgBox::Retry);
        QTest::newRow("cancel") << int(MsgBox::Cancel);
    }
    void mediaRemovedDuringTheCopy()
    {
        QFETCH(int, answer);
        // Three files of 60,000 bytes, each two full chunks and a remainder.
        Library l({{"55VaSo00.jpg", 60000}, {"55VaSo01.jpg", 60000}, {"55VaSo02.jpg", 60000}});
        QVERIFY(l.f);
        // The disc goes out while the second file's second chunk is read.
        l.p.fake.localFiles.onRead = [&](const QString& path, qint64 done) {
            if (path.endsWith("55VaSo01.jpg") && done == 25000 && !l.p.fake.files.failAll) {
                l.p.fake.files.failAll = true;
                l.p.fake.localFiles.failingReads.insert("55VaSo01.jpg", "Input/output error");
                // Clearing the hook makes the removal happen only once.
                l.p.fake.localFiles.onRead = nullptr;
            }
        };
        QStringList folderWhilePrompting;
        // Only the prompt about the media reacts; other boxes go by.
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call& call) {
            if (!call.text.startsWith("Unable to detect"))
                return;
            // The folder as it was when the prompt appeared: only the first, whole copy.
            folderWhilePrompting = entries(l.localFolder());
            // The disc comes back while the prompt is up.
            l.p.fake.files.failAll = false;
            l.p.fake.localFiles.failingReads.clear();
        };
        // The second answer is for the success box, which only the Retry row reaches.
        l.p.fake.boxes.answer(answer).answer(MsgBox::Ok);
        l.copy();

        QVERIFY(l.p.fake.boxes.calls[0].text.startsWith("Unable to detect"));
        QCOMPARE(l.p.fake.boxes.calls[0].buttons, int(MsgBox::RetryCancel));
        // The error code the program sets for the prompt.
        QCOMPARE(l.p.g.ErrorCode, QString("ER001"));
        // No half-written copy, not even while the prompt was up.
        QCOMPARE(folderWhilePrompting, QStringList{"55VaSo00.jpg"});
        // Cancel ends the program at once with the first copy alone in the folder and the years
        // still on the media.
        if (answer == MsgBox::Cancel) {
            QVERIFY(l.p.fake.end.endedAtOnce);
            QCOMPARE(l.p.fake.boxes.calls.size(), 1);
            QCOMPARE(entries(l.localFolder()), QStringList{"55VaSo00.jpg"});
            QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
            return;
        }
        // Retry goes on with the file that failed, and the rest; the gauge counts it once.
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QCOMPARE(l.p.fake.boxes.calls[1].text, kSuccess);
        for (const char* name : {"55VaSo00.jpg", "55VaSo01.jpg", "55VaSo02.jpg"})
            QCOMPARE(readAll(l.localFile(name)), readAll(l.mediaFile(name)));
        // Three files of two full chunks each make six; the chunk of the retried file read before
        // the failure is not counted a second time.
        QCOMPARE(l.p.g.CopyBytesLeft, AdSetBytes - 6 * 25000);
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
    }

    // A read that fails because the disc is gone ("No medium found") brings the prompt even
    // when the media's folder answers the look that follows (the disc put back at once):
    // on Retry the file is copied again from its start instead of being counted as failed.
    void aReadSayingTheDiscIsGonePromptsEvenWhenTheMediaAnswers()
    {
        // The read fails with the reason a missing disc gives, while folder looks keep answering.
        Library l({{"55VaSo00.jpg", 60000}, {"55VaSo01.jpg", 60000}, {"55VaSo02.jpg", 60000}});
        QVERIFY(l.f);
        // Makes the fake report such read failures as the medium being gone.
        l.p.fake.localFiles.readsFailAsMediaGone = true;
        l.p.fake.localFiles.onRead = [&](const QString& path, qint64 done) {
            // The second file fails once it has read its first chunk; the hook is then cleared so
            // this happens once.
            if (path.endsWith("55VaSo01.jpg") && done == 25000) {
                l.p.fake.localFiles.failingReads.insert("55VaSo01.jpg", "No medium found");
                l.p.fake.localFiles.onRead = nullptr;
            }
        };
        QStringList folderWhilePrompting;
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call& call) {
            if (!call.text.startsWith("Unable to detect"))
                return;
            folderWhilePrompting = entries(l.localFolder());
            // Clearing the failure is the disc put back; the retry then copies the file from its
            // start.
            l.p.fake.localFiles.failingReads.clear();
        };
        l.p.fake.boxes.answer(MsgBox::Retry).answer(MsgBox::Ok);
        l.copy();

        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QVERIFY2(l.p.fake.boxes.calls[0].text.startsWith("Unable to detect"), qPrintable(l.p.fake.boxes.calls[0].text));
        QCOMPARE(l.p.g.ErrorCode, QString("ER001"));
        // Nothing half written while the prompt was up: only the first copy.
        QCOMPARE(folderWhilePrompting, QStringList{"55VaSo00.jpg"});
        QCOMPARE(l.p.fake.boxes.calls[1].text, kSuccess);
        for (const char* name : {"55VaSo00.jpg", "55VaSo01.jpg", "55VaSo02.jpg"})
            QCOMPARE(readAll(l.localFile(name)), readAll(l.mediaFile(name)));
        // Every copy whole, so the library is marked and used.
        QVERIFY(l.marked());
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
    }

    // The same on the 48x drive: the disc pulled out in the middle of the second file, the
    // prompt, the disc put back and Retry; the copy goes on with that file from its start,
    // every copy is whole and the library is marked complete.
    void discPulledOutOfTheDriveDuringTheCopy()
    {
        // Empty when the slow drive can be used here; otherwise it holds the reason for the skip.
        const QString unusable = SlowDriveMount::unusable();
        if (!unusable.isEmpty())
            QSKIP(qPrintable(unusable));
        QTemporaryDir work;
        // Declared before the Library, so the Library and its program are destroyed first and the
        // drive outlives them.
        std::unique_ptr<SlowDriveMount> drive;
        const QStringList names{"55VaSo00.jpg", "55VaSo01.jpg", "55VaSo02.jpg", "55VaSo03.jpg"};
        Library l({{names[0], 200000}, {names[1], 300000}, {names[2], 200000}, {names[3], 100000}},
                  [&](TestProgram& p) {
                      const QString disc = work.path() + "/disc";
                      QDir().mkpath(disc);
                      drive = std::make_unique<SlowDriveMount>(p.mediaRoot(), disc, work.path());
                      // Options for the drive's speed and seeking; if it cannot start, the test
                      // skips with the drive's error.
                      if (!drive->start({"--rate", "200", "--seek", "2", "--page-cache"}))
                          return false;
                      // The fake reports the drive's folder as the only drive root, so the program
                      // finds the media there.
                      p.fake.drives.roots = {disc};
                      return true;
                  });
        if (!l.f)
            QSKIP(qPrintable("the drive did not mount: " + drive->error()));
        // The media is found on the drive's folder, not in the folder the test wrote it to.
        QCOMPARE(l.p.g.MediaRoot, work.path() + "/disc");
        l.p.fake.localFiles.onRead = [&](const QString& path, qint64 done) {
            // Once the second file has read at least 100,000 bytes the disc is pulled, a single
            // time.
            if (path.endsWith(names[1]) && done >= 100000) {
                drive->pull();
                l.p.fake.localFiles.onRead = nullptr;
            }
        };
        QStringList folderWhilePrompting;
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call& call) {
            if (!call.text.startsWith("Unable to detect"))
                return;
            folderWhilePrompting = entries(l.localFolder());
            // The disc goes back while the prompt is up, so Retry finds it.
            drive->putBack();
        };
        l.p.fake.boxes.answer(MsgBox::Retry).answer(MsgBox::Ok);
        l.copy();

        QVERIFY(!l.p.fake.boxes.calls.isEmpty());
        QVERIFY2(l.p.fake.boxes.calls[0].text.startsWith("Unable to detect"), qPrintable(l.p.fake.boxes.calls[0].text));
        QCOMPARE(l.p.fake.boxes.calls[0].buttons, int(MsgBox::RetryCancel));
        // The first file was whole on the disk; nothing of the second.
        QCOMPARE(folderWhilePrompting, QStringList{names[0]});
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QCOMPARE(l.p.fake.boxes.calls[1].text, kSuccess);
        for (const QString& name : names)
            QVERIFY2(readAll(l.localFile(name)) == readAll(l.mediaFile(name)), qPrintable(name));
        QVERIFY(noTemporaryFiles(l.localFolder()));
        QVERIFY(l.marked());
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
    }

    // The same file fails either on its reading or on its writing.
    void unreadableOrUnwritableFile_data()
    {
        QTest::addColumn<bool>("reading");
        QTest::newRow("source cannot be read") << true;
        QTest::newRow("copy cannot be written") << false;
    }
    void unreadableOrUnwritableFile()
    {
        QFETCH(bool, reading);
        // The failing file is the second of three, so one before and one after it are copied.
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 60000}, {"55VaSo02.jpg", 30000}});
        QVERIFY(l.f);
        if (reading)
            l.p.fake.localFiles.failingReads.insert("55VaSo01.jpg", "Input/output error");
        else
            l.p.fake.localFiles.failingWrites.insert("55VaSo01.jpg", "Permission denied");
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();

        // One message, no media prompt: the media is still there.
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        const QString text = l.p.fake.boxes.calls[0].text;
        QVERIFY2(text.startsWith("1 of 3 Ads could not be copied"), qPrintable(text));
        QVERIFY2(text.contains(reading ? "55VaSo01.jpg: Input/output error" : "55VaSo01.jpg: Permission denied"),
                 qPrintable(text));
        // The failed file has no copy; the others do.
        QCOMPARE(entries(l.localFolder()), QStringList({"55VaSo00.jpg", "55VaSo02.jpg"}));
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        // With no mark, a fresh search reads from the media as well.
        QCOMPARE(restarted.LocalRoot, restarted.MediaRoot);
    }

    // A second run that fails takes away the mark the first run left.
    void failedSecondRunLeavesNoMark()
    {
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 30000}});
        QVERIFY(l.f);
        // One Ok for the success of the first run, one for the failure of the second.
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Ok);
        l.copy();
        QVERIFY(l.marked());
        // Writes of this one file fail from now on.
        l.p.fake.localFiles.failingWrites.insert("55VaSo01.jpg", "Input/output error");
        l.copy();
        QVERIFY(!l.marked());
        // The copies of the first run are still whole.
        QCOMPARE(readAll(l.localFile("55VaSo01.jpg")), readAll(l.mediaFile("55VaSo01.jpg")));
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        QCOMPARE(restarted.LocalRoot, restarted.MediaRoot);
    }

    // ---- the real file services ----------------------------------------------------------

    void realCopyReplacesOnlyWhenCommitted()
    {
        // Uses the program's real file service on a temporary folder.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("media") && QDir(dir.path()).mkpath("ads"));
        const QString source = dir.filePath("media/55VaSo00.jpg");
        const QString target = dir.filePath("ads/55VaSo00.jpg");
        writeBytes(source, content("new", 60000));
        writeBytes(target, "old copy");
        // The temporary file of a copy has a hidden name, so folder listings without hidden
        // entries do not show it.
        const QString temporary = QFileInfo(QtLocalFiles::temporaryPathFor(target)).fileName();
        QVERIFY(temporary.startsWith('.'));
        QtLocalFiles files;
        {
            FileFailure failure;
            // Opened for a source and target; on failure the reason goes to failure.
            auto copy = files.openCopy(source, target, &failure);
            QVERIFY2(copy, qPrintable(failure.error));
            QCOMPARE(copy->size(), qint64(60000));
            // One step of 25,000 bytes of the 60,000.
            QVERIFY(copy->copy(25000));
            // Hidden while written, so never listed; the old copy untouched.
            QCOMPARE(entries(dir.filePath("ads")), QStringList({temporary, "55VaSo00.jpg"}));
            QCOMPARE(readAll(target), QByteArray("old copy"));
        }   // abandoned: the temporary file goes
        // Nothing of the abandoned copy remains and the old copy is untouched.
        QCOMPARE(entries(dir.filePath("ads")), QStringList{"55VaSo00.jpg"});
        QCOMPARE(readAll(target), QByteArray("old copy"));

        // A null failure pointer is accepted when no reason is wanted.
        auto copy = files.openCopy(source, target, nullptr);
        QVERIFY(copy && copy->copy(25000) && copy->copy(35000));
        // The commit replaces the target with the whole new bytes.
        QVERIFY2(copy->commit(), qPrintable(copy->failure().error));
        copy.reset();
        QCOMPARE(readAll(target), content("new", 60000));
        // After the commit only the target remains; the temporary file became it.
        QCOMPARE(entries(dir.filePath("ads")), QStringList{"55VaSo00.jpg"});

        // A folder or a source that is not there: the reason, and nothing written.
        FileFailure failure;
        // A target folder that does not exist fails at open, with the system's reason.
        QVERIFY(!files.openCopy(source, dir.filePath("missing/55VaSo00.jpg"), &failure));
        QCOMPARE(failure.error, QString("No such file or directory"));
        // A missing folder is not a full disk.
        QVERIFY(!failure.diskFull);
        // Reset so the next check cannot see the first failure's reason.
        failure = FileFailure{};
        // A source that does not exist fails the same way and writes no target.
        QVERIFY(!files.openCopy(dir.filePath("media/missing.jpg"), dir.filePath("ads/missing.jpg"), &failure));
        QCOMPARE(failure.error, QString("No such file or directory"));
        QCOMPARE(entries(dir.filePath("ads")), QStringList{"55VaSo00.jpg"});
    }

    void realCopyKeepsEveryByteInOrder_data()
    {
        // Whether the source is on another file system than the target, which takes a different
        // copy path.
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("one file system: copied by the kernel") << false;
        QTest::newRow("another file system: read and written") << true;
    }
    void realCopyKeepsEveryByteInOrder()
    {
        // In the copy's steps and in odd ones, with a remainder; then a step past the end.
        QFETCH(bool, otherFileSystem);
        QTemporaryDir dir;
        // A folder in shared memory, for a source on a file system of its own.
        QTemporaryDir memory(QStringLiteral("/dev/shm/vantorra-test-XXXXXX"));
        const QString source = (otherFileSystem ? memory.path() : dir.path()) + "/media.jpg";
        if (otherFileSystem) {
            // Device numbers of the two folders; the same device means no second file system, and
            // the row is skipped.
            struct stat a {}, b {};
            if (!memory.isValid() || ::stat(QFile::encodeName(memory.path()).constData(), &a) != 0
                || ::stat(QFile::encodeName(dir.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
                QSKIP("No memory file system beside the temporary folder's.");
        }
        // An odd size, so the last step is a short remainder.
        const QByteArray bytes = content("whole", 1000003);
        writeBytes(source, bytes);
        const QString target = dir.filePath("55VaSo00.jpg");
        QtLocalFiles files;
        auto copy = files.openCopy(source, target, nullptr);
        QVERIFY(copy);
        // The first full cycle reaches 718,224 bytes; the second goes 743,224, 743,225, 874,297,
        // 874,304, and then 262,144 is cut to the 125,699 left, which ends the loop at 1,000,003.
        const qint64 steps[] = {25000, 1, 131072, 7, 262144, 300000};
        qint64 at = 0;
        for (int i = 0; at < bytes.size(); ++i) {
            // No step is longer than what remains, so the total is exactly the size.
            const qint64 step = std::min<qint64>(steps[i % 6], bytes.size() - at);
            QVERIFY2(copy->copy(step), qPrintable(copy->failure().error));
            at += step;
        }
        QVERIFY2(copy->commit(), qPrintable(copy->failure().error));
        copy.reset();
        QCOMPARE(readAll(target), bytes);
        // The source only lies in this folder in the row where both are on one file system.
        QCOMPARE(entries(dir.path()), otherFileSystem ? QStringList{"55VaSo00.jpg"} : QStringList({"55VaSo00.jpg", "media.jpg"}));

        // A source shorter than the steps asked for is never a whole copy.
        copy = files.openCopy(source, dir.filePath("55VaSo01.jpg"), nullptr);
        QVERIFY(copy && copy->copy(1000000));
        QVERIFY(!copy->copy(25000));
        // A step that runs past the end of the source fails with its own message.
        QCOMPARE(copy->failure().error, QString("The file ended before its last byte could be read"));
        copy.reset();
        // Reset without a commit: the target was never made.
        QVERIFY(!QFileInfo::exists(dir.filePath("55VaSo01.jpg")));
    }

    void realCopyReportsAFailedWriteAndLeavesNothing()
    {
        // A file size limit makes the system refuse the bytes past it, as a full disk would.
        QTemporaryDir dir;
        const QString source = dir.filePath("media.jpg");
        const QString target = dir.filePath("55VaSo00.jpg");
        writeBytes(source, content("source", 1000000));
        writeBytes(target, "old copy");
        // The current file size limit, kept to be restored.
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit saved = limit;
        // Writes past 300,000 bytes are refused.
        limit.rlim_cur = 300000;
        // By default the signal would end the process at the limit; ignored, the write fails with
        // EFBIG instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The limit and the handler are restored on every exit, a failed check included.
        auto restore = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        });

        QtLocalFiles files;
        auto copy = files.openCopy(source, target, nullptr);
        QVERIFY(copy);
        bool copied = true;
        // At most 40 steps of 25,000 bytes, the whole source; 12 steps reach exactly 300,000 and
        // the 13th fails.
        for (int i = 0; i < 40 && copied; ++i)
            copied = copy->copy(25000);
        QVERIFY(!copied);
        QCOMPARE(copy->failure().error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        // A refused file size is reported but is not taken for a full disk.
        QVERIFY(!copy->failure().diskFull);
        copy.reset();
        // The failed copy left the old target unchanged and no temporary file.
        QCOMPARE(readAll(target), QByteArray("old copy"));
        QCOMPARE(entries(dir.path()), QStringList({"55VaSo00.jpg", "media.jpg"}));
    }

    // Whole files written at once and the flushing of files and folders to the disk.
    void realWholeFilesAndFlushes()
    {
        QTemporaryDir dir;
        QtLocalFiles files;
        FileFailure failure;
        QVERIFY2(files.writeFile(dir.filePath(".copy-complete"), "complete\n", &failure), qPrintable(failure.error));
        QCOMPARE(readAll(dir.filePath(".copy-complete")), QByteArray("complete\n"));
        // Writing into a folder that does not exist fails with the system's reason and creates
        // nothing.
        QVERIFY(!files.writeFile(dir.filePath("missing/.copy-complete"), "complete\n", &failure));
        QCOMPARE(failure.error, QString("No such file or directory"));
        QCOMPARE(entries(dir.path()), QStringList{".copy-complete"});

        QString error;
        // Flushes the listed file and then the folder; true on success.
        QVERIFY2(files.flush({dir.filePath(".copy-complete")}, dir.path(), &error), qPrintable(error));
        // A file that does not exist makes the flush fail with its reason.
        QVERIFY(!files.flush({dir.filePath("55VaSo00.jpg")}, dir.path(), &error));
        QCOMPARE(error, QString("No such file or directory"));
    }

    void realLeftoverTemporaryFiles()
    {
        // Only the program's own temporary files, and only those whose process is gone.
        QTemporaryDir dir;
        // A number of a process that has ended.
        const QString dead = deadProcessId();
        const QString alive = QString::number(QCoreApplication::applicationPid());
        // Only the first name fits a temporary file of the program: hidden, an ad name, and the
        // number of a process that is gone. The others have a running process, no number, no
        // leading dot, no ad name or a number with a leading zero.
        for (const QString& name : QStringList{".55VaSo00.jpg." + dead + ".part", ".55VaSo01.jpg." + alive + ".part",
                                    ".notes.part", "55VaSo02.jpg." + dead + ".part", "." + dead + ".part",
                                    ".55VaSo03.jpg.0" + dead + ".part", "55VaSo04.jpg"})
            writeBytes(dir.filePath(name), "x");
        // A folder with a matching name is not a leftover file.
        QVERIFY(QDir(dir.path()).mkdir(".55VaSo05.jpg." + dead + ".part"));
        QtLocalFiles files;
        QCOMPARE(files.leftoverTemporaryFiles(dir.path()), QStringList{dir.filePath(".55VaSo00.jpg." + dead + ".part")});
        // A folder that does not exist gives no leftovers instead of a failure.
        QVERIFY(files.leftoverTemporaryFiles(dir.filePath("missing")).isEmpty());
    }

    // The free space of a folder not yet made is asked of the nearest folder that exists.
    void realFreeSpaceOfAFolderNotYetMade()
    {
        QTemporaryDir dir;
        StatvfsDiskSpace space;
        DiskFigures existing, missing;
        QString error;
        QVERIFY(space.diskFreeSpace(dir.path(), &existing, &error));
        // A path three levels below the temporary folder, none of them made.
        QVERIFY(space.diskFreeSpace(dir.filePath("not/yet/made"), &missing, &error));
        QVERIFY(existing.bytesPerSector > 0);
        // The figures match those of the existing folder, so they came from the same file system.
        QCOMPARE(missing.bytesPerSector, existing.bytesPerSector);
        QCOMPARE(missing.totalClusters, existing.totalClusters);
        QVERIFY(existing.freeClusters <= existing.totalClusters);
    }

    // ---- removal ----------------------------------------------------------------------

    void removeAnsweredNo()
    {
        // Answering No to the removal leaves everything and keeps the program running.
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.library().file("ads/55VaSo00.jpg", "x");
        // The mark makes the folder a library as far as the program goes.
        l.p.markLibraryComplete();
        l.p.fake.boxes.answer(MsgBox::No);
        l.chooseFromFileMenu(l.f->mnuRemove);
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        QCOMPARE(l.p.fake.boxes.calls[0].text,
                 QString("Would you like to remove all Vantorra Ads from your hard drive?"));
        QCOMPARE(l.p.fake.boxes.calls[0].buttons, int(MsgBox::YesNo));
        QCOMPARE(l.p.fake.boxes.calls[0].icon, int(MsgBox::Question));
        QCOMPARE(l.p.fake.boxes.calls[0].title, kTitle);
        QCOMPARE(entries(l.localFolder()), QStringList({".copy-complete", "55VaSo00.jpg"}));
        QVERIFY(!l.p.fake.end.hasEnded());
        QVERIFY(l.f->isVisible());
    }

    // Without any library, Yes still gives the removal message and the orderly end.
    void removeWithoutALibrary()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.chooseFromFileMenu(l.f->mnuRemove);
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        QCOMPARE(l.p.fake.boxes.calls[1].text, kRemoved);
        QCOMPARE(l.p.fake.boxes.calls[1].icon, int(MsgBox::NoIcon));
        QCOMPARE(l.p.fake.boxes.calls[1].title, kTitle);
        // No folder is created in the program folder.
        QCOMPARE(entries(l.p.programFolder()), QStringList());
        // The orderly close: the geometry is stored and the program ends.
        QVERIFY(l.p.fake.end.endedOrderly);
        // The orderly end stores the window's geometry, among it the left edge.
        QVERIFY(l.p.fake.settings.writes.contains("MainLeft"));
        QVERIFY(!l.f->isVisible());
    }

    // Removes the library the copy just made.
    void removeACopiedLibrary()
    {
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        QVERIFY(l.f);
        // Ok for the copy's success, Yes to remove, Ok for the removal message.
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
        // The hourglass over the whole removal, the message included, through the pointer service.
        int pointerAtMessage = -1;
        // Records the pointer at the moment each box shows.
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) { pointerAtMessage = l.p.fake.pointer.current; };
        // Cleared after the copy, so only the removal's pointer changes are recorded.
        l.p.fake.pointer.history.clear();
        l.chooseFromFileMenu(l.f->mnuRemove);
        QCOMPARE(l.p.fake.boxes.calls.last().text, kRemoved);
        QVERIFY(!QFileInfo::exists(l.localFolder()));
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QCOMPARE(pointerAtMessage, int(MousePointer::Hourglass));
        // One hourglass for the whole removal, then the default: no change in between.
        QCOMPARE(l.p.fake.pointer.history, QVector<int>({MousePointer::Hourglass, MousePointer::Default}));
        QVERIFY(l.p.fake.end.endedOrderly);
        // The mark went first.
        QVERIFY(l.p.fake.localFiles.removedFiles.first().endsWith(".copy-complete"));
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        QCOMPARE(restarted.LocalRoot, restarted.MediaRoot);
    }

    // Only the ads go; ".JPG" names go too, while other files and so the folder stay.
    void removeLeavesOtherFiles()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.library().file("ads/55VaSo00.jpg", "x").file("ads/55VaSo01.JPG", "y").file("ads/readme.txt", "z");
        l.p.markLibraryComplete();
        l.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        // Triggered directly, without the menu clicks.
        l.f->mnuRemove->trigger();
        QCOMPARE(l.p.fake.boxes.calls.last().text, kRemoved);
        // The upper-case extension was removed, the text file kept.
        QCOMPARE(entries(l.localFolder()), QStringList{"readme.txt"});
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QVERIFY(l.p.fake.end.endedOrderly);
    }

    void removeWithAFileThatCannotBeDeleted()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.library().file("ads/55VaSo00.jpg", "x").file("ads/55VaSo01.jpg", "y").file("ads/55VaSo02.jpg", "z");
        l.p.markLibraryComplete();
        // Deleting this file fails with the reason the message shows.
        l.p.fake.localFiles.undeletable = {"55VaSo01.jpg"};
        l.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.f->mnuRemove->trigger();
        // The others are gone; the one stays, and with it the folder, but never as a library.
        QCOMPARE(entries(l.localFolder()), QStringList{"55VaSo01.jpg"});
        const auto& box = l.p.fake.boxes.calls.last();
        QVERIFY2(box.text.startsWith("1 Ad could not be removed from the hard drive.\r\n"), qPrintable(box.text));
        // The message names the file and the system's reason.
        QVERIFY(box.text.contains("55VaSo01.jpg: Operation not permitted"));
        QVERIFY(!box.text.contains("Successfully"));
        // The remaining file is not used as a library, now or after a restart.
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QVERIFY(l.p.fake.end.endedOrderly);
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        QCOMPARE(restarted.LocalRoot, restarted.MediaRoot);
    }

    // When the mark cannot be deleted, nothing else is removed, so the folder stays a whole
    // library.
    void removeKeepsAWholeLibraryWhenItsMarkCannotGo()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.library().file("ads/55VaSo00.jpg", "x");
        l.p.markLibraryComplete();
        l.p.fake.localFiles.undeletable = {".copy-complete"};
        l.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.f->mnuRemove->trigger();
        // The mark and the ad both stay.
        QCOMPARE(entries(l.localFolder()), QStringList({".copy-complete", "55VaSo00.jpg"}));
        // The message names the ads that stayed and their folder, not the hidden mark.
        const QString text = l.p.fake.boxes.calls.last().text;
        // The failure names the folder, one ad, and the reason, in that order.
        QVERIFY2(text.startsWith("1 Ad could not be removed from the hard drive.\r\n\r\n" + l.localFolder()
                                 + ": Operation not permitted\r\n"),
                 qPrintable(text));
        QVERIFY(!text.contains(".copy-complete"));
    }

    // Two failures give the plural "Ads", and the list starts with the first file in name order.
    void removeFailureInGoodEnglish()
    {
        Library l({{"55VaSo00.jpg", 100}});
        QVERIFY(l.f);
        l.p.library().file("ads/55VaSo00.jpg", "x").file("ads/55VaSo01.jpg", "y").file("ads/55VaSo02.jpg", "z");
        l.p.markLibraryComplete();
        l.p.fake.localFiles.undeletable = {"55VaSo01.jpg", "55VaSo02.jpg"};
        l.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.f->mnuRemove->trigger();
        const QString text = l.p.fake.boxes.calls.last().text;
        QVERIFY2(text.startsWith("2 Ads could not be removed from the hard drive.\r\n\r\n55VaSo01.jpg: "
                                 "Operation not permitted\r\n"),
                 qPrintable(text));
    }

    // ---- the library's folder ------------------------------------------------------------

    void libraryFolderInAnotherLetterCase()
    {
        // An earlier library in "ADS" with a stale copy: the copy, the years and Remove use
        // that one folder.
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        // The existing folder is named in upper case.
        QVERIFY(l.f);
        // A stale copy of an ad on the media and an ad that is only there.
        l.p.library().file("ADS/55VaSo00.jpg", content("stale", 30000)).file("ADS/55VaSo07.jpg", "old");
        // Ok for the copy, Yes to remove, Ok for the removal message.
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.value(0).text, kSuccess);
        const QString folder = l.p.programFolder() + "/ADS";
        // No second, lower-case folder was made beside it.
        QCOMPARE(entries(l.p.programFolder()), QStringList{"ADS"});
        QCOMPARE(readAll(folder + "/55VaSo00.jpg"), readAll(l.mediaFile("55VaSo00.jpg")));
        QVERIFY(QFileInfo::exists(libraryMarkPath(folder)));
        // The years read the new copy, now and after a restart.
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
        // Looking up the lower-case path under the local root finds the file in the upper-case
        // folder.
        QCOMPARE(l.p.fake.files.first(l.p.g.LocalRoot, "/ads/55VaSo00.jpg").path, folder + "/55VaSo00.jpg");
        ProgramState restarted;
        QVERIFY(LocateMedia(restarted, l.p.fake.services()));
        QCOMPARE(restarted.LocalRoot, l.p.programFolder());

        // The removal takes the same folder, the old ad only it held included.
        l.f->mnuRemove->trigger();
        QCOMPARE(l.p.fake.boxes.calls.last().text, kRemoved);
        QCOMPARE(entries(l.p.programFolder()), QStringList());
    }

    void leftoverTemporaryFilesAreClearedByTheNextCopyAndByRemove()
    {
        // A copy killed mid-file leaves its hidden temporary files; the next copy and Remove
        // clear them, and nothing else of the user's.
        Library l({{"55VaSo00.jpg", 30000}});
        QVERIFY(l.f);
        // The leftovers are named after a process that has ended.
        const QString pid = deadProcessId();
        l.p.library()
            .file("ads/.55VaSo00.jpg." + pid + ".part", "half")
            .file("ads/.55VaSo03.jpg." + pid + ".part", "half")
            .file("ads/.notes.part", "mine");
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Yes).answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.value(0).text, kSuccess);
        // Both leftovers are gone; the user's own ".part" file, without a process number, stays.
        QCOMPARE(entries(l.localFolder()), QStringList({".copy-complete", ".notes.part", "55VaSo00.jpg"}));

        // Killed once more; then removed: the folder goes.
        QVERIFY(QFile::remove(l.localFile(".notes.part")));
        // A new leftover appears in the library before the removal.
        l.p.library().file("ads/.55VaSo01.jpg." + pid + ".part", "half");
        l.f->mnuRemove->trigger();
        QCOMPARE(l.p.fake.boxes.calls.last().text, kRemoved);
        // The leftover went with the removal, and the folder with it.
        QVERIFY(!QFileInfo::exists(l.localFolder()));
    }

    // Each row makes the library's parent folder unwritable in its own way.
    void unwritableLibraryGivesTheFolderReason_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file system") << QString("Read-only file system");
        QTest::newRow("permission denied") << QString("Permission denied");
    }
    void unwritableLibraryGivesTheFolderReason()
    {
        QFETCH(QString, reason);
        QTemporaryDir parent;
        QVERIFY(parent.isValid());
        const QByteArray native = QFile::encodeName(parent.path());
        // Runs for both rows; the step that does not apply to the row simply fails, its result
        // unchecked.
        auto undo = qScopeGuard([&] {
            ::umount2(native.constData(), MNT_DETACH);
            ::chmod(native.constData(), 0700);
        });
        // A read-only file system needs root to mount.
        if (reason == "Read-only file system") {
            if (::geteuid() != 0)
                QSKIP("Mounting a read-only file system needs root.");
            if (::mount("tmpfs", native.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
                QSKIP(qPrintable(QString("Cannot mount a tmpfs here (%1).").arg(QString::fromLocal8Bit(strerror(errno)))));
        } else {
            // Root may write despite the folder's mode, so this row needs a normal user.
            if (::geteuid() == 0)
                QSKIP("Root may write into any folder.");
            // Read and enter only, no writing into the folder.
            QCOMPARE(::chmod(native.constData(), 0555), 0);
        }
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        QVERIFY(l.f);
        // The library's folder would be made under the unwritable parent.
        l.p.fake.folder.folder = parent.path();
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();

        // One message with the folder's own reason; no file tried, no media prompt.
        QCOMPARE(l.p.fake.boxes.calls.size(), 1);
        const QString text = l.p.fake.boxes.calls[0].text;
        // Both ads are counted as failed, with the path of the folder and the system's reason.
        QVERIFY2(text.startsWith("2 of 2 Ads could not be copied to the hard drive.\r\n\r\n" + parent.path()
                                 + "/ads: " + reason + "\r\n"),
                 qPrintable(text));
        // The folder could not be made, so no file was written.
        QVERIFY(l.writes.isEmpty());
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QVERIFY(l.f->isEnabled());
    }

    // The flushes are checked at three moments: the first copy, the success message and the mark.
    void copiesAreOnTheDiskBeforeTheMark()
    {
        // A power loss must not leave a mark over copies that were only in memory: the
        // removal of the old mark, then every copy and the folder, are flushed first.
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        QVERIFY(l.f);
        // An old copy and a mark from an earlier run are already there.
        l.p.library().file("ads/55VaSo00.jpg", "old");
        l.p.markLibraryComplete();
        QStringList flushedAtFirstCopy;
        QStringList flushedAtMark;
        // The Library's own recorder, kept and called on from the new hook so writes are still
        // recorded.
        const auto record = l.p.fake.localFiles.onWrite;
        l.p.fake.localFiles.onWrite = [&](const QString& path, qint64 size) {
            // Taken only once, at the first write of the first file.
            if (path.endsWith("55VaSo00.jpg") && flushedAtFirstCopy.isEmpty())
                flushedAtFirstCopy = l.p.fake.localFiles.flushed;
            if (path.endsWith(".copy-complete"))
                flushedAtMark = l.p.fake.localFiles.flushed;
            record(path, size);
        };
        // The message comes as soon as the copies are whole; they go to the disk after it,
        // under the hourglass, and the library is read from only once they are there.
        QStringList flushedAtMessage;
        QString rootAtMessage;
        // At the success message: what has been flushed and where the years are read from.
        l.p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) {
            flushedAtMessage = l.p.fake.localFiles.flushed;
            rootAtMessage = l.p.g.LocalRoot;
            // Cleared here, so the history holds only the pointer changes after the message.
            l.p.fake.pointer.history.clear();
        };
        l.p.fake.boxes.answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.value(0).text, kSuccess);
        // Only the folder was flushed before the first copy: the old mark's removal was on the
        // disk first.
        QCOMPARE(flushedAtFirstCopy, QStringList{l.localFolder()});
        // The copies are not flushed yet when the message shows.
        QCOMPARE(flushedAtMessage, QStringList{l.localFolder()});
        // The years still come from the media when the message shows.
        QCOMPARE(rootAtMessage, l.p.mediaRoot());
        // The folder after the old mark went, then each copy, then the folder again, all before
        // the mark is written.
        QCOMPARE(flushedAtMark, QStringList({l.localFolder(), l.localFile("55VaSo00.jpg"), l.localFile("55VaSo01.jpg"),
                                             l.localFolder()}));
        // One hourglass from the message until the flushing ends.
        QCOMPARE(l.p.fake.pointer.history, QVector<int>({MousePointer::Hourglass, MousePointer::Default}));
        QVERIFY(l.marked());
        QCOMPARE(l.p.g.LocalRoot, l.p.programFolder());
    }

    // A flush that fails after every copy was written.
    void copiesThatCannotBePutOnTheDiskAreNotReadFrom()
    {
        // The system takes the copies but cannot write them out (an I/O error, a disk that
        // filled late): after the message that they were copied, a second one says why the
        // library is not complete, and the ads are still read from the media.
        Library l({{"55VaSo00.jpg", 30000}, {"55VaSo01.jpg", 100}});
        QVERIFY(l.f);
        // Every flush fails with this reason.
        l.p.fake.localFiles.flushError = QStringLiteral("Input/output error");
        // Ok for the success box, Ok for the second box.
        l.p.fake.boxes.answer(MsgBox::Ok).answer(MsgBox::Ok);
        l.copy();
        QCOMPARE(l.p.fake.boxes.calls.size(), 2);
        // The copies were all written, so the success message still comes first.
        QCOMPARE(l.p.fake.boxes.calls[0].text, kSuccess);
        QCOMPARE(l.p.fake.boxes.calls[1].text,
                 QString("The copy of the Ads on the hard drive could not be completed.\r\n\r\n" + l.localFolder()
                         + ": Input/output error\r\n"));
        QCOMPARE(l.p.fake.boxes.calls[1].icon, int(MsgBox::Critical));
        // No mark: the library is not complete.
        QVERIFY(!l.marked());
        QCOMPARE(l.p.g.LocalRoot, l.p.mediaRoot());
        QVERIFY(l.f->isEnabled());
        QVERIFY(!l.f->pnlProgress->isVisible());
        // The window is usable again, with the panel closed and the copy button enabled.
        QVERIFY(l.f->cmdCopy->isEnabled());
    }
};

VANTORRA_TEST_MAIN(TestLibrary)
#include "tst_library.moc"
