/*
 * Wires the main form's mouse releases and menu actions to handlers that pass each request to the
 * output object in m_output. connectOutputEvents dereferences Image1, picDest, the menu actions
 * and their handlers' m_output, so it must run after they all exist. Each mouse-up handler passes
 * on the control that was clicked along with the button and position, so the popup opens over that
 * picture.
 */
#include "mainwindow/Form1.h"

#include "output/AdOutput.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureBox.h"

#include <QAction>

void Form1::connectOutputEvents()
{
    connect(Image1, &ImageControl::mouseUp, this,
            [this](int button, int shift, double x, double y) { Image1_MouseUp(button, shift, x, y); });
    connect(picDest, &PictureBox::mouseUp, this,
            [this](int button, int shift, double x, double y) { picDest_MouseUp(button, shift, x, y); });
    // mnuPrintCopy is indexed 1 and 2; i is captured by value so each action passes its own index.
    for (int i = 1; i <= 2; ++i)
        connect(mnuPrintCopy[i], &QAction::triggered, this, [this, i] { mnuPrintCopy_Click(i); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuClip, &QAction::triggered, this, [this] { mnuClip_Click(); });
    connect(mnuSetup, &QAction::triggered, this, [this] { mnuSetup_Click(); });
}

void Form1::Image1_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    m_output->ShowAdPopup(Image1, Button, X, Y);
}

void Form1::picDest_MouseUp(int Button, int Shift, double X, double Y)
{
    Q_UNUSED(Shift);
    m_output->ShowAdPopup(picDest, Button, X, Y);
}

// 1 prints the picture on show, 2 copies it to the clipboard.
void Form1::mnuPrintCopy_Click(int Index)
{
    // Any index other than 1 or 2 does nothing.
    if (Index == 1)
        m_output->PrintAd(QStringLiteral("Vantorra Ad printed!"));
    else if (Index == 2)
        m_output->CopyAdToClipboard();
}

void Form1::mnuPrint_Click()
{
    m_output->PrintAd(QStringLiteral("Advertisement printed!"));
}

void Form1::mnuClip_Click()
{
    m_output->CopyAdToClipboard();
}

void Form1::mnuSetup_Click()
{
    m_output->ShowPrintSetup();
}
