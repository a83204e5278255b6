#include "mainwindow/WindowGeometry.h"

#include "mainwindow/Form1Controls.h"

#include "mainwindow/Form1Design.h"
#include "mainwindow/ShellRules.h"
#include "platform/MessageBoxes.h"
#include "platform/ScreenInfo.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/Units.h"
#include "programwide/SettingsNames.h"
#include "programwide/Texts.h"
#include "widgets/ImageControl.h"
#include "widgets/ThreeDPanel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <charconv>
#include <cmath>

namespace {

constexpr Qt::WindowStates kSizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// The largest coordinate or size, in pixels, a window can take (X11 measures in 16 bits).
constexpr double kMaxPixels = 32767;

int toPixels(double twips, double twipsPerPixel)
{
    return int(std::lround(twips / twipsPerPixel));
}

// Whether twips / twipsPerPixel is a coordinate (or, with minimum 1, a size) a window can take.
bool fitsPixels(double twips, double twipsPerPixel, double minimum)
{
    if (!std::isfinite(twips))
        return false;
    const double pixels = std::nearbyint(twips / twipsPerPixel);
    return pixels >= minimum && pixels <= kMaxPixels;
}

} // namespace

// ---- numbers ----------------------------------------------------------------

QString singleText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0"); // also for -0
    // Plain digits for every size a window or screen can have; exponent form only for
    // magnitudes where plain digits would run long.
    const float magnitude = std::fabs(value);
    const auto format = (magnitude >= 1e15f || magnitude < 1e-5f) ? std::chars_format::general
                                                                   : std::chars_format::fixed;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    if (result.ec != std::errc())
        return QString::number(double(value), 'g', 9);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::optional<float> parseSingle(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    float value = QLocale::c().toFloat(t, &ok);
    if (!ok)
        value = QLocale().toFloat(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ---- geometry rules ---------------------------------------------------------

int computedWidthTwips(int imageLeft, int imageWidth)
{
    return (imageLeft + imageWidth) * 15 + 400;
}

int computedHeightTwips(int statusTop, int statusHeight)
{
    return (statusTop + statusHeight) * 15 + 1300;
}

QPoint placeOnScreens(const QRect& frame, const QVector<QRect>& usableAreas, const QRect& fallbackArea)
{
    if (usableAreas.isEmpty())
        return frame.topLeft(); // nothing to judge against
    for (const QRect& area : usableAreas) {
        if (area.contains(frame))
            return frame.topLeft();
    }
    if (fallbackArea.isValid())
        return fallbackArea.topLeft();
    return usableAreas.first().topLeft();
}

// ---- the window's geometry in twips ---------------------------------------------

double WindowGeometry::twipsPerPixelX() const
{
    const double t = m_services.screen.twipsPerPixelX();
    return std::isfinite(t) && t > 0 ? t : 15.0;
}

double WindowGeometry::twipsPerPixelY() const
{
    const double t = m_services.screen.twipsPerPixelY();
    return std::isfinite(t) && t > 0 ? t : 15.0;
}

double WindowGeometry::reported(const TwipsValue& value, int pixels, double twipsPerPixel) const
{
    if (value.set && value.pixels == pixels)
        return value.twips;
    return pixels * twipsPerPixel;
}

double WindowGeometry::Left() const
{
    return reported(m_left, m_window.frameGeometry().x(), twipsPerPixelX());
}

double WindowGeometry::Top() const
{
    return reported(m_top, m_window.frameGeometry().y(), twipsPerPixelY());
}

double WindowGeometry::Width() const
{
    return reported(m_width, m_window.frameGeometry().width(), twipsPerPixelX());
}

double WindowGeometry::Height() const
{
    return reported(m_height, m_window.frameGeometry().height(), twipsPerPixelY());
}

bool WindowGeometry::setLeft(double twips)
{
    const double tpp = twipsPerPixelX();
    if (!m_services.screen.canPlaceWindows() || !fitsPixels(std::fabs(twips), tpp, 0))
        return false;
    const int px = toPixels(twips, tpp);
    m_window.move(px, m_window.pos().y()); // a window's position is that of its frame
    m_left = {twips, px, true};
    return true;
}

bool WindowGeometry::setTop(double twips)
{
    const double tpp = twipsPerPixelY();
    if (!m_services.screen.canPlaceWindows() || !fitsPixels(std::fabs(twips), tpp, 0))
        return false;
    const int px = toPixels(twips, tpp);
    m_window.move(m_window.pos().x(), px);
    m_top = {twips, px, true};
    return true;
}

bool WindowGeometry::setWidth(double twips)
{
    const double tpp = twipsPerPixelX();
    if (!fitsPixels(twips, tpp, 1))
        return false;
    const int px = toPixels(twips, tpp);
    const int frame = m_window.frameGeometry().width() - m_window.width();
    m_window.resize(qMax(1, px - frame), m_window.height());
    m_width = {twips, px, true};
    return true;
}

bool WindowGeometry::setHeight(double twips)
{
    const double tpp = twipsPerPixelY();
    if (!fitsPixels(twips, tpp, 1))
        return false;
    const int px = toPixels(twips, tpp);
    const int frame = m_window.frameGeometry().height() - m_window.height();
    m_window.resize(m_window.width(), qMax(1, px - frame));
    m_height = {twips, px, true};
    return true;
}

void WindowGeometry::StoreGeometry()
{
    if (WindowState() == 1)
        return;
    const QString app = applicationTitle();
    const QString section = SettingsNames::section();
    // Where the window system does not tell the program its windows' positions (Wayland),
    // the stored position stays that of the last run that knew it.
    if (m_services.screen.canPlaceWindows()) {
        m_services.settings.saveSetting(app, section, SettingsNames::mainLeft(), singleText(float(Left())));
        m_services.settings.saveSetting(app, section, SettingsNames::mainTop(), singleText(float(Top())));
    }
    m_services.settings.saveSetting(app, section, SettingsNames::mainWidth(), singleText(float(Width())));
    m_services.settings.saveSetting(app, section, SettingsNames::mainHeight(), singleText(float(Height())));
}

int WindowGeometry::WindowState() const
{
    if (m_window.isMinimized())
        return 1;
    if (m_window.isMaximized())
        return 2;
    return 0;
}

// ---- load ---------------------------------------------------------------------

QRect WindowGeometry::targetFrame() const
{
    // Before the window is on show it has no frame yet; the sizes set in twips are already
    // those of the frame.
    const QRect frame = m_window.frameGeometry();
    return QRect(frame.topLeft(), QSize(m_width.set ? m_width.pixels : frame.width(),
                                        m_height.set ? m_height.pixels : frame.height()));
}

void WindowGeometry::SizeAndPlaceWindow()
{
    // The design size (the m_ui.client area below the menu bar): what the window keeps when a
    // stored size is not a number.
    m_window.resize(twipsToPixels(kForm1ClientWidth), twipsToPixels(kForm1ClientHeight) + m_window.menuBar()->sizeHint().height());

    auto setting = [this](const QString& key, const QString& defaultValue) {
        return parseSingle(m_services.settings.getSetting(applicationTitle(), SettingsNames::section(), key, defaultValue));
    };

    // Each step that fails (a setting that is not a number, a value no window can take) is
    // skipped, and the next one runs.
    const bool placeable = m_services.screen.canPlaceWindows();
    if (IsScreenResolution(800, 600)) {
        if (const auto w = setting(SettingsNames::mainWidth(), singleText(float(m_services.screen.widthTwips()))))
            setWidth(*w);
        if (const auto h = setting(SettingsNames::mainHeight(), singleText(float(m_services.screen.heightTwips()))))
            setHeight(*h);
        if (placeable) {
            // The whole window, frame included, fits the part of the screen windows may use
            // (a desktop panel takes the rest).
            const QSize usable = m_services.screen.availableGeometry().size();
            const QSize frame = targetFrame().size();
            if (usable.isValid() && frame.width() > usable.width())
                setWidth(usable.width() * twipsPerPixelX());
            if (usable.isValid() && frame.height() > usable.height())
                setHeight(usable.height() * twipsPerPixelY());
        } else {
            // A window the program cannot place (Wayland) would keep its title bar or its
            // status row off the screen at the screen's size; the window system's maximised
            // state is the screen's usable area with the whole frame on it.
            m_window.setWindowState((m_window.windowState() & ~kSizeStates) | Qt::WindowMaximized);
        }
    } else {
        // The full-screen command is offered only on the screen the layout was made for.
        m_ui.mnuHideStatus->setVisible(false);
        setWidth(computedWidthTwips(m_ui.Image1->x(), m_ui.Image1->width()));
        setHeight(computedHeightTwips(m_ui.StatusTime->y(), m_ui.StatusTime->height()));
    }
    if (placeable) {
        if (const auto l = setting(SettingsNames::mainLeft(), QStringLiteral("0")))
            setLeft(*l);
        if (const auto t = setting(SettingsNames::mainTop(), QStringLiteral("0")))
            setTop(*t);

        // A stored position is used only where the whole window, frame included, lies on a
        // screen's usable area; otherwise the window goes where a first start puts it.
        const QRect frame = targetFrame();
        const QPoint place = placeOnScreens(frame, m_services.screen.availableGeometries(), m_services.screen.availableGeometry());
        if (place != frame.topLeft()) {
            setLeft(place.x() * twipsPerPixelX());
            setTop(place.y() * twipsPerPixelY());
        }
    }

    // The frame is known only once the window is on screen; the size is then set again so
    // that it includes the frame.
    m_refitWhenFramed = true;
    m_loadClientSize = m_window.size();
}
