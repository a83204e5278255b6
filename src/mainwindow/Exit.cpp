#include "mainwindow/Form1.h"

#include "mainwindow/WindowGeometry.h"
#include "platform/ProgramEnd.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"

void Form1::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Every close is accepted, whatever its reason.
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
    // 1. The taskbar comes back (no effect while it was never looked up).
    m_geometry->ShowTaskbarWindow(m_state.TaskbarWindow, 1);
    // 2. A minimised window has no place worth keeping; a maximised one keeps its maximised one.
    m_geometry->StoreGeometry();
    // 3. The end; the application releases the window once the event loop has gone.
    m_services.end.endOrderly();
}

// The three exit commands close the window, which runs the close handler.
void Form1::mnuExit_Click()
{
    close();
}

void Form1::SSCommand1_Click()
{
    close();
}

void Form1::SSCommand2_Click()
{
    close();
}
