// From process start to the main window: the media prompt, the media location, the
// splash window's question and timer, and the hand-over.
#include "TestProgram.h"

#include "platform/MousePointer.h"
#include "programwide/MediaPrompt.h"
#include "startup/Form2.h"
#include "startup/MediaLocation.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/ThreeDPanel.h"

#include <QDir>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Vantorra Ads of the 50's & 60's");
const QString kSecond = QStringLiteral("\r\n\r\nMake sure that Vantorra Ads of the 50's & 60's is in CDROM drive.");
const QString kEr001 = QStringLiteral("Unable to detect Vantorra Ads of the 50's & 60's CD-ROM.") + kSecond;
const QString kEr002 = QStringLiteral("No longer able to detect Vantorra Ads of the 50's & 60's CD-ROM.") + kSecond;

} // namespace

// Drives the startup path through the fakes of TestProgram. Each test builds a fresh TestProgram
// and queues the message box answers in the order they will be asked. It then checks the globals
// in p.g and what the fakes recorded.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // ---- ReportMediaError ----

    void promptTexts_data()
    {
        // Each row pairs the code placed in ErrorCode with the exact text ReportMediaError must
        // show for it. That text is the code's own first sentence followed by the shared paragraph
        // after two CRLF pairs.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ER001") << "ER001" << kEr001;
        QTest::newRow("ER002") << "ER002" << kEr002;
    }

    void promptTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        TestProgram p;
        p.g.ErrorCode = code;
        // Answers are queued before the call. Retry makes ReportMediaError return true and leaves
        // the program running.
        p.fake.boxes.answer(MsgBox::Retry);
        QVERIFY(ReportMediaError(p.g, p.fake.services()));
        QCOMPARE(p.fake.boxes.calls.size(), 1);
        const auto& call = p.fake.boxes.calls.first();
        QCOMPARE(call.text, text);
        QCOMPARE(call.buttons, int(MsgBox::RetryCancel));
        QCOMPARE(call.icon, int(MsgBox::NoIcon));
        QCOMPARE(call.title, kTitle);
        QCOMPARE(p.g.MessageText, text);   // left in the scratch text
        // The chosen button is kept as text in MessageAnswer: Retry leaves "4" here, and Cancel
        // leaves "2" in the next test.
        QCOMPARE(p.g.MessageAnswer, QString("4"));
        QCOMPARE(p.g.ErrorCode, code);     // kept for the next prompt
        QVERIFY(!p.fake.end.hasEnded());
    }

    void promptCancelEndsAtOnce()
    {
        TestProgram p;
        p.g.ErrorCode = "ER001";
        p.fake.boxes.answer(MsgBox::Cancel);
        // Cancel returns false and ends the program at once rather than in order, before any
        // setting is written.
        QVERIFY(!ReportMediaError(p.g, p.fake.services()));
        QCOMPARE(p.g.MessageAnswer, QString("2"));
        QVERIFY(p.fake.end.endedAtOnce);
        QVERIFY(!p.fake.end.endedOrderly);
        QVERIFY(p.fake.settings.writes.isEmpty());
    }

    // ---- LocateMedia ----

    void firstCandidateWithAdsWins()
    {
        TestProgram p;
        QTemporaryDir other;
        // Roots are tried in drive order. "no-disc" does not exist, and a root whose ads folder
        // holds no .jpg is skipped. So the first root with a jpeg under ads, "second", wins over
        // "third".
        MediaBuilder(other.path() + "/empty-drive-has-ads-folder").file("ads/readme.txt", "x");
        MediaBuilder(other.path() + "/second").ad("55VaVa00.jpg");
        MediaBuilder(other.path() + "/third").ad("55VaVa00.jpg");
        p.fake.drives.roots = {other.path() + "/no-disc", other.path() + "/empty-drive-has-ads-folder",
                               other.path() + "/second", other.path() + "/third"};
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(p.g.MediaRoot, other.path() + "/second");
        // Without a finished local copy, LocalRoot falls back to the media root.
        QCOMPARE(p.g.LocalRoot, p.g.MediaRoot);   // no local library
        QVERIFY(p.fake.boxes.calls.isEmpty());
    }

    void adsInOtherCaseAccepted()
    {
        TestProgram p;
        // The ads folder name and the file extension may be in upper case; both are matched
        // without regard to case.
        p.media().adsFolderName("ADS").ad("55VaVa00.JPG");
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(p.g.MediaRoot, p.mediaRoot());
    }

    void localLibrarySetsLocalRoot()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        p.library().ad("55VaVa00.jpg");
        // A local library counts only when it holds a jpeg under ads and carries the completion
        // mark. Then LocalRoot points at the program folder, while MediaRoot stays on the disc.
        p.markLibraryComplete();
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(p.g.LocalRoot, p.programFolder());
        QCOMPARE(p.g.MediaRoot, p.mediaRoot());
    }

    void localLibraryOfAnUnfinishedCopyIsNoLibrary()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        p.library().ad("55VaVa00.jpg");   // no completion mark: the last copy run did not finish
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(p.g.LocalRoot, p.mediaRoot());
    }

    void localLibraryWithoutJpegIsNoLibrary()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        // A .bmp alone under the local ads folder does not make a library.
        p.library().file("ads/55VaVa00.bmp", "x");
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(p.g.LocalRoot, p.mediaRoot());
    }

    void noMediaPromptsAndRetryRunsEverythingAgain()
    {
        TestProgram p;
        // A finished library but no disc still prompts, because the disc itself is required.
        p.library().ad("55VaVa00.jpg");   // a local library alone is not enough
        p.markLibraryComplete();
        p.fake.boxes.answer(MsgBox::Retry).answer(MsgBox::Retry);
        int prompts = 0;
        // The hook runs as each prompt is shown. Inserting the disc during the second prompt lets
        // the pass after that Retry succeed.
        p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) {
            if (++prompts == 2)
                p.media().ad("55VaVa00.jpg");   // the disc goes in while the second prompt is up
        };
        const QString removed = p.programFolder() + "/ads";
        QVERIFY(LocateMedia(p.g, p.fake.services()));
        QCOMPARE(prompts, 2);
        // Trace: pass 1 finds nothing and prompts, answered Retry. Pass 2 finds nothing and the
        // disc goes in while its prompt is up, answered Retry. Pass 3 finds the disc. That makes
        // three drive scans and two prompts.
        QCOMPARE(p.fake.drives.passes, 3);
        // LocateMedia sets ER002 before its prompt, so both prompts show that text and the code
        // stays ER002 afterwards.
        for (const auto& call : p.fake.boxes.calls)
            QCOMPARE(call.text, kEr002);
        QCOMPARE(p.g.ErrorCode, QString("ER002"));
        QCOMPARE(p.g.MediaRoot, p.mediaRoot());
        QCOMPARE(p.g.LocalRoot, p.programFolder());
        // The local probe ran on every pass.
        QCOMPARE(p.fake.files.log.filter(p.programFolder() + "/ads/*.jpg").size(), 3);
        Q_UNUSED(removed);
    }

    void noMediaCancelEnds()
    {
        TestProgram p;
        p.fake.boxes.answer(MsgBox::Cancel);
        // With no drives and Cancel at the only prompt, LocateMedia returns false, ends at once
        // and leaves MediaRoot empty.
        QVERIFY(!LocateMedia(p.g, p.fake.services()));
        QVERIFY(p.fake.end.endedAtOnce);
        QCOMPARE(p.fake.boxes.calls.size(), 1);
        QVERIFY(p.g.MediaRoot.isEmpty());
    }

    // ---- Form2: the splash window ----

    void splashWithoutOtherInstanceAsksNothing()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        Form1* made = nullptr;
        // The constructor takes the globals, the services, a factory that builds the main window
        // and the timer interval in milliseconds. The factory also records the window it made, so
        // the test sees whether and when it ran.
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return made = p.make(); }, 10);
        QSignalSpy handedOver(splash.data(), &Form2::handedOver);
        // Form_Load shows the splash, sets the hourglass and starts the timer, but builds no main
        // window; that waits for the timer.
        splash->Form_Load();
        QVERIFY(splash->isVisible());
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->Timer1->interval(), 10);
        QCOMPARE(p.fake.pointer.current, int(MousePointer::Hourglass));
        QVERIFY(p.fake.boxes.calls.isEmpty());
        QVERIFY(!made);

        // The hand-over runs from the timer; the wait lets the event loop run for up to five
        // seconds until it signals.
        QVERIFY(handedOver.wait(5000));
        QVERIFY(made);
        // Polled, so the event loop can finish unloading the splash after the signal.
        QTRY_VERIFY(splash.isNull());   // unloaded
        // The pointer was changed exactly twice, ending at 0 once the main window is up.
        QCOMPARE(p.fake.pointer.history, QVector<int>({11, 0}));
        QVERIFY(made->isVisible());
        // The hand-over also sets ZoomState to "1".
        QCOMPARE(p.g.ZoomState, QString("1"));
    }

    void secondInstanceQuestionComesBeforeTheTimer()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        p.fake.instance.otherRunning = true;
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return p.make(); }, 10);
        bool timerRunningAtQuestion = true;
        bool splashShownAtQuestion = false;
        // Records the splash state at the moment the question is shown. This proves the order:
        // splash visible first, then the question, then the timer, which starts only after Yes.
        p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) {
            timerRunningAtQuestion = splash->Timer1->isActive();
            splashShownAtQuestion = splash->isVisible();
        };
        p.fake.boxes.answer(MsgBox::Yes);
        QSignalSpy handedOver(splash.data(), &Form2::handedOver);
        splash->Form_Load();
        QCOMPARE(p.fake.boxes.calls.size(), 1);
        const auto& call = p.fake.boxes.calls.first();
        QCOMPARE(call.text, QString("Vantorra Ads is already running!\r\n\r\nAre you sure you want to run another copy?"));
        QCOMPARE(call.buttons, int(MsgBox::YesNo));
        QCOMPARE(call.icon, int(MsgBox::NoIcon));
        QCOMPARE(call.title, QString("VantorraAds"));
        QVERIFY(!timerRunningAtQuestion);
        QVERIFY(splashShownAtQuestion);
        QVERIFY(splash->Timer1->isActive());
        QVERIFY(handedOver.wait(5000));
    }

    void secondInstanceNoEndsBeforeTheMainWindow()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        p.fake.instance.otherRunning = true;
        // No at the question ends the program at once. The timer never starts, the factory is
        // never called and no setting is written.
        p.fake.boxes.answer(MsgBox::No);
        bool made = false;
        Form2 splash(p.g, p.fake.services(), [&] { made = true; return p.make(); }, 10);
        splash.Form_Load();
        QVERIFY(p.fake.end.endedAtOnce);
        QVERIFY(!splash.Timer1->isActive());
        QVERIFY(!made);
        QVERIFY(p.fake.settings.writes.isEmpty());
    }

    void handOverFillsBothPictureBoxes()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        Form1* f = nullptr;
        // An interval of 0 plus a direct call to Timer1_Timer runs the hand-over synchronously,
        // without the event loop.
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return f = p.make(); }, 0);
        splash->Form_Load();
        splash->Timer1_Timer();
        QVERIFY(f);
        // The company picture from the media's Graphics folder is loaded into PicSrc, picDest and
        // Image1, and PicSrc takes its height.
        QVERIFY(MediaBuilder::shows(f->PicSrc->picture(), "VACorp00.bmp"));
        QVERIFY(MediaBuilder::shows(f->picDest->picture(), "VACorp00.bmp"));
        QVERIFY(MediaBuilder::shows(f->Image1->picture(), "VACorp00.bmp"));
        QCOMPARE(f->PicSrc->height(), MediaBuilder::companyPictureSize.height());
        // The first parent option is selected, and the first Option1 button shows the company
        // name.
        QVERIFY(f->optParent[0]->isChecked());
        QCOMPARE(f->Option1[0]->text(), QString("Vantorra"));
        QVERIFY(f->isVisible());
        QCOMPARE(p.g.MediaRoot, p.mediaRoot());
        // The first picture is shorter than the scroll bar: nothing to scroll.
        QCOMPARE(f->VScr->maximum(), 0);
    }

    void handOverScrollRangeFromATallPicture()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        // A picture taller than the window gives the scroll bar a nonzero range.
        QImage tall(40, 1200, QImage::Format_RGB32);
        tall.fill(Qt::darkGreen);
        QVERIFY(tall.save(p.mediaRoot() + "/Graphics/VACorp00.bmp", "BMP"));
        Form1* f = nullptr;
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return f = p.make(); }, 0);
        splash->Form_Load();
        splash->Timer1_Timer();
        QVERIFY(f);
        // The maximum is the picture height less (the panel's top minus 36). For example, with
        // PnlCoStar at y 336, this 1200-pixel picture gives 1200 - 300 = 900.
        QCOMPARE(f->VScr->maximum(), 1200 - (f->PnlCoStar->y() - 36));
    }

    void handOverWithoutMediaPromptsAfterTheSplashHasGone()
    {
        TestProgram p;
        // No media is written, so the hand-over's own media check prompts. The hook then writes
        // the media, so the queued Retry succeeds.
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return p.make(); }, 0);
        bool splashHiddenAtPrompt = false;
        bool mainWindowShownAtPrompt = true;
        p.fake.boxes.onShow = [&](const FakeMessageBoxes::Call&) {
            splashHiddenAtPrompt = splash && !splash->isVisible();
            mainWindowShownAtPrompt = p.form && p.form->isVisible();
            p.writeMedia({"55VaVa00.jpg"});
        };
        p.fake.boxes.answer(MsgBox::Retry);
        splash->Form_Load();
        splash->Timer1_Timer();
        // The prompt appears after the splash is hidden and before the main window is shown.
        // Afterwards the pointer is back to the default and the window appears.
        QVERIFY(splashHiddenAtPrompt);
        QVERIFY(!mainWindowShownAtPrompt);
        QCOMPARE(p.fake.pointer.current, int(MousePointer::Default));
        QVERIFY(p.form && p.form->isVisible());
        QCOMPARE(p.fake.boxes.calls.first().text, kEr002);
    }

    void handOverCancelEndsWithoutTheMainWindow()
    {
        TestProgram p;
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return p.make(); }, 0);
        // Cancel at the hand-over prompt ends at once. The main window has already been built but
        // is never shown, and no setting is written.
        p.fake.boxes.answer(MsgBox::Cancel);
        splash->Form_Load();
        splash->Timer1_Timer();
        QVERIFY(p.fake.end.endedAtOnce);
        QVERIFY(p.form);
        QVERIFY(!p.form->isVisible());
        QVERIFY(p.fake.settings.writes.isEmpty());
    }

    void handOverCompanyPictureUnreadableSaysWhyAndEnds()
    {
        TestProgram p;
        p.writeMedia({"55VaVa00.jpg"});
        // The fake picture loader fails for this name, so loading the company picture fails during
        // the hand-over.
        p.fake.pictures.failingNames = {"VACorp00.bmp"};
        QPointer<Form2> splash = new Form2(p.g, p.fake.services(), [&] { return p.make(); }, 0);
        p.fake.boxes.answer(MsgBox::Ok);
        splash->Form_Load();
        splash->Timer1_Timer();
        QCOMPARE(p.fake.boxes.calls.size(), 1);
        const auto& call = p.fake.boxes.calls.first();
        // The message names the file and the loader's reason and uses the critical icon. The
        // program then ends at once with exit code 1.
        QVERIFY(call.text.contains("VACorp00.bmp"));
        QVERIFY(call.text.contains("Unsupported image format"));
        QCOMPARE(call.icon, int(MsgBox::Critical));
        QCOMPARE(call.title, kTitle);
        QVERIFY(p.fake.end.endedAtOnce);
        QCOMPARE(p.fake.end.code, 1);
        QVERIFY(!p.form->isVisible());
    }
};

VANTORRA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
