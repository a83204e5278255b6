#include "browser/AdBrowser.h"

#include "browser/ZoomScrolling.h"
#include "mainwindow/Form1Controls.h"
#include "widgets/PictureBox.h"

#include <QScrollBar>
#include <QWidget>

AdBrowser::AdBrowser(Form1Controls& ui, ProgramState& state, Services& services)
    : m_ui(ui), m_state(state), m_services(services)
{
    // The zoomed picture scrolls as in image viewers: wheel, keys and dragging.
    m_ui.VScr->setPageStep(zoomedViewportHeight());
    auto* scrolling = new ZoomScrolling(m_ui.VScr, m_ui.picDest, m_ui.client);
    m_ui.picDest->setFocusPolicy(Qt::StrongFocus);
    m_ui.picDest->installEventFilter(scrolling);
    m_ui.VScr->installEventFilter(scrolling);
}
