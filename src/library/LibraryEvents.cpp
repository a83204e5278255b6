/*
 * Ties the library's two menu commands and the copy panel's two buttons to the main window's
 * handlers, each of which hands its work to the AdLibrary object in m_library.
 */
#include "mainwindow/Form1.h"

#include "library/AdLibrary.h"
#include "widgets/ThreeDButton.h"

#include <QAction>

void Form1::connectLibraryEvents()
{
    // Connected with this as context, so each link goes away when the window is destroyed.
    connect(mnuCopy, &QAction::triggered, this, [this] { mnuCopy_Click(); });
    connect(mnuRemove, &QAction::triggered, this, [this] { mnuRemove_Click(); });
    connect(cmdCopy, &ThreeDButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdCancel, &ThreeDButton::clicked, this, [this] { cmdCancel_Click(); });
}

void Form1::mnuCopy_Click()
{
    m_library->ShowCopyPanel();
}

void Form1::cmdCopy_Click()
{
    m_library->CopyAds();
}

void Form1::cmdCancel_Click()
{
    m_library->CloseCopyPanel();
}

void Form1::mnuRemove_Click()
{
    // The orderly close after a removal: the close handler stores the geometry and ends.
    if (m_library->RemoveAds())
        close();
}
