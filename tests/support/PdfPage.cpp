/*
 * Drives the poppler command-line tools (pdfinfo, pdftoppm, pdftotext) through runTool to read
 * printed PDFs, then inspects the results for print tests. The tools' text output is parsed with
 * regular expressions, and rendered pages come back as 32-bit RGB images. inkBox and checkAdPage
 * work on those images in pixels, converting point rectangles at dpi / 72. quadrantPicture builds
 * the reference picture that checkAdPage compares colours against.
 */
#include "PdfPage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Sixty seconds each, both for the tool to start and for it to finish.
constexpr int kToolTimeoutMs = 60000;

// error must point to a string, because every failure path writes to it without a check; output
// may be null when only success matters. A tool that exits abnormally or with a non-zero code
// counts as failed, and its stderr becomes the reason.
bool runTool(const QString& program, const QStringList& arguments, QByteArray* output, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kToolTimeoutMs)) {
        *error = program + QStringLiteral(" did not start: ") + process.errorString();
        return false;
    }
    // With stdin closed, a tool that reads its input sees end of file at once instead of waiting
    // for input until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs)) {
        // Killing the tool and then waiting reaps it, so no process outlives the call.
        process.kill();
        process.waitForFinished();
        *error = program + QStringLiteral(" did not finish");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

namespace PdfPage {

Info info(const QString& pdfFile)
{
    Info result;
    QByteArray out;
    if (!runTool(QStringLiteral("pdfinfo"), {pdfFile}, &out, &result.error))
        return result;
    const QString text = QString::fromLocal8Bit(out);
    // MultilineOption lets ^ match at each line start of pdfinfo's report, not only at its first
    // character.
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(text);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(text);
    // On failure pages stays -1, as Info documents, and error carries the whole report for
    // diagnosis.
    if (!pages.hasMatch() || !size.hasMatch()) {
        result.error = QStringLiteral("pdfinfo gave no page count or size: ") + text;
        return result;
    }
    result.pages = pages.captured(1).toInt();
    result.pointSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return result;
}

QImage render(const QString& pdfFile, int dpi, QString* error)
{
    return renderPage(pdfFile, dpi, 1, error);
}

QImage renderPage(const QString& pdfFile, int dpi, int page, QString* error)
{
    QString why;
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/page");
    const QString number = QString::number(page);
    // With -f and -l equal, only that one page is rendered. -singlefile makes pdftoppm write base
    // + ".png" without a page-number suffix, which is the name loaded below. The temporary
    // directory is removed when the function returns, after the image has been read into memory.
    if (!runTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number, QStringLiteral("-l"),
                  number, QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfFile, base},
                 nullptr, &why)) {
        if (error)
            *error = why;
        return QImage();
    }
    QImage image(base + QStringLiteral(".png"));
    if (image.isNull() && error)
        *error = QStringLiteral("pdftoppm wrote no readable page");
    // The conversion gives inkBox the 32-bit pixels it reads straight from scan lines; a null
    // image stays null.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString pageText(const QString& pdfFile, int page, QString* error)
{
    QString why;
    QByteArray out;
    const QString number = QString::number(page);
    if (!runTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), pdfFile,
                  QStringLiteral("-")},
                 &out, &why)) {
        if (error)
            *error = why;
        return QString();
    }
    return QString::fromUtf8(out);
}

QStringList wordsOnPaper(const QString& pdfFile, double margin, QString* error)
{
    QString why;
    QByteArray out;
    if (!runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")},
                 &out, &why)) {
        if (error)
            *error = why;
        return {};
    }
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">(.*?)</word>)re"));
    QStringList words;
    double bottom = 0;
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch p = page.match(line);
        // The page's height comes before its words, so each word is judged against its own page's
        // bottom. For a height of 792 and a margin of 36, bottom is 756.
        if (p.hasMatch())
            bottom = p.captured(2).toDouble() - margin;
        const QRegularExpressionMatch w = word.match(line);
        if (!w.hasMatch())
            continue;
        // Only the vertical middle is tested, since the x coordinates are matched but not
        // captured. A word with yMin 20 and yMax 30 has a middle of 25, which is under a margin of
        // 36, so the word is dropped.
        const double middle = (w.captured(1).toDouble() + w.captured(2).toDouble()) / 2;
        if (middle >= margin && middle <= bottom)
            words << w.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    return words;
}

QRect inkBox(const QImage& page, int tolerance)
{
    // The bounds start inverted, so the first inked pixel sets all four; if right is still -1
    // afterwards, no pixel was inked.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (near(QColor(line[x]), Qt::white, tolerance))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // QRect(QPoint, QPoint) is inclusive, so a single inked pixel gives a 1×1 box.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QString checkAdPage(const QImage& page, int dpi, const QRectF& printable, const QImage& picture, int tolerance)
{
    if (page.isNull())
        return QStringLiteral("no page");
    // Points are 1/72 inch, so k converts them to pixels: at 150 dpi k ≈ 2.083, and a printable
    // left edge of 36 pt lies at 75 px.
    const double k = dpi / 72.0;
    const QRectF area(printable.x() * k, printable.y() * k, printable.width() * k, printable.height() * k);
    const QRect ink = inkBox(page);
    if (ink.isEmpty())
        return QStringLiteral("the page is blank");
    // Rendered edges may gain or lose a pixel to anti-aliasing.
    const double slack = 2.0;
    const QRectF inkF(ink.x(), ink.y(), ink.width(), ink.height());
    QStringList problems;
    if (std::abs(inkF.left() - area.left()) > slack || std::abs(inkF.top() - area.top()) > slack)
        problems << QStringLiteral("not at the printable area's top-left corner");
    if (inkF.right() > area.right() + slack || inkF.bottom() > area.bottom() + slack)
        problems << QStringLiteral("runs past the printable area");
    // The picture is too small only when it falls short of both the right and the bottom edge; a
    // picture scaled to fit fills at least one of them.
    if (std::abs(inkF.right() - area.right()) > slack && std::abs(inkF.bottom() - area.bottom()) > slack)
        problems << QStringLiteral("smaller than the printable area allows");
    // The ink's width is predicted from its height and the picture's aspect ratio, allowing the
    // pixel slack plus 1 % of the width.
    const double widthFromHeight = inkF.height() * picture.width() / picture.height();
    if (std::abs(widthFromHeight - inkF.width()) > slack + 0.01 * inkF.width())
        problems << QStringLiteral("proportions changed");
    // Colours on a 4 x 4 grid of cell centres, clear of the picture's middle lines.
    for (int gy = 0; gy < 4 && problems.isEmpty(); ++gy) {
        for (int gx = 0; gx < 4; ++gx) {
            const double fx = (2 * gx + 1) / 8.0, fy = (2 * gy + 1) / 8.0;
            const QColor want = picture.pixelColor(int(fx * picture.width()), int(fy * picture.height()));
            const QPoint at(int(inkF.x() + fx * inkF.width()), int(inkF.y() + fy * inkF.height()));
            const QColor got = page.pixelColor(at);
            if (!near(got, want, tolerance)) {
                problems << QStringLiteral("colour at %1,%2 is %3, the picture has %4")
                                .arg(at.x()).arg(at.y()).arg(got.name(), want.name());
                break;
            }
        }
    }
    if (problems.isEmpty())
        return QString();
    return problems.join(QStringLiteral("; ")) + QStringLiteral(": ink ") + rectText(inkF)
           + QStringLiteral(", printable ") + rectText(area);
}

QImage quadrantPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With an odd size the left and top halves take the extra pixel: for w = 5, x = 0..2
            // count as left and x = 3..4 as right.
            const bool right = 2 * x >= w, bottom = 2 * y >= h;
            QColor c = !bottom ? (right ? QColor(0, 150, 0) : QColor(220, 0, 0))
                               : (right ? QColor(200, 150, 0) : QColor(0, 0, 200));
            picture.setPixelColor(x, y, c);
        }
    return picture;
}

} // namespace PdfPage
