#pragma once

#include <QString>

struct Form1Controls;
struct Services;
class QWidget;

// The ad on show, out of the program: the picture's pop-up menu, printing it on one page,
// the print set-up, and the clipboard. The window's event handlers call its procedures.
class AdOutput
{
public:
    AdOutput(QWidget& window, Form1Controls& ui, Services& services);

    // A right-button release on `view` (either view) opens the pop-up mnuCopyPrint, once a
    // picture is loaded.
    void ShowAdPopup(QWidget* view, int Button, double X, double Y);
    // Prints Image1's picture on one page and says `doneMessage`, or says why it did not print.
    void PrintAd(const QString& doneMessage);
    void CopyAdToClipboard();
    // The common dialog's print set-up, modal over the window.
    void ShowPrintSetup();

private:
    void OutputMessage(const QString& text);

    QWidget& m_window;
    Form1Controls& m_ui;
    Services& m_services;
};
