#include "mainwindow/Form1.h"

#include "browser/AdBrowser.h"
#include "documents/DocumentCommands.h"
#include "library/AdLibrary.h"
#include "mainwindow/WindowGeometry.h"
#include "output/AdOutput.h"
#include "platform/LastInput.h"
#include "programwide/Artwork.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"
#include "startup/MediaLocation.h"

#include <QCloseEvent>

Form1::Form1(ProgramState& state, Services& services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_services(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(programTitle());
    setWindowIcon(QIcon(QPixmap::fromImage(formIconPicture())));
    buildForm1Controls(*this, *this);
    m_lastInput = new LastInput(this);

    m_geometry = std::make_unique<WindowGeometry>(*this, *this, state, services);
    m_browser = std::make_unique<AdBrowser>(*this, state, services);
    m_library = std::make_unique<AdLibrary>(*this, *this, state, services, *m_lastInput);
    m_output = std::make_unique<AdOutput>(*this, *this, services);
    m_documents = std::make_unique<DocumentCommands>(
        *this, state, services, [this] { m_geometry->ShowTaskbarWindow(m_state.TaskbarWindow, 1); },
        [this] { return QSizeF(Width(), Height()); });

    connectBrowserEvents();
    connectShellEvents();
    connectOutputEvents();
    connectDocumentEvents();
    connectLibraryEvents();
}

Form1::~Form1() = default;

bool Form1::Form_Load()
{
    // 1-2. The media and the local library (prompts until found or cancelled).
    if (!LocateMedia(m_state, m_services))
        return false;
    // 3. Size and place the window.
    m_geometry->SizeAndPlaceWindow();
    // 4. Normal view.
    m_state.ZoomState = QStringLiteral("1");
    return true;
}

bool Form1::ShowFirstCompanyPicture()
{
    return m_browser->ShowFirstCompanyPicture();
}

double Form1::Left() const
{
    return m_geometry->Left();
}

double Form1::Top() const
{
    return m_geometry->Top();
}

double Form1::Width() const
{
    return m_geometry->Width();
}

double Form1::Height() const
{
    return m_geometry->Height();
}

int Form1::WindowState() const
{
    return m_geometry->WindowState();
}

txtForm* Form1::documentViewer() const
{
    return m_documents->documentViewer();
}

HelpWindow* Form1::helpWindow() const
{
    return m_documents->helpWindow();
}

frmAbout* Form1::aboutBox() const
{
    return m_documents->aboutBox();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Every request to close (title bar, system menu, the exit commands, the session's end)
    // passes here. 0: closed by the user through the window system, 1: closed by the program.
    int cancel = 0;
    Form_QueryUnload(cancel, event->spontaneous() ? 0 : 1);
    event->accept();
}
