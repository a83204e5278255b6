// Writing pictures and documents, and the default sample media set.

#include "MediaGen.h"

#include "browser/Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

namespace mediagen {

namespace {

// Stores the message only when the caller passed somewhere to keep it, and always returns false,
// so callers can end with return fail(...).
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Works on the absolute folder of the path, so a bare file name resolves against the current
// folder; it succeeds when the folder exists or mkpath creates it.
bool makeParent(const QString& path, QString* error)
{
    const QDir parent = QFileInfo(path).absoluteDir();
    if (parent.exists() || QDir().mkpath(parent.path()))
        return true;
    return fail(error, QStringLiteral("%1: cannot create folder").arg(QDir::toNativeSeparators(parent.path())));
}

// Shared by the JPEG and BMP writers: a null image is refused before any folder is made, and the
// bytes go through QSaveFile, so only commit() puts the file in place.
bool writeImage(const QImage& image, const QString& path, const char* format, int quality, QString* error)
{
    if (image.isNull())
        return fail(error, QStringLiteral("%1: no picture to write").arg(QDir::toNativeSeparators(path)));
    if (!makeParent(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QImageWriter writer(&file, format);
    // A negative quality leaves the encoder's own default, as writeBmp asks for with -1.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        // Cancelling marks the write as failed, and returning without commit() leaves the target
        // path as it was; the message carries the encoder's reason.
        file.cancelWriting();
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), writer.errorString()));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return true;
}

// Zero-pads to at least two digits: 5 gives 05, and 1955 % 100 gives 55; a value of 100 or more
// keeps all its digits.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Years and numbers of the default set. Together they give the browser every
// case it has to handle: years with 1, 2, 3, 4 and 20 ads, a gap in the
// numbering, a year whose first ad is missing, names in mixed letter case, a
// make with no ads and a few ads of the other companies. The edge-case set adds
// a number 20, which makes its year refuse to show.
QList<SampleAd> buildSampleAds(bool edgeCases)
{
    // Numbers 00 to 19, for the year with twenty ads.
    QList<int> twenty;
    for (int i = 0; i < 20; ++i)
        twenty << i;

    QList<SampleAd> ads;
    // A file name is the two-digit year, the code or the given spelling, the two-digit number and
    // the extension, so VaSo, 1952, 3 gives Ads/52VaSo03.jpg; the spelling changes only the name,
    // and the record keeps the catalogue code.
    auto add = [&](const QString& code, int year, const QList<int>& numbers, const QString& spelled,
                   const QString& ext) {
        for (int n : numbers) {
            const QString name = twoDigits(year % 100) + (spelled.isEmpty() ? code : spelled) + twoDigits(n) +
                                 QLatin1Char('.') + ext;
            ads << SampleAd{QStringLiteral("Ads/") + name, code, year, n};
        }
    };
    const QString jpg = QStringLiteral("jpg");
    // Vantorra: ads in six years, with 3, 4, 1, 2, 20 and 2 ads.
    add(QStringLiteral("VaVa"), 1950, {0, 1, 2}, {}, jpg);
    add(QStringLiteral("VaVa"), 1955, {0, 1, 2, 3}, {}, jpg);
    add(QStringLiteral("VaVa"), 1957, {0}, {}, jpg);
    add(QStringLiteral("VaVa"), 1960, {0, 1}, {}, jpg);
    add(QStringLiteral("VaVa"), 1965, twenty, {}, jpg);
    add(QStringLiteral("VaVa"), 1969, {0, 1}, {}, jpg);
    // Solenne: 1952 skips number 02; 1958 has 01 but no 00.
    add(QStringLiteral("VaSo"), 1952, {0, 1, 3}, {}, jpg);
    add(QStringLiteral("VaSo"), 1956, {0, 1}, {}, jpg);
    add(QStringLiteral("VaSo"), 1958, {1}, {}, jpg);
    add(QStringLiteral("VaSo"), 1963, {0, 1, 2}, {}, jpg);
    // Tarvis: 1967 runs 00, 01 and 02; in the edge-case set 00, 01 and then 20.
    add(QStringLiteral("VaTa"), 1951, {0}, {}, jpg);
    add(QStringLiteral("VaTa"), 1959, {0, 1, 2}, {}, jpg);
    // Only this entry differs between the two sets: the third ad is number 02, or number 20 in the
    // edge-case set.
    add(QStringLiteral("VaTa"), 1967, {0, 1, edgeCases ? 20 : 2}, {}, jpg);
    // Ambrel: file names in assorted letter case.
    add(QStringLiteral("VaAm"), 1954, {0}, QStringLiteral("vaam"), QStringLiteral("JPG"));
    add(QStringLiteral("VaAm"), 1954, {1}, QStringLiteral("VAAM"), jpg);
    add(QStringLiteral("VaAm"), 1961, {0}, {}, jpg);
    // Gives Ads/61vaAM01.Jpg, with mixed case in both the code and the extension.
    add(QStringLiteral("VaAm"), 1961, {1}, QStringLiteral("vaAM"), QStringLiteral("Jpg"));
    add(QStringLiteral("VaAm"), 1966, {0, 1}, {}, jpg);
    // Rovane (VaRo) has no ads at all.
    // The other companies.
    add(QStringLiteral("HaOr"), 1955, {0}, {}, jpg);
    add(QStringLiteral("KTUl"), 1958, {0, 1}, {}, jpg);
    add(QStringLiteral("OtIs"), 1963, {0}, {}, jpg);
    // The order of the calls above is the order in which files are listed and written.
    return ads;
}

} // namespace

// ---- Writing ------------------------------------------------------------------

bool writeJpeg(const QImage& image, const QString& path, int quality, QString* error)
{
    // Converted to RGB32 unless already in it, with the quality clamped, so 150 is written as 100
    // and -3 as 0.
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    return writeImage(rgb, path, "jpeg", qBound(0, quality, 100), error);
}

bool writeBmp(const QImage& image, const QString& path, QString* error)
{
    // 8-bit indexed pictures stay 8-bit; anything else is stored as 24-bit RGB
    // (the BMP writer drops the unused alpha byte of RGB32).
    const QImage out = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    // -1 leaves the BMP encoder's default.
    return writeImage(out, path, "bmp", -1, error);
}

// Like writeImage but for raw bytes: a short write counts as failure, and its reason is read
// before cancelWriting, which sets an error of its own.
bool writeBytes(const QByteArray& bytes, const QString& path, QString* error)
{
    if (!makeParent(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return true;
}

bool writeAdvertisement(const QString& path, const QString& makeCode, int modelYear, int number,
                        const Options& options, QString* error)
{
    // Checked here as well as in writeSampleMedia, because this function is public and can be
    // called on its own.
    if (options.adSize.isEmpty())
        return fail(error, QStringLiteral("advertisement size %1x%2 is empty")
                               .arg(options.adSize.width())
                               .arg(options.adSize.height()));
    // An unknown code gives an empty name, and the ad is then drawn under the code itself.
    const QString name = makeNameForCode(makeCode);
    QImage ad = drawAdvertisement(name.isEmpty() ? makeCode : name, makeCode, modelYear, number,
                                  QFileInfo(path).fileName(), options.adSize);
    // The block is painted over the finished drawing, so it covers whatever lies at the centre;
    // its colour is the one the block list records for this ad.
    if (options.centreBlock) {
        QPainter p(&ad);
        p.fillRect(centreBlockRect(options.adSize), centreBlockColour(modelYear, number));
    }
    return writeJpeg(ad, path, options.jpegQuality, error);
}

QColor centreBlockColour(int modelYear, int number)
{
    // Each year moves the step by 7 and each number by 3, modulo 20, and a step is 18 degrees of
    // hue; 1955 number 2 gives (35 + 6) % 20 = 1, hue 18. Since 3 and 20 share no factor, numbers
    // 0 to 19 of one year get twenty different steps.
    const int step = ((modelYear - 1950) * 7 + number * 3) % 20;
    // Before 1950 the remainder can be negative (1949 number 0 gives -7); adding 20 brings it back
    // into 0..19, here 13, which is hue 234.
    return QColor::fromHsv(((step + 20) % 20) * 18, 255, 255);
}

QRect centreBlockRect(QSize adSize)
{
    // A fifth of each side, but at least 1: 1275x1650 gives 255x330 at (510, 660), and a 4x4 ad
    // still gets a 1x1 block.
    const int w = qMax(1, adSize.width() / 5);
    const int h = qMax(1, adSize.height() / 5);
    return QRect((adSize.width() - w) / 2, (adSize.height() - h) / 2, w, h);
}

QString centreBlockListName()
{
    return QStringLiteral("centre-blocks.txt");
}

// ---- The default set ----------------------------------------------------------

QList<SampleAd> sampleAds(bool edgeCases)
{
    // Each set is built once, on the first call, and kept for the rest of the run.
    static const QList<SampleAd> plain = buildSampleAds(false);
    static const QList<SampleAd> edges = buildSampleAds(true);
    return edgeCases ? edges : plain;
}

QStringList sampleAdFiles(bool edgeCases)
{
    QStringList files;
    for (const SampleAd& ad : sampleAds(edgeCases))
        files << ad.file;
    return files;
}

QStringList allMakeCodes()
{
    QStringList codes;
    // Empty make entries are skipped; each code comes from makeCodeFor with the parent's caption.
    for (const ParentCompany& parent : catalogue())
        for (const QString& make : parent.makes)
            if (!make.isEmpty())
                codes << makeCodeFor(parent.caption, make);
    return codes;
}

QString makeNameForCode(const QString& makeCode)
{
    // A linear scan of the catalogue; the first make whose code matches without regard to letter
    // case wins, so vaso finds the same make as VaSo.
    for (const ParentCompany& parent : catalogue())
        for (const QString& make : parent.makes)
            if (!make.isEmpty() && makeCodeFor(parent.caption, make).compare(makeCode, Qt::CaseInsensitive) == 0)
                return make;
    return QString();
}

QStringList companyPictureFiles()
{
    QStringList files;
    // A leading slash is dropped so the path is relative to the media root: /x.bmp becomes x.bmp.
    for (const ParentCompany& parent : catalogue())
        files << parent.companyPicture.mid(parent.companyPicture.startsWith(QLatin1Char('/')) ? 1 : 0);
    return files;
}

QStringList emblemFiles()
{
    QStringList files;
    // Emb plus the code, so VaSo gives Graphics/EmbVaSo.bmp; built from allMakeCodes, so entry i
    // belongs to code i.
    for (const QString& code : allMakeCodes())
        files << QStringLiteral("Graphics/Emb%1.bmp").arg(code);
    return files;
}

QStringList richTextFiles()
{
    // writeSampleMedia relies on this order: entry 0 gets the notice and entry 1 the register.
    return {QStringLiteral("RichText/notice.rtf"), QStringLiteral("RichText/Register.rtf")};
}

bool writeSampleMedia(const QString& dir, const Options& options, QString* error, WriteStats* stats)
{
    // Checked before anything is created, so a bad size leaves the disk untouched.
    if (options.adSize.isEmpty())
        return fail(error, QStringLiteral("advertisement size %1x%2 is empty")
                               .arg(options.adSize.width())
                               .arg(options.adSize.height()));
    const QDir root(dir);
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())
        return fail(error, QStringLiteral("%1: cannot create folder").arg(QDir::toNativeSeparators(dir)));

    WriteStats counted;
    // Counts a file only after it has been committed, and adds its size as read back from disk.
    auto done = [&](const QString& relative) {
        ++counted.files;
        counted.bytes += QFileInfo(root.filePath(relative)).size();
    };

    // The list is built for every ad but written only with centreBlock; each line is the file and
    // the colour's hex without the '#', so 1950 number 0, hue 0, gives Ads/50VaVa00.jpg ff0000.
    QByteArray blocks;
    for (const SampleAd& ad : sampleAds(options.edgeCases)) {
        // The first failure stops the run and returns false; files already written stay on disk,
        // and stats is left untouched.
        if (!writeAdvertisement(root.filePath(ad.file), ad.makeCode, ad.modelYear, ad.number, options, error))
            return false;
        done(ad.file);
        blocks += ad.file.toUtf8() + ' ' +
                  centreBlockColour(ad.modelYear, ad.number).name().mid(1).toUtf8() + '\n';
    }
    if (options.centreBlock) {
        if (!writeBytes(blocks, root.filePath(centreBlockListName()), error))
            return false;
        done(centreBlockListName());
    }

    // Company pictures: BMP or JPEG as their names say.
    const QSize companySize(600, 760);
    const QStringList pictures = companyPictureFiles();
    // pictures[i] belongs to catalogue()[i] because companyPictureFiles walks the catalogue in the
    // same order; the extension, in any letter case, picks BMP or JPEG.
    for (size_t i = 0; i < catalogue().size(); ++i) {
        const QString& file = pictures[int(i)];
        const QImage picture = drawCompanyPicture(catalogue()[i].caption, companySize);
        const bool ok = file.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)
                            ? writeBmp(picture, root.filePath(file), error)
                            : writeJpeg(picture, root.filePath(file), options.jpegQuality, error);
        if (!ok)
            return false;
        done(file);
    }

    // Emblems: small 8-bit BMPs, one for every make including the hidden ones.
    const QStringList codes = allMakeCodes();
    const QStringList emblems = emblemFiles();
    // codes and emblems are parallel lists, both taken from allMakeCodes, and every code comes
    // from the catalogue, so makeNameForCode finds a name for each.
    for (int i = 0; i < codes.size(); ++i) {
        const QImage emblem = indexedEmblem(makeNameForCode(codes[i]), codes[i], QSize(300, 300));
        if (!writeBmp(emblem, root.filePath(emblems[i]), error))
            return false;
        done(emblems[i]);
    }

    const QStringList documents = richTextFiles();
    if (!writeBytes(noticeRtf(), root.filePath(documents[0]), error))
        return false;
    done(documents[0]);
    if (!writeBytes(registerRtf(), root.filePath(documents[1]), error))
        return false;
    done(documents[1]);

    // stats is written only after every file has succeeded.
    if (stats)
        *stats = counted;
    return true;
}

// ---- Command line ---------------------------------------------------------------

QString usage()
{
    return QStringLiteral("usage: vantorra-mediagen DIR [--ad-size WxH] [--quality Q] [--centre-block] [--edge-cases]\n"
                          "  Writes the sample media folder DIR.\n"
                          "  --ad-size WxH    advertisement size in pixels (default 1275x1650)\n"
                          "  --quality Q      JPEG quality 0..100 (default 85)\n"
                          "  --centre-block   a solid block of each ad's own colour at its centre, listed\n"
                          "                   in DIR/centre-blocks.txt (for the latency benchmark)\n"
                          "  --edge-cases     also a year that cannot be shown (its ads run 00, 01, 20),\n"
                          "                   for tests; without it every year that can be chosen shows");
}

// An option takes its value as --name=value, or as the next argument for --ad-size and --quality
// only. The first plain argument is the folder, and a second one is an error; dir and options are
// written only on success.
bool parseArguments(const QStringList& arguments, QString* dir, Options* options, QString* error)
{
    Options parsed;
    QString target;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString option = arg;
        QString value;
        const bool isOption = arg.startsWith(QLatin1String("--"));
        if (isOption) {
            // In an argument starting with --, an '=' can only sit at index 2 or later, so eq > 0
            // simply means one was found.
            const int eq = int(arg.indexOf(QLatin1Char('=')));
            if (eq > 0) {
                option = arg.left(eq);
                value = arg.mid(eq + 1);
            } else if (option == QLatin1String("--ad-size") || option == QLatin1String("--quality")) {
                // A value-taking option at the very end, as in DIR --quality, is an error;
                // otherwise the next argument is consumed as its value.
                if (i + 1 >= arguments.size())
                    return fail(error, QStringLiteral("%1 needs a value").arg(option));
                value = arguments[++i];
            }
        }
        if (option == QLatin1String("--ad-size")) {
            // One to five digits, an x in either case, then each side held to 16..20000: 800x600
            // passes, 8x600 fails; text that does not match leaves 0, which fails the bound.
            static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
            const QRegularExpressionMatch m = re.match(value);
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (w < 16 || h < 16 || w > 20000 || h > 20000)
                return fail(error, QStringLiteral("bad --ad-size '%1' (expected WxH, 16..20000)").arg(value));
            parsed.adSize = QSize(w, h);
        } else if (option == QLatin1String("--quality")) {
            bool ok = false;
            const int q = value.toInt(&ok);
            // toInt rejects text that is not a whole number: 85 passes, while 8.5 and 101 fail.
            if (!ok || q < 0 || q > 100)
                return fail(error, QStringLiteral("bad --quality '%1' (expected 0..100)").arg(value));
            parsed.jpegQuality = q;
        } else if (option == QLatin1String("--centre-block") && value.isEmpty()) {
            parsed.centreBlock = true;
        } else if (option == QLatin1String("--edge-cases") && value.isEmpty()) {
            parsed.edgeCases = true;
        } else if (isOption || (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)) {
            return fail(error, QStringLiteral("unknown option '%1'").arg(arg));
        } else if (target.isEmpty()) {
            target = arg;
        } else {
            return fail(error, QStringLiteral("more than one folder given ('%1', '%2')").arg(target, arg));
        }
    }
    if (target.isEmpty())
        return fail(error, QStringLiteral("no folder given"));
    if (dir)
        *dir = target;
    if (options)
        *options = parsed;
    return true;
}

bool fontsAvailable(QStringList* missing)
{
    QStringList absent;
    const QStringList families = QFontDatabase::families();
    // Both families are looked up without regard to letter case; missing is set even when nothing
    // is absent, to an empty list.
    for (const QString& family : {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")})
        if (!families.contains(family, Qt::CaseInsensitive))
            absent << family;
    if (missing)
        *missing = absent;
    return absent.isEmpty();
}

} // namespace mediagen
