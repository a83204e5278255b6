/*
 * Checks whether the screen is exactly a given size in pixels, at a fixed 15 twips per pixel, and
 * shows the message about the screen's resolution. WindowGeometry::IsScreenResolution passes the
 * screen's size in twips to the free isScreenResolution. ShowResolutionAdvice uses that check to
 * choose between the optimum message and the advice text. It keeps the chosen text in the shared
 * program state's MessageText, then shows it in a message box titled with the program title.
 */
#include "mainwindow/WindowGeometry.h"

#include "mainwindow/Form1Controls.h"

#include "mainwindow/ShellRules.h"
#include "platform/MessageBoxes.h"
#include "platform/ScreenInfo.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"

#include <limits>

bool isScreenResolution(double screenWidthTwips, double screenHeightTwips, qint32 width, qint32 height)
{
    // Multiplies in 64 bits so the factor of 15 cannot overflow, then refuses products outside
    // 32-bit range: a width of 200000000 gives 3000000000, above 2147483647, so no screen matches.
    auto product = [](qint32 pixels, qint64* out) {
        const qint64 p = qint64(pixels) * 15;
        if (p < std::numeric_limits<qint32>::min() || p > std::numeric_limits<qint32>::max())
            return false;
        *out = p;
        return true;
    };
    qint64 w = 0;
    // Both sides are compared as floats, so a width of 12000.0000001 twips still equals 800 x 15.
    // A width mismatch returns before the height is computed.
    if (!product(width, &w) || float(screenWidthTwips) != float(w))
        return false;
    qint64 h = 0;
    return product(height, &h) && float(screenHeightTwips) == float(h);
}

QString numberText(float value)
{
    // Gives " 800" for 800 and "-8" for -8, so the number keeps its leading blank only when
    // non-negative.
    return (value < 0 ? QString() : QStringLiteral(" ")) + singleText(value);
}

QString optimumResolutionMessage()
{
    return QStringLiteral("Your current screen resolution is set at 800x600.") + crlf() + crlf()
           + QStringLiteral("This is the optimum setting for Vantorra Ads of the 50's & 60'!s");
}

QString resolutionAdviceMessage(float widthPixels, float heightPixels)
{
    const QString nl = crlf();
    QString t;
    t += QStringLiteral("Your current screen resolution is set at ") + numberText(widthPixels) + QStringLiteral(" by")
         + numberText(heightPixels) + QStringLiteral(" pixles.") + nl + nl;
    t += QStringLiteral("The optimum setting for Vantorra Ads of the 50's & 60's is 800 by 600 pixels.") + nl + nl;
    t += QStringLiteral("Also, Vantorra Ads of the 50's & 60's requires that the Small Fonts display setting is selected.")
         + nl + nl;
    t += QStringLiteral("To change your resolution and font size settings perform the following steps:") + nl;
    t += QStringLiteral("    1)  Click the right mouse button while the cursor is on the Windows desktop.") + nl;
    t += QStringLiteral("    2)  Select the Properties option from the window that will be displayed.") + nl;
    t += QStringLiteral("    3)  Select the Settings tab.") + nl;
    t += QStringLiteral("    4)  Adjust the Screen area Slide control to 800x600.") + nl;
    t += QStringLiteral("    5)  You may also want to set the Colors to the highest level allowed by your") + nl;
    t += QStringLiteral("         graphics card.") + nl;
    t += QStringLiteral("    6)  To change the font size setting:") + nl;
    t += QStringLiteral("          Click the Advanced button on the bottom right of the above window.") + nl;
    t += QStringLiteral("          Select Small Fonts from the font size drop-down list box.") + nl + nl;
    t += QStringLiteral("You may now have to re-start your computer for the new settings to take affect.") + nl;
    return t;
}

bool WindowGeometry::IsScreenResolution(qint32 width, qint32 height)
{
    return isScreenResolution(m_services.screen.widthTwips(), m_services.screen.heightTwips(), width, height);
}

void WindowGeometry::ShowResolutionAdvice()
{
    // The same 800 x 600 test decides the window's size at load, so this message agrees with that
    // layout choice.
    if (IsScreenResolution(800, 600)) {
        // The text is kept in the shared state before the box shows it, so it stays readable after
        // the box closes.
        m_state.MessageText = optimumResolutionMessage();
        m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::NoIcon, programTitle());
        return;
    }
    // The size in pixels the layout counts with: a fixed 15 twips per pixel.
    const float width = float(m_services.screen.widthTwips()) / 15.0f;
    // These can be fractional: a screen 20000 twips wide gives 1333.3334, which singleText prints
    // with its decimals.
    const float height = float(m_services.screen.heightTwips()) / 15.0f;
    m_state.MessageText = resolutionAdviceMessage(width, height);
    m_services.boxes.show(m_state.MessageText, MsgBox::OkOnly, MsgBox::Exclamation, programTitle());
}
