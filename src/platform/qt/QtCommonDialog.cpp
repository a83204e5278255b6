#include "platform/qt/QtCommonDialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

bool QtCommonDialog::showPrinter(QPrinter& printer, int flags, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    if (flags & PrintSetup) {
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        // The set-up dialog only chooses; it does not print.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    }
    // Accepting Qt's dialog on a CUPS printer puts the printer back on the page size its
    // driver names as default, even when nobody opened the page settings ("Properties"):
    // a second print set-up would quietly undo the paper chosen in the first. Unless the
    // settings were opened or another printer was chosen, the paper stays as it was.
    const QString printerBefore = printer.printerName();
    const QPageLayout layoutBefore = printer.pageLayout();
    auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    bool settingsOpened = !properties;  // without the button, whatever the dialog says holds
    if (properties)
        QObject::connect(properties, &QPushButton::clicked, &dialog, [&settingsOpened] { settingsOpened = true; });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted && !settingsOpened && printer.printerName() == printerBefore)
        printer.setPageLayout(layoutBefore);
    return accepted;
}
