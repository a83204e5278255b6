// The notice and the registration form in the document viewer: opening, closing, the media
// prompt for a missing document, the print question and printing.
#include "DesignCheck.h"
#include "PdfPage.h"
#include "TestProgram.h"

#include "documents/txtForm.h"
#include "platform/MessageBoxes.h"
#include "rtf/RtfReader.h"
#include "widgets/RichTextBox.h"
#include "widgets/ThreeDButton.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <functional>

namespace {

// Caption every viewer gets from its own load step and the title of the print messages; after a
// failed load, a notice viewer is still left with it.
const QString kDocTitle = QStringLiteral("Vantorra Ads of the 50's and 60's");
const QString kNoticeCaption = QStringLiteral("Notice");
const QString kRegisterCaption = QStringLiteral("Tellwind Software Registration Form");

// A started program on media with the two documents (unless told otherwise).
struct Started
{
    // Holds the fake services and the media; f points to whatever p.start() returned.
    TestProgram p;
    // Null when start failed, which is why every test checks it with QVERIFY before using it.
    Form1* f = nullptr;

    // The media always gets one image file; the two documents are added only when documents is
    // true, so tests of a missing or broken document pass false and write their own files.
    explicit Started(bool documents = true)
    {
        p.writeMedia({"55VaVa00.jpg"});
        if (documents)
            p.media().richText();
        f = p.start();
        if (f)
            f->show();
    }

    // true picks the notice item, false the registration form item, matching the notice column of
    // the data tables.
    QAction* item(bool notice) const { return notice ? f->mnuNotice : f->mnuRegister; }

    // Chooses the menu item; `whileOpen` runs on the open viewer, which the test must close.
    // Returns whether the viewer was seen open.
    bool open(bool notice, const std::function<void(txtForm*)>& whileOpen)
    {
        // Read only after trigger() returns, so it is true only if the timer ran while the slot
        // was still inside trigger().
        bool seen = false;
        // A zero-delay timer runs only when an event loop turns; the modal viewer's own loop,
        // started inside trigger(), is that loop. With f as context, the call is dropped if f is
        // destroyed first.
        QTimer::singleShot(0, f, [&] {
            // Null when no modal widget is up or it is some other widget, such as a message box;
            // then whileOpen never runs and seen stays false.
            auto* viewer = qobject_cast<txtForm*>(QApplication::activeModalWidget());
            if (!viewer)
                return;
            seen = true;
            whileOpen(viewer);
        });
        // Runs the menu slot at once. A modal viewer blocks here until whileOpen closes it, so the
        // timer fires in between.
        item(notice)->trigger();
        return seen;
    }

    // Chooses the menu item; whether a modal viewer came up.
    bool chooseSeeingAViewer(bool notice)
    {
        // For cases where the slot should leave no viewer open; any modal widget still up would
        // hold trigger() until closed.
        bool seen = false;
        // True for any modal widget, not only a viewer.
        QTimer::singleShot(0, f, [&] { seen = QApplication::activeModalWidget() != nullptr; });
        item(notice)->trigger();
        // When no modal loop ran inside the slot, the zero-delay timer is still pending; this runs
        // it, so seen describes the state after the slot returned.
        QCoreApplication::processEvents();
        return seen;
    }
};

// SSCommand1 is the button captioned OK (see viewerAsDesigned); clicking it closes the viewer and
// ends the modal loop open() is waiting in.
void clickOk(txtForm* viewer)
{
    QTest::mouseClick(viewer->SSCommand1, Qt::LeftButton);
}

} // namespace

// Each case builds its own TestProgram, so fakes, recorded message boxes and media start fresh
// every time.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    // ---- the viewer's layout ----

    void viewerAsDesigned()
    {
        // The viewer is built alone, without the main window, so only its constructor has run.
        TestProgram p;
        txtForm viewer(p.g, p.fake.services());
        const QStringList diff = differencesFromDesign(&viewer, txtFormDesign());
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join('\n')));
        // The text box ends at 8 + 401 = 409, and the button row starts at y 416 below it.
        QCOMPARE(viewer.size(), QSize(531, 449));
        // The design's rows, in pixels.
        QCOMPARE(viewer.rtbText->geometry(), QRect(8, 8, 513, 401));
        QCOMPARE(viewer.SSCommand1->geometry(), QRect(8, 416, 417, 25));
        QCOMPARE(viewer.SSCommand2->geometry(), QRect(432, 416, 26, 25));
        QCOMPARE(viewer.SSCommand3->geometry(), QRect(464, 416, 25, 25));
        QCOMPARE(viewer.cmdprint->geometry(), QRect(496, 416, 25, 25));
        QCOMPARE(viewer.SSCommand1->text(), QString("OK"));
        QVERIFY(viewer.cmdprint->text().isEmpty());
        // Asking for up to 64 px gives 16 px, so the largest image the icon has is 16 by 16.
        QCOMPARE(viewer.cmdprint->icon().actualSize(QSize(64, 64)), QSize(16, 16));
    }

    void viewerLoadStepCentresAndSetsTheCaption()
    {
        TestProgram p;
        // A fixed 1024 by 768 screen makes the centred position a known number.
        p.fake.screen.setPixels(1024, 768);
        // Construction runs the load step. Here (1024 - 531) / 2 = 246.5 rounds to 247 and (768 -
        // 449) / 2 = 159.5 rounds to 160.
        txtForm viewer(p.g, p.fake.services());
        QCOMPARE(viewer.Caption(), kDocTitle);
        // Half the difference in twips, rounded to the nearest pixel.
        QCOMPARE(viewer.pos(), QPoint(qRound((1024 - 531) / 2.0), qRound((768 - 449) / 2.0)));
    }

    // ---- opening and closing ----

    void openerSetsCaptionAndButtons_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("caption");
        // A line that each document written by richText() is expected to contain.
        QTest::addColumn<QString>("text");   // a line of the document
        QTest::newRow("notice") << true << kNoticeCaption << QStringLiteral("About this collection");
        QTest::newRow("registration form") << false << kRegisterCaption << QStringLiteral("Which makes interest you most?");
    }

    void openerSetsCaptionAndButtons()
    {
        QFETCH(bool, notice);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Started s;
        QVERIFY(s.f);
        // A QPointer becomes null when its object is deleted, so it shows the viewer was unloaded
        // and not just hidden.
        QPointer<txtForm> shown;
        const bool seen = s.open(notice, [&](txtForm* v) {
            shown = v;
            QCOMPARE(v->Caption(), caption);
            QCOMPARE(v->windowTitle(), caption);
            QVERIFY(v->isModal());
            QCOMPARE(v->windowModality(), Qt::ApplicationModal);
            QVERIFY(v->isVisible());
            QVERIFY(rtf::plainText(*v->rtbText->document()).contains(text));
            QVERIFY(v->rtbText->isReadOnly());
            for (ThreeDButton* spare : {v->SSCommand2, v->SSCommand3}) {
                QVERIFY(!spare->isVisible());
                QVERIFY(!spare->isEnabled());
            }
            // OK is wider than its designed 417 px because the two spare buttons are hidden.
            QCOMPARE(v->SSCommand1->width(), 484);
            // right() is x + width - 1, so 8 + 484 - 1 + 1 + 4 = 496, the print button's designed
            // x: a 4 px gap.
            QCOMPARE(v->SSCommand1->geometry().right() + 1 + 4, v->cmdprint->x());
            QVERIFY(v->cmdprint->isVisible());
            clickOk(v);
        });
        QVERIFY(seen);
        // Closed and unloaded; the main window is usable and no message was shown.
        QVERIFY(!shown);
        // The main window no longer holds a viewer once OK is clicked.
        QVERIFY(!s.f->documentViewer());
        QVERIFY(s.f->isEnabled());
        QVERIFY(!QApplication::activeModalWidget());
        // No message box of any kind was recorded.
        QVERIFY(s.p.fake.boxes.calls.isEmpty());
    }

    void doubleClickOnTheTextCloses()
    {
        Started s;
        QVERIFY(s.f);
        const bool seen = s.open(true, [&](txtForm* v) {
            // Mouse events of a text box go to its viewport; (40, 40) lies inside the text, and
            // the double-click alone must close the viewer.
            QTest::mouseDClick(v->rtbText->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        });
        QVERIFY(seen);
        QVERIFY(!s.f->documentViewer());
        QVERIFY(s.f->isEnabled());
    }

    void eachOpeningLoadsTheViewerAfresh()
    {
        Started s;
        QVERIFY(s.f);
        QPointer<txtForm> first;
        // first becomes null when the notice viewer is deleted on close.
        QVERIFY(s.open(true, [&](txtForm* v) { first = v; clickOk(v); }));
        QVERIFY(s.open(false, [&](txtForm* v) {
            // If the first viewer was deleted, first is null and any live v differs from it; a
            // viewer kept and reused would fail here.
            QVERIFY(v != first);
            QCOMPARE(v->Caption(), kRegisterCaption);
            QVERIFY(rtf::plainText(*v->rtbText->document()).contains("Registration Form"));
            clickOk(v);
        }));
    }

    void documentNamesMatchWithoutLetterCase()
    {
        // No documents are written, so only the two odd-case files below exist.
        Started s(false);
        QVERIFY(s.f);
        MediaBuilder m = s.p.media();
        // The folder and file names differ in letter case from the paths used in the other tests,
        // so the lookup has to ignore case to find them.
        m.file("richtext/NOTICE.RTF", "{\\rtf1\\ansi Upper case notice\\par}");
        m.file("richtext/register.RTF", "{\\rtf1\\ansi Lower case form\\par}");
        // ok() reports whether the builder's writes succeeded.
        QVERIFY(m.ok());
        QVERIFY(s.open(true, [&](txtForm* v) {
            QVERIFY(rtf::plainText(*v->rtbText->document()).contains("Upper case notice"));
            clickOk(v);
        }));
        QVERIFY(s.open(false, [&](txtForm* v) {
            QVERIFY(rtf::plainText(*v->rtbText->document()).contains("Lower case form"));
            clickOk(v);
        }));
        // Neither opening raised a prompt, so both files were found.
        QVERIFY(s.p.fake.boxes.calls.isEmpty());
    }

    // ---- a document that cannot be read ----

    void unreadableDocumentRaisesTheMediaPrompt_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("problem");
        // What the viewer that stayed loaded shows as its caption after the failure.
        QTest::addColumn<QString>("captionLeft");   // the loaded viewer's caption afterwards
        for (bool notice : {true, false}) {
            // The registration form's caption is set before the load, the notice's after it.
            const QString left = notice ? kDocTitle : kRegisterCaption;
            const char* name = notice ? "notice" : "form";
            // Each problem runs once for each document, giving six rows.
            QTest::addRow("%s missing", name) << notice << "missing" << left;
            QTest::addRow("%s a folder by that name", name) << notice << "folder" << left;
            QTest::addRow("%s media gone", name) << notice << "media gone" << left;
        }
    }

    void unreadableDocumentRaisesTheMediaPrompt()
    {
        QFETCH(bool, notice);
        QFETCH(QString, problem);
        QFETCH(QString, captionLeft);
        Started s(false);
        QVERIFY(s.f);
        // Path relative to the media root.
        const QString name = notice ? QStringLiteral("RichText/notice.rtf") : QStringLiteral("RichText/Register.rtf");
        if (problem == "empty")
            s.p.media().file(name, QByteArray());
        else if (problem == "folder")
            QVERIFY(QDir(s.p.mediaRoot()).mkpath(name));
        else if (problem == "media gone")
            s.p.fake.files.failAll = true;

        // The fake answers the next message box with Retry.
        s.p.fake.boxes.answer(MsgBox::Retry);
        // The prompt is answered by the fake, so no modal loop runs; the helper's processEvents is
        // what settles seen.
        const bool viewerSeen = s.chooseSeeingAViewer(notice);

        // Exactly one prompt: Retry did not start a second attempt.
        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
        const auto& call = s.p.fake.boxes.calls.first();
        QCOMPARE(call.text, QString("Unable to detect Vantorra Ads of the 50's & 60's CD-ROM.\r\n\r\n"
                                    "Make sure that Vantorra Ads of the 50's & 60's is in CDROM drive."));
        QCOMPARE(call.buttons, int(MsgBox::RetryCancel));
        // The failure also leaves its code in the shared globals.
        QCOMPARE(s.p.g.ErrorCode, QString("ER001"));
        // Retry only closes the prompt: no viewer shown, the document not tried again.
        QVERIFY(!viewerSeen);
        QVERIFY(!s.p.fake.end.hasEnded());
        QVERIFY(s.f->isEnabled());
        // The viewer object was created and kept, only never shown.
        txtForm* viewer = s.f->documentViewer();
        QVERIFY(viewer);
        QVERIFY(!viewer->isVisible());
        // For the notice, the opener's caption was never reached, so the load step's title
        // remains.
        QCOMPARE(viewer->Caption(), captionLeft);
        QCOMPARE(s.p.fake.boxes.unexpected, 0);
    }

    void documentThatIsThereButNoDocumentIsNamedWithTheReason_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        for (bool notice : {true, false}) {
            const char* name = notice ? "notice" : "form";
            QTest::addRow("%s empty", name) << notice << QByteArray() << "The file is empty.";
            // A space and two CRLF pairs count as empty too.
            QTest::addRow("%s blank", name) << notice << QByteArray(" \r\n\r\n") << "The file is empty.";
        }
    }
    void documentThatIsThereButNoDocumentIsNamedWithTheReason()
    {
        // The media is in place: no CD-ROM prompt, but one message naming the document and
        // why it cannot be shown; the program goes on.
        QFETCH(bool, notice);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Started s(false);
        QVERIFY(s.f);
        const QString name = notice ? QStringLiteral("RichText/notice.rtf") : QStringLiteral("RichText/Register.rtf");
        s.p.media().file(name, bytes);
        s.p.fake.boxes.answer(MsgBox::Ok);
        const bool viewerSeen = s.chooseSeeingAViewer(notice);

        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
        const auto& call = s.p.fake.boxes.calls.first();
        // Not the drive prompt, so the media counts as present.
        QVERIFY2(!call.text.startsWith("Unable to detect"), qPrintable(call.text));
        // The message names the full path: media root, a slash, then the relative name.
        QVERIFY2(call.text.contains(s.p.mediaRoot() + "/" + name), qPrintable(call.text));
        QVERIFY2(call.text.contains(reason), qPrintable(call.text));
        QCOMPARE(call.buttons, int(MsgBox::OkOnly));
        QCOMPARE(call.icon, int(MsgBox::Exclamation));
        QCOMPARE(call.title, QString("Vantorra Ads of the 50's & 60's"));
        QVERIFY(!viewerSeen);
        QVERIFY(!s.p.fake.end.hasEnded());
        QVERIFY(s.f->isEnabled());
        // A viewer is held but hidden, the same as after the drive prompt.
        QVERIFY(s.f->documentViewer() && !s.f->documentViewer()->isVisible());

        // Mended on the media, the same item shows it.
        s.p.media().richText();
        // richText() writes both documents over the bad one.
        QVERIFY(s.open(notice, [&](txtForm* v) { clickOk(v); }));
        // Still one call, so the second opening raised no box.
        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
    }

    void afterRetryTheItemLoadsTheDocumentAgain()
    {
        // No documents, so the register item raises the drive prompt, answered Retry.
        Started s(false);
        QVERIFY(s.f);
        s.p.fake.boxes.answer(MsgBox::Retry);
        s.f->mnuRegister->trigger();
        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
        // The media is back; the viewer that stayed loaded shows the document.
        s.p.media().richText();
        // The viewer the failed opening left loaded.
        QPointer<txtForm> kept = s.f->documentViewer();
        QVERIFY(s.open(false, [&](txtForm* v) {
            // The same object is reused, not built anew as after a normal close.
            QCOMPARE(v, kept.data());
            QCOMPARE(v->Caption(), kRegisterCaption);
            // The opener ran again on the kept viewer: spare button hidden and OK widened.
            QVERIFY(!v->SSCommand2->isVisible());
            QCOMPARE(v->SSCommand1->width(), 484);
            clickOk(v);
        }));
        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
    }

    void cancelInThePromptEndsTheProgram()
    {
        Started s(false);
        QVERIFY(s.f);
        // Cancel on the drive prompt must end the program at once with code 0.
        s.p.fake.boxes.answer(MsgBox::Cancel);
        s.f->mnuNotice->trigger();
        QVERIFY(s.p.fake.end.endedAtOnce);
        QCOMPARE(s.p.fake.end.code, 0);
    }

    // ---- the print question and printing ----

    void printQuestionNamesTheDocument_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("caption");
        QTest::newRow("notice") << true << kNoticeCaption;
        QTest::newRow("registration form") << false << kRegisterCaption;
    }

    void printQuestionNamesTheDocument()
    {
        QFETCH(bool, notice);
        QFETCH(QString, caption);
        Started s;
        QVERIFY(s.f);
        // The fake answers the print question No.
        s.p.fake.boxes.answer(MsgBox::No);
        QVERIFY(s.open(notice, [&](txtForm* v) {
            // The print question is answered by the fake inside the viewer's modal loop.
            QTest::mouseClick(v->cmdprint, Qt::LeftButton);
            // No: nothing printed, nothing more said, the viewer stays open.
            QVERIFY(v->isVisible());
            clickOk(v);
        }));
        QCOMPARE(s.p.fake.boxes.calls.size(), 1);
        const auto& call = s.p.fake.boxes.calls.first();
        // The question text, two CRLF pairs, then the caption the opener set and a question mark.
        QCOMPARE(call.text, QString("Would you like to print the \r\n\r\n") + caption + "?");
        QCOMPARE(call.buttons, int(MsgBox::YesNo));
        QCOMPARE(call.icon, int(MsgBox::Question));
        QCOMPARE(call.title, kDocTitle);
        // MessageAnswer keeps the answer as text: "7" after No here, "6" after Yes in the next
        // test.
        QCOMPARE(s.p.g.MessageAnswer, QString("7"));
        // The fake printer wrote no PDF.
        QVERIFY(!QFile::exists(s.p.fake.printer.pdfFile()));
    }

    void yesPrintsTheDocumentThenSaysSo()
    {
        Started s;
        QVERIFY(s.f);
        // Answers are used in order: Yes to the question, then Ok to the message that follows
        // printing.
        s.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        QVERIFY(s.open(true, [&](txtForm* v) {
            QTest::mouseClick(v->cmdprint, Qt::LeftButton);
            // Printing does not close the viewer.
            QVERIFY(v->isVisible());
            clickOk(v);
        }));
        QCOMPARE(s.p.fake.boxes.calls.size(), 2);
        // The second box, after the question, reports completion.
        const auto& done = s.p.fake.boxes.calls.at(1);
        QCOMPARE(done.text, QString("Printing complete!"));
        QCOMPARE(done.icon, int(MsgBox::Exclamation));
        QCOMPARE(done.title, kDocTitle);
        QCOMPARE(s.p.g.MessageAnswer, QString("6"));

        const QString pdf = s.p.fake.printer.pdfFile();
        // The fake printer writes its job to a PDF; at least one page must be there, and the read
        // error is shown if not.
        const PdfPage::Info info = PdfPage::info(pdf);
        QVERIFY2(info.pages >= 1, qPrintable(info.error));
        // simplified() joins the text's runs of spaces and line breaks into single spaces, so the
        // layout in the PDF does not matter.
        const QString text = PdfPage::pageText(pdf, 1).simplified();
        QVERIFY2(text.contains("About this collection"), qPrintable(text));
        // The job went out under the document's name, the printer keeps its own.
        QCOMPARE(s.p.fake.printer.printer().docName(), QString("Vantorra Ad"));
    }

    void printerFailureIsReported_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("says");
        // Each row sets one failure on the fake printer and names a phrase the report must
        // contain.
        QTest::newRow("no printer") << "none" << "No printer is installed";
        QTest::newRow("job cannot start") << "start" << "could not start the print job";
        QTest::newRow("job refused") << "refused" << "did not take the job: queue stopped";
    }

    void printerFailureIsReported()
    {
        QFETCH(QString, failure);
        QFETCH(QString, says);
        Started s;
        QVERIFY(s.f);
        // Any value other than "none" or "start" means a refusal, whose reason "queue stopped"
        // must then appear after "did not take the job: ".
        if (failure == "none")
            s.p.fake.printer.isInstalled = false;
        else if (failure == "start")
            s.p.fake.printer.cannotStart = true;
        else
            s.p.fake.printer.refusal = QStringLiteral("queue stopped");
        // Yes to print, then Ok to the failure report.
        s.p.fake.boxes.answer(MsgBox::Yes).answer(MsgBox::Ok);
        QVERIFY(s.open(true, [&](txtForm* v) {
            QTest::mouseClick(v->cmdprint, Qt::LeftButton);
            clickOk(v);
        }));
        QCOMPARE(s.p.fake.boxes.calls.size(), 2);
        const QString text = s.p.fake.boxes.calls.at(1).text;
        // The second box starts with the fixed failure sentence, carries the row's phrase, and is
        // never the completion message.
        QVERIFY2(text.startsWith("The document was not printed.") && text.contains(says), qPrintable(text));
        QVERIFY(!text.contains("Printing complete!"));
        QCOMPARE(s.p.fake.boxes.calls.at(1).title, kDocTitle);
    }
};

VANTORRA_TEST_MAIN(TestDocuments)
#include "tst_documents.moc"
