// rtfprint [--paper letter|a4] FILE.rtf OUT.pdf: reads an RTF file as the document viewer
// does and prints it to a PDF through PrintRichText, with the viewer's one-inch margins, on US
// Letter unless --paper says A4. Prints the number of pages on standard output.
#include "documents/RichTextPrinting.h"
#include "rtf/RtfReader.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QPageSize paper(QPageSize::Letter);
    bool usage = false;
    if (args.size() == 5 && args.at(1) == QLatin1String("--paper")) {
        const QString name = args.at(2).toLower();
        if (name == QLatin1String("a4"))
            paper = QPageSize(QPageSize::A4);
        else
            usage = name != QLatin1String("letter");
        args.remove(1, 2);
    }
    if (usage || args.size() != 3) {
        std::fprintf(stderr, "usage: rtfprint [--paper letter|a4] FILE.rtf OUT.pdf\n");
        return 2;
    }
    QTextDocument doc;
    const rtf::ReadResult r = rtf::readFile(args.at(1), &doc);
    if (!r.ok) {
        std::fprintf(stderr, "rtfprint: %s: %s\n", qUtf8Printable(args.at(1)), qUtf8Printable(r.error));
        return 1;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(args.at(2));
    printer.setPageSize(paper);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);
    constexpr qint32 kInch = 1440;
    const RichTextPrint print = PrintRichText(printer, doc, kInch, kInch, kInch, kInch);
    if (!print.error.isEmpty()) {
        std::fprintf(stderr, "rtfprint: %s: %s\n", qUtf8Printable(args.at(2)), qUtf8Printable(print.error));
        return 1;
    }
    std::printf("%d\n", print.pages);
    return 0;
}
