#pragma once

#include "platform/qt/QtPrinter.h"

#include <QTemporaryDir>
#include <memory>

// The real printer in its PDF form, writing into a file of its own temporary folder, so
// a test prints through the real painting code and reads the page. It can stand for a
// printer whose own paper is, say, Letter or A4, pretend that no printer is installed,
// fail to start the job (the PDF goes into a missing folder), or have the job refused
// after it was sent.
class FakePrinter : public Printer
{
public:
    FakePrinter();

    bool installed() override { return isInstalled && m_real->installed(); }
    QPrinter& printer() override;
    QString jobError() override;

    // Where a print goes: the PDF file, or the system's default printer after useSystemPrinter().
    QString pdfFile() const;
    void useSystemPrinter();
    // From now on a PDF printer whose own paper is `paper`, made afresh on first use.
    void standFor(const PrinterPaper& paper);

    bool isInstalled = true;
    bool cannotStart = false;
    QString refusal;        // when set, the reason the printer gives for not taking the job

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QtPrinter> m_real;
};
