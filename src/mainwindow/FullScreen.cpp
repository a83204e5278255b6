#include "mainwindow/WindowGeometry.h"

#include "mainwindow/Form1Controls.h"

#include "platform/ScreenInfo.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace {

// The command's caption is the mode: "HideStatusBar" off, "ShowStatusBar" on.
const QString kHide = QStringLiteral("HideStatusBar");
const QString kShow = QStringLiteral("ShowStatusBar");

// The handle that stands for the taskbar once it has been looked up.
constexpr qintptr kTaskbarToken = 1;

// How long the platform may take to apply a geometry the program asked for. X11 and
// Wayland deliver the resulting resize events after the handler has returned; if the
// window never reaches the geometry asked for (a window manager that refuses it), the
// user's resizes count again after this time.
constexpr int kOwnChangeMs = 1500;

constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowGeometry::WindowGeometry(QMainWindow& window, Form1Controls& ui, ProgramState& state, Services& services)
    : QObject(&window), m_window(window), m_ui(ui), m_state(state), m_services(services)
{
    m_window.installEventFilter(this);
}

qintptr WindowGeometry::FindTaskbarWindow()
{
    return kTaskbarToken;
}

void WindowGeometry::ShowTaskbarWindow(qintptr window, int command)
{
    if (window == 0)
        return;
    if (command == 0) {
        beginOwnGeometryChange();
        if (m_services.screen.canPlaceWindows()) {
            m_window.showFullScreen();
        } else {
            // Full screen over the maximised state, which comes back when the mode ends.
            m_window.setWindowState((m_window.windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
            m_window.show();
        }
        endOwnGeometryChange();
    } else if (m_window.windowState() & Qt::WindowFullScreen) {
        // A minimised or maximised window stays so. Where the maximised state stands for the
        // screen's size at 0, 0 (Wayland), the window returns to it (the platform may report
        // full screen alone while it is on).
        Qt::WindowStates states = m_window.windowState() & ~Qt::WindowFullScreen;
        if (!m_services.screen.canPlaceWindows())
            states |= Qt::WindowMaximized;
        beginOwnGeometryChange();
        m_window.setWindowState(states);
        endOwnGeometryChange();
    }
}

void WindowGeometry::ToggleFullScreen()
{
    // 1. Look the taskbar up again on every use.
    m_state.TaskbarWindow = FindTaskbarWindow();
    // 2. On: the taskbar comes back; the window keeps its size and position.
    if (m_ui.mnuHideStatus->text() != kHide) {
        ShowTaskbarWindow(m_state.TaskbarWindow, 1);
        m_ui.mnuHideStatus->setText(kHide);
        return;
    }
    // 3. Off: the window covers the screen. It is first made normal and given the screen's
    // size at 0, 0, the geometry it keeps when the mode ends; then hiding the taskbar puts it
    // in full screen (on this platform hiding comes after the sizing, since full screen
    // would not take the sizes).
    beginOwnGeometryChange();
    m_refitWhenFramed = false;
    if (m_services.screen.canPlaceWindows()) {
        m_window.setWindowState(m_window.windowState() & ~kSizeStates);
        setHeight(m_services.screen.heightTwips());
        setWidth(m_services.screen.widthTwips());
        setTop(0);
        setLeft(0);
    } else {
        // A window the program cannot place (Wayland): the maximised state stands for the
        // screen's size at 0, 0, and the window returns to it when the mode ends.
        m_window.setWindowState((m_window.windowState() & ~kSizeStates) | Qt::WindowMaximized);
    }
    ShowTaskbarWindow(m_state.TaskbarWindow, 0);
    endOwnGeometryChange();
    // Last, so that the resizes above find the mode still off.
    m_ui.mnuHideStatus->setText(kShow);
}

void WindowGeometry::Form_Resize()
{
    if (m_ui.mnuHideStatus->text() == kHide)
        return;
    // Any change of size while the mode is on ends it; the size itself is left alone.
    ShowTaskbarWindow(m_state.TaskbarWindow, 1);
    m_ui.mnuHideStatus->setText(kHide);
}

void WindowGeometry::beginOwnGeometryChange()
{
    ++m_ownChangeDepth;
    m_ownChangePending = true;
    if (!m_ownChangeTimer) {
        m_ownChangeTimer = new QTimer(this);
        m_ownChangeTimer->setSingleShot(true);
        connect(m_ownChangeTimer, &QTimer::timeout, this, [this] { m_ownChangePending = false; });
    }
    m_ownChangeTimer->start(kOwnChangeMs);
}

void WindowGeometry::endOwnGeometryChange()
{
    // A platform that applies geometry at once has already delivered its events; one that
    // applies it later (X11, Wayland) is waited for in shellWindowEvent().
    if (--m_ownChangeDepth == 0 && atOwnTargetGeometry(m_window.size())) {
        m_ownChangePending = false;
        m_ownChangeTimer->stop();
    }
}

bool WindowGeometry::atOwnTargetGeometry(const QSize& clientSize) const
{
    // Full screen: the m_ui.client area is the screen. Otherwise: the frame has the size the
    // program gave it last.
    if (m_window.windowState() & Qt::WindowFullScreen) {
        const QScreen* s = m_window.screen();
        return s && clientSize == s->geometry().size();
    }
    if (!m_width.set || !m_height.set)
        return false;
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    return clientSize + frame == QSize(m_width.pixels, m_height.pixels);
}

bool WindowGeometry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window)
        windowEvent(event);
    return false;
}

void WindowGeometry::windowEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Under Wayland a window the program does not move gets its frame (the decorations Qt
    // draws) without a move or resize event; the next repaint is the first time it is known.
    const bool refitEvent = type == QEvent::Resize || type == QEvent::Move || type == QEvent::UpdateRequest;
    if (!refitEvent && type != QEvent::WindowStateChange)
        return;

    // The size set at load was set before the frame existed: once the platform reports the
    // frame, it is set again so that Width and Height include it, unless the window has
    // been sized otherwise in the meantime.
    if (m_refitWhenFramed && refitEvent) {
        if (m_window.size() != m_loadClientSize || (m_window.windowState() & kSizeStates)) {
            m_refitWhenFramed = false;
        } else if (m_window.frameGeometry() != m_window.geometry() && m_ownChangeDepth == 0) {
            m_refitWhenFramed = false;
            ++m_ownChangeDepth;
            if (m_width.set)
                setWidth(m_width.twips);
            if (m_height.set)
                setHeight(m_height.twips);
            if (m_left.set)
                setLeft(m_left.twips);
            if (m_top.set)
                setTop(m_top.twips);
            --m_ownChangeDepth;
        }
    }
    if (type == QEvent::Move || type == QEvent::UpdateRequest)
        return;

    // Delivered while the program is changing the geometry itself.
    if (m_ownChangeDepth > 0)
        return;
    if (m_ui.mnuHideStatus->text() == kHide) {
        Form_Resize(); // the mode is off: nothing to end
        return;
    }

    if (type == QEvent::WindowStateChange) {
        // Full screen and nothing else is the state the mode puts the window in; anything
        // else (minimised, maximised, back to normal) comes from the user or the desktop.
        // Where the maximised state stands for the screen's size (Wayland), full screen
        // over it is the mode's state too.
        Qt::WindowStates modeStates = kSizeStates;
        if (!m_services.screen.canPlaceWindows())
            modeStates &= ~Qt::WindowMaximized;
        if ((m_window.windowState() & modeStates) == Qt::WindowFullScreen)
            return;
        Form_Resize();
        return;
    }

    // A resize. The window's size now tells whether it is the program's own change; the
    // size an event carries can be out of date (Qt may deliver a resize posted earlier).
    // While the platform is still on its way to the program's geometry, resizes are ignored.
    const bool own = atOwnTargetGeometry(m_window.size());
    if (m_ownChangePending) {
        if (own) {
            m_ownChangePending = false;
            m_ownChangeTimer->stop();
        }
        return;
    }
    if (!own)
        Form_Resize();
}
