#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"

#include "browser/AdFiles.h"
#include "browser/ScrollRules.h"
#include "platform/FileLookup.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// The zoomed viewport ends this far above the status row.
constexpr int kStatusRowClearance = 36;

} // namespace

bool AdBrowser::stepperTest()
{
    // A plain existence test on the media; an unreadable media counts as a missing file.
    return m_services.files.first(m_state.MediaRoot, adFile(m_state.AdYear, m_state.MakeCode, 1)).found();
}

int AdBrowser::zoomedViewportHeight() const
{
    return m_ui.PnlCoStar->y() - kStatusRowClearance;
}

int AdBrowser::zoomedViewportWidth() const
{
    return m_ui.SSCommand1->x() + m_ui.SSCommand1->width() - m_ui.VScr->width();
}

void AdBrowser::updatePanCursor()
{
    const QSize picture = m_ui.picDest->heldPicture().size();
    if (picture.width() > zoomedViewportWidth() || picture.height() > zoomedViewportHeight())
        m_ui.picDest->setCursor(Qt::OpenHandCursor);
    else
        m_ui.picDest->unsetCursor();
}

void AdBrowser::ToggleZoom()
{
    if (m_state.ZoomState.trimmed().toDouble() == 1.0)
        zoomIn();
    else
        zoomOut();
    // The two views step to pictures of different kinds.
    readAhead();
}

void AdBrowser::zoomIn()
{
    for (ThreeDButton* year : m_ui.cmdYear)
        year->setEnabled(false);
    m_ui.Text1->setVisible(false);
    m_ui.SpinButton1->setVisible(false);
    m_ui.SSPanel1->setVisible(false);
    m_ui.picDest->raise();
    m_ui.VScr->setValue(0);
    m_ui.VScr->resize(m_ui.VScr->width(), zoomedViewportHeight());
    m_ui.VScr->setPageStep(zoomedViewportHeight());
    m_ui.VScr->raise();
    m_ui.panParent->setVisible(true);
    m_ui.Image1->setVisible(false);
    m_ui.cmdZoomOut->setVisible(true);
    if (stepperTest()) {
        m_ui.Text3->setText(m_ui.Text1->text());
        m_ui.SpinButton2->setVisible(true);
        m_ui.Text3->setVisible(true);
    }
    m_ui.SSCommand1->setVisible(true);
    m_ui.picDest->setGeometry(8, 0, zoomedViewportWidth(), zoomedViewportHeight());
    updatePanCursor();
    m_ui.picDest->setVisible(true);
    m_ui.VScr->setVisible(true);
    m_state.ZoomState = QStringLiteral("2");
    // The keys that scroll the picture go to the picture.
    m_ui.picDest->setFocus();
}

void AdBrowser::zoomOut()
{
    m_ui.Text3->setVisible(false);
    m_ui.SpinButton2->setVisible(false);
    m_ui.cmdZoomOut->setVisible(false);
    m_ui.SSCommand1->setVisible(false);
    m_ui.SpinButton1->raise();
    m_ui.Image1->setVisible(true);
    m_ui.picDest->setVisible(false);
    // The next zoom-in starts at the left edge, as it starts at the top.
    m_ui.picDest->setPanX(0);
    m_ui.VScr->setVisible(false);
    m_state.ZoomState = QStringLiteral("1");
    m_ui.panParent->setVisible(false);
    m_ui.SSPanel1->setVisible(true);
    if (stepperTest()) {
        m_ui.Text1->setText(m_ui.Text3->text());
        m_ui.SpinButton1->setVisible(true);
        m_ui.Text1->setVisible(true);
        m_ui.Text1->raise();
    } else {
        m_ui.Text1->setVisible(false);
        m_ui.SpinButton1->setVisible(false);
        m_ui.Text3->setVisible(false);
    }
}

void AdBrowser::ZoomOutAndRefreshYears()
{
    ToggleZoom();
    // Let the window repaint in the normal view before the media is probed.
    QCoreApplication::processEvents();
    for (OptionButton* make : m_ui.Option1) {
        if (make->isChecked()) {
            EnableAdYears();
            return;
        }
    }
}

void AdBrowser::ScrollZoomedPicture()
{
    m_ui.picDest->move(m_ui.picDest->x(), -m_ui.VScr->value());
    m_ui.picDest->resize(m_ui.picDest->width(), m_ui.VScr->value() + m_ui.VScr->height());
}

void AdBrowser::SetScrollRange()
{
    // Always for the zoomed viewport, so that the last rows of the picture can be reached
    // even when it was loaded before the first zoom-in gave the scroll bar that height.
    m_ui.VScr->setMaximum(scrollMaximum(m_ui.PicSrc->height(), zoomedViewportHeight()));
}
