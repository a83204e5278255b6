/*
 * Routes the main window's browser controls to AdBrowser: connectBrowserEvents ties each indexed
 * control's signal to a handler that carries the control's index, and each handler passes it on to
 * m_browser. The lambdas read m_browser only when a signal fires, so it must be set before then.
 */
#include "mainwindow/Form1.h"

#include "browser/AdBrowser.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"

#include <QScrollBar>

void Form1::connectBrowserEvents()
{
    // Each lambda captures i by value, so every button keeps its own index after the loop ends.
    for (int i = 0; i < 4; ++i)
        connect(optParent[i], &OptionButton::selected, this, [this, i] { optParent_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(Option1[i], &OptionButton::selected, this, [this, i] { Option1_Click(i); });
    for (int i = 0; i < 20; ++i) {
        connect(cmdYear[i], &ThreeDButton::clicked, this, [this, i] { cmdYear_Click(i); });
        connect(cmdYear[i], &ThreeDButton::keyDown, this,
                [this, i](int keyCode, int shift) { cmdYear_KeyDown(i, keyCode, shift); });
    }
    // The backward arrow steps back, the forward arrow on.
    for (SpinButton* spin : {SpinButton1, SpinButton2}) {
        connect(spin, &SpinButton::spinDown, this, [this] { m_browser->ShowPreviousAd(); });
        connect(spin, &SpinButton::spinUp, this, [this] { m_browser->ShowNextAd(); });
    }
    connect(cmdZoom, &ThreeDButton::clicked, this, [this] { cmdZoom_Click(); });
    connect(cmdZoomOut, &ThreeDButton::clicked, this, [this] { cmdZoomOut_Click(); });
    connect(Image1, &ImageControl::doubleClicked, this, [this] { Image1_DblClick(); });
    connect(picDest, &PictureBox::doubleClicked, this, [this] { picDest_DblClick(); });
    // valueChanged also fires when the value is set from code, so any change rescrolls the zoomed
    // picture.
    connect(VScr, &QScrollBar::valueChanged, this, [this] { VScr_Change(); });
}

void Form1::optParent_Click(int Index)
{
    m_browser->ShowParentCompany(Index);
}

void Form1::Option1_Click(int Index)
{
    m_browser->SelectMake(Index);
}

void Form1::cmdYear_Click(int Index)
{
    m_browser->ShowYear(Index);
}

void Form1::cmdYear_KeyDown(int Index, int KeyCode, int Shift)
{
    // The shift state plays no part, since YearKeyDown takes only the index and the key code.
    Q_UNUSED(Shift);
    m_browser->YearKeyDown(Index, KeyCode);
}

void Form1::cmdZoom_Click()
{
    m_browser->ToggleZoom();
}

void Form1::Image1_DblClick()
{
    // This zooms only while cmdZoom is enabled, and ShowMake disables it while no ad is on show.
    if (cmdZoom->isEnabled())
        m_browser->ToggleZoom();
}

void Form1::cmdZoomOut_Click()
{
    m_browser->ZoomOutAndRefreshYears();
}

void Form1::picDest_DblClick()
{
    m_browser->ZoomOutAndRefreshYears();
}

void Form1::VScr_Change()
{
    m_browser->ScrollZoomedPicture();
}
