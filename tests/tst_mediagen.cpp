// The sample media: complete, readable by the program, and the same on every run.
#include "browser/AdBrowser.h"
#include "TestProgram.h"

#include "MediaGen.h"
#include "pictures/QtPictureLoader.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/ThreeDButton.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QSet>

namespace {

// Relative path -> SHA-1 of every file below root.
QMap<QString, QByteArray> digests(const QString& root)
{
    // Keys are paths relative to root, so two runs written into different temporary folders can be
    // compared file by file.
    QMap<QString, QByteArray> d;
    // Hidden files are included and subfolders are walked, so every file the generator writes is
    // counted.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened is left out of the map; the count check against the
        // writer's stats then fails instead of a digest check.
        if (f.open(QIODevice::ReadOnly))
            d.insert(QDir(root).relativeFilePath(path), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return d;
}

// Default options except a 120x156 ad size; everyPictureReadsAtItsSize checks that every ad
// decodes at exactly this size.
mediagen::Options small()
{
    mediagen::Options o;
    o.adSize = QSize(120, 156);
    return o;
}

} // namespace

class TestMediaGen : public QObject
{
    Q_OBJECT

private slots:
    // Writes the sample media twice, into two separate temporary folders with the same options,
    // and compares the SHA-1 of every file.
    void sameBytesOnEveryRun()
    {
        QTemporaryDir a, b;
        QString error;
        mediagen::WriteStats stats;
        // Only the first write collects stats, so its reported file count can be checked against
        // what is really on disk.
        QVERIFY2(mediagen::writeSampleMedia(a.path(), small(), &error, &stats), qPrintable(error));
        QVERIFY2(mediagen::writeSampleMedia(b.path(), small(), &error), qPrintable(error));
        const auto first = digests(a.path());
        // The writer's own count must match the files found, so nothing is written that stats
        // leaves out, and the other way round.
        QCOMPARE(first.size(), stats.files);
        const auto second = digests(b.path());
        QStringList differing;
        // Only the first run's paths are walked; a file that exists only in the second run is
        // caught by the size comparison below.
        for (auto it = first.begin(); it != first.end(); ++it) {
            if (second.value(it.key()) != it.value())
                differing << it.key();
        }
        QCOMPARE(second.size(), first.size());
        // On failure the message lists the relative paths whose bytes differ between the two runs.
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(' ')));
    }

    // What the latency benchmark watches: each ad's block at its centre, in the colour
    // the list beside the folders names, and no two ads of one year alike.
    void centreBlocksAreListedAndShown()
    {
        QString dir;
        mediagen::Options options;
        QString error;
        // --centre-block is a bare flag, and the ad size is given as WIDTHxHEIGHT text.
        QVERIFY2(mediagen::parseArguments({"media", "--centre-block", "--ad-size", "200x260"}, &dir, &options, &error),
                 qPrintable(error));
        QVERIFY(options.centreBlock);
        // The flag takes no value, so attaching one with '=' must make parsing fail.
        QVERIFY(!mediagen::parseArguments({"media", "--centre-block=yes"}, &dir, &options, &error));
        QTemporaryDir media;
        // The ad size is also set directly, so the write uses 200x260 whatever the parse stored.
        options.adSize = QSize(200, 260);
        QVERIFY2(mediagen::writeSampleMedia(media.path(), options, &error), qPrintable(error));
        QFile list(media.filePath(mediagen::centreBlockListName()));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // trimmed() drops the trailing newline, so the split gives one entry per ad and no empty
        // last line.
        const QList<QByteArray> lines = list.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), mediagen::sampleAds().size());
        QtPictureLoader loader;
        for (const QByteArray& line : lines) {
            // Each line is a relative file path and a hex colour without its '#', separated by one
            // space; the '#' is added back when the colour is parsed.
            const QList<QByteArray> fields = line.split(' ');
            QCOMPARE(fields.size(), 2);
            const QImage ad = loader.load(media.filePath(QString::fromUtf8(fields[0])), &error).image();
            QVERIFY2(!ad.isNull(), qPrintable(error));
            const QColor listed(QStringLiteral("#") + QString::fromUtf8(fields[1]));
            // The centre pixel of a 200x260 ad is (100, 130).
            const QColor shown = ad.pixelColor(ad.width() / 2, ad.height() / 2);
            // Each channel may differ by less than 24, which allows small colour shifts in the
            // stored picture; the failing line is reported.
            QVERIFY2(qAbs(shown.red() - listed.red()) < 24 && qAbs(shown.green() - listed.green()) < 24
                         && qAbs(shown.blue() - listed.blue()) < 24,
                     line.constData());
        }
        // Ads 0 to 19 of 1965 must give 20 distinct RGB values; a single repeat shrinks the set.
        QSet<QRgb> year;
        for (int n = 0; n < 20; ++n)
            year.insert(mediagen::centreBlockColour(1965, n).rgb());
        QCOMPARE(year.size(), 20);
        // Without the option, neither block nor list.
        QTemporaryDir plain;
        QVERIFY(mediagen::writeSampleMedia(plain.path(), small(), &error));
        // Without --centre-block no list file is written.
        QVERIFY(!QFile::exists(plain.filePath(mediagen::centreBlockListName())));
    }

    // Ads must decode at the small() size; company pictures and emblems need only decode;
    // rich-text files need only start with the RTF header.
    void everyPictureReadsAtItsSize()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(mediagen::writeSampleMedia(dir.path(), small(), &error));
        QtPictureLoader loader;
        for (const QString& file : mediagen::sampleAdFiles()) {
            const QImage ad = loader.load(dir.filePath(file), &error).image();
            QVERIFY2(!ad.isNull(), qPrintable(file + ": " + error));
            QCOMPARE(ad.size(), QSize(120, 156));
        }
        for (const QString& file : mediagen::companyPictureFiles() + mediagen::emblemFiles())
            QVERIFY2(!loader.load(dir.filePath(file), &error).isNull(), qPrintable(file + ": " + error));
        for (const QString& file : mediagen::richTextFiles()) {
            QFile f(dir.filePath(file));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            // The literal is the five characters {\rtf once C++ escaping is applied.
            QVERIFY(f.readAll().startsWith("{\\rtf"));
        }
    }

    // The edge-case set: the cases the browser must handle, the year it must refuse too.
    void theProgramFindsTheCasesInIt()
    {
        TestProgram p;
        QString error;
        QString dir;
        mediagen::Options options;
        // --edge-cases writes the extra cases into the folder the program will read at start-up.
        QVERIFY(mediagen::parseArguments({"media", "--edge-cases", "--ad-size", "120x156"}, &dir, &options, &error));
        QVERIFY(options.edgeCases);
        QVERIFY(mediagen::writeSampleMedia(p.mediaRoot(), options, &error));
        Form1* f = p.start();
        QVERIFY(f);
        // Year buttons 0 to 19 stand for 1950 to 1969; the lambda lists the years whose buttons
        // are enabled for the make currently checked.
        auto years = [f] {
            QList<int> y;
            for (int i = 0; i < 20; ++i) {
                if (f->cmdYear[i]->isEnabled())
                    y << 1950 + i;
            }
            return y;
        };
        // Checking an option selects a make and re-enables the year buttons that make has ads for.
        f->Option1[0]->setChecked(true);
        QCOMPARE(years(), (QList<int>{1950, 1955, 1957, 1960, 1965, 1969}));
        f->cmdYear[15]->click();
        // Year button 15 is 1965.
        QCOMPARE(p.g.AdCount, qint16(20));
        f->Option1[1]->setChecked(true);
        QCOMPARE(years(), (QList<int>{1952, 1956, 1963}));  // 1958 has no 00
        f->cmdYear[2]->click();
        f->browser().ShowNextAd();
        f->browser().ShowNextAd();
        QCOMPARE(p.g.AdNumber, qint16(3));                   // over the gap
        f->Option1[3]->setChecked(true);
        QCOMPARE(years(), (QList<int>{1954, 1961, 1966}));  // mixed letter case
        f->Option1[4]->setChecked(true);
        QVERIFY(years().isEmpty());                          // no ads at all
        // None of the make and year changes above brought up a message box.
        QCOMPARE(p.fake.boxes.calls.size(), 0);
        // Tarvis 1967 runs 00, 01, 20: a count past 19 brings the media prompt.
        f->Option1[2]->setChecked(true);
        QVERIFY(f->cmdYear[17]->isEnabled());
        // Cancel is queued as the answer to the next message box, so the prompt this click brings
        // returns at once.
        p.fake.boxes.answer(MsgBox::Cancel);
        QTest::mouseClick(f->cmdYear[17], Qt::LeftButton);
        QCOMPARE(p.fake.boxes.calls.size(), 1);
        // Exactly one box, and it is the media prompt.
        QVERIFY(p.fake.boxes.calls[0].text.startsWith("Unable to detect"));
    }

    // The default set, which run.sh shows a newcomer: every year a make enables shows its
    // first ad and counter on a click, without a prompt, and the trap year is not in it.
    void everyYearOfTheSampleShows()
    {
        TestProgram p;
        QString error;
        QVERIFY(mediagen::writeSampleMedia(p.mediaRoot(), small(), &error));
        // The trap ad is listed only when sampleAdFiles is asked for it with true.
        QVERIFY(!mediagen::sampleAdFiles().contains("Ads/67VaTa20.jpg"));
        QVERIFY(mediagen::sampleAdFiles(true).contains("Ads/67VaTa20.jpg"));
        Form1* f = p.start();
        QVERIFY(f);
        int shown = 0;
        // Makes 0 to 5 are tried; options the program hides or disables are skipped.
        for (int make = 0; make < 6; ++make) {
            if (f->Option1[make]->isHidden() || !f->Option1[make]->isEnabled())
                continue;
            QTest::mouseClick(f->Option1[make], Qt::LeftButton);
            for (int i = 0; i < 20; ++i) {
                if (!f->cmdYear[i]->isEnabled())
                    continue;
                QTest::mouseClick(f->cmdYear[i], Qt::LeftButton);
                const QString where = f->Option1[make]->text() + " " + QString::number(1950 + i);
                // A message box on any year fails the test, and the failure names the make, the
                // year and the box's text.
                QVERIFY2(p.fake.boxes.calls.isEmpty(), qPrintable(where + ": " + p.fake.boxes.calls.value(0).text));
                // yearOnShow is the button index, not the calendar year.
                QCOMPARE(f->browser().yearOnShow(), i);
                QVERIFY2(p.g.AdCount >= 1 && p.g.AdCount <= 20, qPrintable(where));
                QCOMPARE(f->Text1->text(), QStringLiteral("1 of %1").arg(p.g.AdCount));
                // For index 5 the expected name ends in "55", then ParentPrefix and MakePrefix,
                // then "00.jpg"; letter case is ignored.
                QVERIFY2(p.fake.pictures.loaded.last().endsWith(
                             QStringLiteral("%1%2%3.jpg").arg(i + 50).arg(p.g.ParentPrefix + p.g.MakePrefix).arg("00"),
                             Qt::CaseInsensitive),
                         qPrintable(where + ": " + p.fake.pictures.loaded.last()));
                // Image1 shows the ad at the 120x156 size it was written at.
                QCOMPARE(f->Image1->picture().size(), QSize(120, 156));
                ++shown;
            }
        }
        // At least 15 make-and-year clicks must have shown an ad.
        QVERIFY(shown >= 15);
    }
};

VANTORRA_TEST_MAIN(TestMediaGen)
#include "tst_mediagen.moc"
