#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

struct Form1Controls;
struct ProgramState;
struct Services;
class QEvent;
class QMainWindow;
class QTimer;

// The main window's place on the screen: its geometry in twips as the design reads and
// writes it, the size and place at load, the full-screen command and the taskbar that
// stands for it, the stored geometry at the end, and the screen-resolution check. It
// watches the window's resize, move and state events itself.
class WindowGeometry : public QObject
{
public:
    WindowGeometry(QMainWindow& window, Form1Controls& ui, ProgramState& state, Services& services);

    // The geometry steps of the load step: size (stored or computed) and stored position,
    // the position only where the whole window lies on a screen's usable area. On an
    // 800 x 600 screen under Wayland the window is maximised instead of sized to the screen.
    void SizeAndPlaceWindow();

    // The window's Left, Top, Width and Height: twips, screen coordinates, frame included,
    // converted with the screen's twips per pixel. A value the window cannot take (not a
    // finite number, or beyond what a window can measure) is refused: the setter returns
    // false and changes nothing. Where the program cannot place its windows (Wayland),
    // setLeft and setTop refuse every value.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    bool setLeft(double twips);
    bool setTop(double twips);
    bool setWidth(double twips);
    bool setHeight(double twips);
    // 0 normal, 1 minimised, 2 maximised (full screen counts as normal).
    int WindowState() const;
    // Left, Top, Width and Height into the settings, unless the window is minimised; Left
    // and Top only where the program knows its windows' positions (not under Wayland).
    void StoreGeometry();

    // What stands for the taskbar: the desktop has no taskbar window, so the handle is a
    // token that is non-zero once looked up, and hiding the taskbar puts the main window in
    // full screen; showing it takes the window out of full screen (a minimised or
    // maximised state stays). Command 0 hides, 1 shows; nothing happens for handle 0.
    static qintptr FindTaskbarWindow();
    void ShowTaskbarWindow(qintptr window, int command);
    // The full-screen command: "HideStatusBar" covers the screen, "ShowStatusBar" ends it.
    void ToggleFullScreen();
    // Any change of size while full-screen mode is on ends it.
    void Form_Resize();
    // True while the window is still reaching a geometry the program asked for itself;
    // resizes seen in that time are not the user's.
    bool ownGeometryChangePending() const { return m_ownChangePending; }

    bool IsScreenResolution(qint32 width, qint32 height);
    // The message on the screen's resolution: optimum, or how to change it.
    void ShowResolutionAdvice();

protected:
    // Resize, move and window-state events of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A geometry value as last set in twips, and the pixels it gave: reported back as set
    // while the window still has those pixels, so stored values do not drift by rounding.
    struct TwipsValue
    {
        double twips = 0;
        int pixels = 0;
        bool set = false;
    };
    double reported(const TwipsValue& value, int pixels, double twipsPerPixel) const;
    // The frame the window has, or will have once on show, with the sizes set last.
    QRect targetFrame() const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    void windowEvent(QEvent* event);
    void beginOwnGeometryChange();
    void endOwnGeometryChange();
    bool atOwnTargetGeometry(const QSize& clientSize) const;

    QMainWindow& m_window;
    Form1Controls& m_ui;
    ProgramState& m_state;
    Services& m_services;
    TwipsValue m_left, m_top, m_width, m_height;
    bool m_refitWhenFramed = false;   // size set before the frame was known
    QSize m_loadClientSize;           // the client size the load step gave
    int m_ownChangeDepth = 0;         // inside the program's own geometry calls
    bool m_ownChangePending = false;  // waiting for the platform to apply them
    QTimer* m_ownChangeTimer = nullptr;
};
