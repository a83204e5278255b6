// The help window, the maker's web site and on-line registration, and the About box.
#include "documents/DocumentCommands.h"

#include "documents/HelpWindow.h"
#include "documents/Maker.h"
#include "documents/frmAbout.h"
#include "platform/Services.h"
#include "platform/Desktop.h"
#include "programwide/ProgramState.h"

void DocumentCommands::ShowHelpContents()
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(m_services.help, m_services.desktop, &m_window);
    m_helpWindow->showContents();
}

void DocumentCommands::ShowAbout()
{
    if (!m_frmAbout) {
        AboutOwner owner{&m_window, m_windowSizeTwips, [this](const QString& address) { OpenWebLink(address); }};
        m_frmAbout = new frmAbout(m_state, m_services, std::move(owner));
    }
    m_frmAbout->show();
    m_frmAbout->raise();
    m_frmAbout->activateWindow();
}

void DocumentCommands::OpenWebLink(const QString& address)
{
    // 1. The taskbar comes back when full-screen mode hid it (nothing happens otherwise).
    m_showTaskbar();
    // 2. The desktop opens the address in the web browser; whether it could is not looked at.
    m_services.desktop.open(QStringLiteral("http://") + address);
}

HelpWindow* DocumentCommands::helpWindow() const
{
    return m_helpWindow;
}

frmAbout* DocumentCommands::aboutBox() const
{
    return m_frmAbout;
}
