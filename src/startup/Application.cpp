/*
 * Holds one run: the real services, then a splash window whose factory makes the main window into
 * m_form1.
 */
#include "startup/Application.h"

#include "startup/HandOver.h"
#include "platform/qt/QtServices.h"
#include "startup/Form2.h"

Application::Application(const QString& programFolder, const QStringList& mediaRoots)
    : m_services(std::make_unique<QtServices>(programFolder, mediaRoots))
{
}

Application::~Application()
{
    m_form1.reset();
    // The QPointer is null once the splash has deleted itself, and deleting null does nothing.
    delete m_splash;
}

void Application::start()
{
    m_splash = new Form2(m_state, m_services->services(), [this] {
        return MakeForm1(m_state, m_services->services(), m_form1);
    });
    m_splash->Form_Load();
}
