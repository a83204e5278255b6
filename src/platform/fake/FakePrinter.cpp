/*
 * Wraps a real printer writing a PDF into a temporary folder, letting tests break the job's start
 * or replace its error with a refusal.
 */
#include "platform/fake/FakePrinter.h"

#include <QPrinter>

namespace {

QString pdfIn(const QTemporaryDir& dir)
{
    return dir.path() + QStringLiteral("/page.pdf");
}

} // namespace

FakePrinter::FakePrinter() : m_real(std::make_unique<QtPrinter>(pdfIn(m_dir))) {}

QPrinter& FakePrinter::printer()
{
    QPrinter& p = m_real->printer();
    // A printer with no PDF file keeps its output; otherwise cannotStart points it at a folder
    // that does not exist.
    if (!m_real->pdfFile().isEmpty())
        p.setOutputFileName(cannotStart ? m_dir.path() + QStringLiteral("/no-such-folder/page.pdf")
                                        : m_real->pdfFile());
    return p;
}

QString FakePrinter::jobError()
{
    return refusal.isEmpty() ? m_real->jobError() : refusal;
}

QString FakePrinter::pdfFile() const
{
    return m_real->pdfFile();
}

void FakePrinter::useSystemPrinter()
{
    m_real = std::make_unique<QtPrinter>();
}

void FakePrinter::standFor(const PrinterPaper& paper)
{
    m_real = std::make_unique<QtPrinter>(pdfIn(m_dir), paper);
}
