#pragma once

#include "mainwindow/Form1Controls.h"

#include <QMainWindow>

#include <memory>

class AdBrowser;
class AdLibrary;
class AdOutput;
class DocumentCommands;
class HelpWindow;
class LastInput;
class WindowGeometry;
class frmAbout;
class txtForm;
struct ProgramState;
struct Services;

// The main window. Its controls (Form1Controls) carry the design's names; its event
// handlers, each defined in its subsystem's events file, call the procedures of the
// subsystem's class: the ad browser, the library copy, the ad output, the document
// commands and the window's geometry.
class Form1 : public QMainWindow, public Form1Controls
{
    Q_OBJECT

public:
    Form1(ProgramState& state, Services& services, QWidget* parent = nullptr);
    ~Form1() override;

    // The procedures the tests and the benchmarks call directly.
    AdBrowser& browser() { return *m_browser; }
    WindowGeometry& windowGeometry() { return *m_geometry; }

    // The window's Left, Top, Width and Height in twips, frame included (WindowGeometry).
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // 0 normal, 1 minimised, 2 maximised (full screen counts as normal).
    int WindowState() const;
    // The document viewer while it is loaded, the help window and the About box while
    // they are open; null otherwise.
    txtForm* documentViewer() const;
    HelpWindow* helpWindow() const;
    frmAbout* aboutBox() const;

    // ---- start-up (mainwindow/Form1.cpp) ----
    // Locates the media, sizes and places the window, sets ZoomState. False when the program is ending.
    bool Form_Load();
    // The first company picture into both picture boxes (the hand-over's last steps).
    bool ShowFirstCompanyPicture();

    // ---- browser events (browser/BrowserEvents.cpp) ----
    void optParent_Click(int Index);
    void Option1_Click(int Index);
    void cmdYear_Click(int Index);
    void cmdYear_KeyDown(int Index, int KeyCode, int Shift);
    void cmdZoom_Click();
    void cmdZoomOut_Click();
    void Image1_DblClick();
    void picDest_DblClick();
    void VScr_Change();

    // ---- the window's own events (mainwindow/ShellEvents.cpp) ----
    // The close handler: shows the taskbar, stores the geometry unless minimised, ends.
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void mnuExit_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void Timer1_Timer();
    void mnuHideStatus_Click();
    void mnuResolution_Click();

    // ---- output events (output/OutputEvents.cpp) ----
    // A right-button release on either view opens the pop-up mnuCopyPrint, once a picture is loaded.
    void Image1_MouseUp(int Button, int Shift, double X, double Y);
    void picDest_MouseUp(int Button, int Shift, double X, double Y);
    // 1 prints the picture on show, 2 copies it to the clipboard.
    void mnuPrintCopy_Click(int Index);
    void mnuPrint_Click();
    void mnuClip_Click();
    void mnuSetup_Click();

    // ---- document events (documents/DocumentEvents.cpp) ----
    void mnuNotice_Click();
    void mnuRegister_Click();
    void mnuContents_Click();
    void mnuTellwindSoftware_Click();
    void mnuRegisterOL_Click();
    void mnuAbout_Click();

    // ---- library events (library/LibraryEvents.cpp) ----
    void mnuCopy_Click();
    void cmdCopy_Click();
    void cmdCancel_Click();
    void mnuRemove_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectBrowserEvents();
    void connectShellEvents();
    void connectOutputEvents();
    void connectDocumentEvents();
    void connectLibraryEvents();

    ProgramState& m_state;
    Services& m_services;
    LastInput* m_lastInput = nullptr;  // keyboard or mouse, the user's last input
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<AdBrowser> m_browser;
    std::unique_ptr<AdLibrary> m_library;
    std::unique_ptr<AdOutput> m_output;
    std::unique_ptr<DocumentCommands> m_documents;
};
