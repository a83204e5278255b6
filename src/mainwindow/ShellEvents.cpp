/*
 * Connects the main window's menu commands, buttons and status clock to their handlers. The
 * full-screen and resolution commands go on to the window's WindowGeometry.
 */
#include "mainwindow/Form1.h"

#include "mainwindow/WindowGeometry.h"
#include "widgets/ThreeDButton.h"

#include <QAction>
#include <QTimer>

void Form1::connectShellEvents()
{
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(SSCommand1, &ThreeDButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &ThreeDButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(mnuHideStatus, &QAction::triggered, this, [this] { mnuHideStatus_Click(); });
    connect(mnuResolution, &QAction::triggered, this, [this] { mnuResolution_Click(); });

    // The status clock runs for the life of the window.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Started only after its timeout is connected, so every tick reaches Timer1_Timer.
    Timer1->start();
}

void Form1::mnuHideStatus_Click()
{
    // The hide-status command switches full-screen mode on or off rather than hiding a panel.
    m_geometry->ToggleFullScreen();
}

void Form1::mnuResolution_Click()
{
    m_geometry->ShowResolutionAdvice();
}
