// The picture's pop-up menu, printing the picture on show and copying it to the clipboard.
#include "output/AdOutput.h"

#include "mainwindow/Form1Controls.h"

#include "output/AdPrinting.h"
#include "platform/Clipboard.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/PopupMenus.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "programwide/Texts.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureBox.h"

#include <QPrinter>

namespace {

QString noPrinterText()
{
    return QStringLiteral("No printer is installed, so the ad cannot be printed.") + crlf() + crlf()
           + QStringLiteral("Install a printer and try again.");
}

QString notPrintedText(const QString& reason)
{
    return QStringLiteral("The ad was not printed.") + crlf() + crlf() + reason;
}

} // namespace

AdOutput::AdOutput(QWidget& window, Form1Controls& ui, Services& services)
    : m_window(window), m_ui(ui), m_services(services)
{
}

void AdOutput::ShowAdPopup(QWidget* view, int Button, double X, double Y)
{
    // A picture is loaded once m_ui.PicSrc holds one, which is so from the end of start-up on.
    if (m_ui.PicSrc->heldPicture().isNull() || Button != 2)
        return;
    m_services.popups.popup(*m_ui.mnuCopyPrint, view->mapToGlobal(QPointF(X, Y)).toPoint());
}

void AdOutput::ShowPrintSetup()
{
    if (!m_services.printer.installed()) {
        OutputMessage(noPrinterText());
        return;
    }
    // Modal; accepting it changes the program's printer, which every later print uses.
    m_services.commonDialog.showPrinter(m_services.printer.printer(), CommonDialog::PrintSetup, &m_window);
}

void AdOutput::PrintAd(const QString& doneMessage)
{
    // m_ui.Image1 holds the picture on show whole, in either view, whatever the scroll position.
    const QImage picture = m_ui.Image1->picture();
    if (picture.isNull()) {
        OutputMessage(notPrintedText(QStringLiteral("There is no ad on show.")));
        return;
    }
    if (!m_services.printer.installed()) {
        OutputMessage(noPrinterText());
        return;
    }
    QPrinter& printer = m_services.printer.printer();
    QString failure = printAdPage(printer, picture);
    if (failure.isEmpty()) {
        const QString refusal = m_services.printer.jobError();
        if (!refusal.isEmpty())
            failure = QStringLiteral("The printer \"%1\" did not take the job: %2").arg(printerLabel(printer), refusal);
    }
    OutputMessage(failure.isEmpty() ? doneMessage : notPrintedText(failure));
}

void AdOutput::CopyAdToClipboard()
{
    const QImage picture = m_ui.Image1->picture();
    QString why;
    if (picture.isNull())
        why = QStringLiteral("There is no ad on show.");
    else if (m_services.clipboard.putPicture(picture, &why))
        return;
    OutputMessage(QStringLiteral("The ad could not be copied to the clipboard.") + crlf() + crlf() + why);
}

void AdOutput::OutputMessage(const QString& text)
{
    m_services.boxes.show(text, MsgBox::OkOnly, MsgBox::Exclamation, programTitle());
}
