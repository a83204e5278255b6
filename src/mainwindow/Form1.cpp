/*
 * Builds the main window in four steps run by the constructor: createControls makes each control
 * with its object name and fixed behaviour, createMenus builds the menu bar and the picture's
 * pop-up menu, applyDesign places and styles them from the design table, and connectEvents wires
 * each area's handlers. Each step works on the controls made before it, so the order cannot
 * change. closeEvent routes every close through Form_QueryUnload, and SetScrollRange sizes the
 * vertical scroll bar for the zoomed view.
 */
#include "mainwindow/Form1.h"

#include "browser/ScrollRules.h"
#include "mainwindow/Form1Design.h"
#include "platform/ProgramEnd.h"
#include "platform/Services.h"
#include "platform/Units.h"
#include "programwide/Artwork.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

namespace {

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression.
template <typename T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A read-only text box that never takes the focus and starts hidden; Text1 and Text3 are made this
// way.
QLineEdit* counterBox(QWidget* parent, const QString& name)
{
    auto* t = named(new QLineEdit(parent), name);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    t->hide();
    return t;
}

ThreeDPanel* panel(QWidget* parent, const QString& name)
{
    return named(new ThreeDPanel(parent), name);
}

// A label on the progress panel with a translucent background, so the panel's own painting shows
// around its text.
QLabel* copyLabel(QWidget* parent, const QString& name)
{
    auto* l = named(new QLabel(parent), name);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

Form1::Form1(ProgramState& state, Services& services, QWidget* parent)
    : QMainWindow(parent), m_g(state), m_s(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(programTitle());
    // The window's own icon, built from the form picture, takes precedence over the
    // application-wide icon for this window.
    setWindowIcon(QIcon(QPixmap::fromImage(formIconPicture())));
    createControls();
    createMenus();
    applyDesign();
    setUpAccessibility();
    connectEvents();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    // The controls with their kind, name and behaviour; places, captions, fonts and colours
    // come from the design table (applyDesign).
    client = named(new QWidget(this), QStringLiteral("client"));
    // The client area paints itself in the window's Window colour, used for both the Window and
    // Base roles; child controls inherit this palette, so text boxes get the same background.
    QPalette menuColour = client->palette();
    const QColor systemMenu = palette().color(QPalette::Window); // the system's menu colour
    menuColour.setColor(QPalette::Window, systemMenu);
    menuColour.setColor(QPalette::Base, systemMenu);
    client->setPalette(menuColour);
    client->setAutoFillBackground(true);
    // The main window takes ownership of the client area, and with it of every control parented to
    // it.
    setCentralWidget(client);

    Text1 = counterBox(client, QStringLiteral("Text1"));
    SpinButton1 = named(new SpinButton(client), QStringLiteral("SpinButton1"));
    SpinButton1->hide();
    Text3 = counterBox(client, QStringLiteral("Text3"));
    cmdZoomOut = named(new ThreeDButton(client), QStringLiteral("cmdZoomOut"));
    cmdZoomOut->hide();

    SSPanel2 = panel(client, QStringLiteral("SSPanel2"));
    // Twenty year buttons, named cmdYear_0 to cmdYear_19, sit inside SSPanel2; indexes 0 to 19 of
    // cmdYear are filled.
    for (int i = 0; i < 20; ++i)
        cmdYear[i] = named(new ThreeDButton(SSPanel2), QStringLiteral("cmdYear_%1").arg(i));
    cmdZoom = named(new ThreeDButton(SSPanel2), QStringLiteral("cmdZoom"));
    SSCommand2 = named(new ThreeDButton(SSPanel2), QStringLiteral("SSCommand2"));

    // Starts hidden; AdLibrary shows, centres and hides it, and during a copy updates its children
    // Text2, ProgressGuage and ProgressGuage2.
    pnlProgress = panel(client, QStringLiteral("pnlProgress"));
    pnlProgress->hide();
    // Read-only, so the source path the copy writes into it cannot be edited.
    Text2 = named(new QLineEdit(pnlProgress), QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    ProgressGuage2 = panel(pnlProgress, QStringLiteral("ProgressGuage2"));
    ProgressGuage = panel(pnlProgress, QStringLiteral("ProgressGuage"));
    cmdCopy = named(new ThreeDButton(pnlProgress), QStringLiteral("cmdCopy"));
    cmdCancel = named(new ThreeDButton(pnlProgress), QStringLiteral("cmdCancel"));
    Label2 = copyLabel(pnlProgress, QStringLiteral("Label2"));
    Label1 = copyLabel(pnlProgress, QStringLiteral("Label1"));
    Image2 = named(new ImageControl(pnlProgress), QStringLiteral("Image2"));
    Image2->setPicture(copyPanelPicture());

    SSPanel1 = panel(client, QStringLiteral("SSPanel1"));
    Frame1 = named(new QGroupBox(SSPanel1), QStringLiteral("Frame1"));
    Frame2 = named(new QGroupBox(SSPanel1), QStringLiteral("Frame2"));
    Frame2->hide(); // never shown: the program chooses the parent company itself
    // Six option buttons in Frame1, all hidden at creation.
    for (int i = 0; i < 6; ++i) {
        Option1[i] = named(new OptionButton(Frame1), QStringLiteral("Option1_%1").arg(i));
        Option1[i]->hide();
    }
    // Four parent-company option buttons, inside Frame2, which stays hidden.
    for (int i = 0; i < 4; ++i)
        optParent[i] = named(new OptionButton(Frame2), QStringLiteral("optParent_%1").arg(i));

    PicSrc = named(new PictureBox(client), QStringLiteral("PicSrc"));
    PicSrc->setAutoSize(true);
    PicSrc->hide(); // never shown: holds the full-size picture on show

    VScr = named(new QScrollBar(Qt::Vertical, client), QStringLiteral("VScr"));
    // Until SetScrollRange sets the maximum for the loaded picture, the range is 0 to 100, and one
    // arrow click moves 10.
    VScr->setRange(0, 100);
    VScr->setSingleStep(10);
    VScr->setTracking(false); // the picture follows when the thumb is released
    VScr->hide();

    picDest = named(new PictureBox(client), QStringLiteral("picDest"));
    picDest->hide();

    // Owned by the window and not started here; its 100 ms interval applies once a handler starts
    // it.
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    PnlCoStar = panel(client, QStringLiteral("PnlCoStar"));
    StatusDay = panel(client, QStringLiteral("StatusDay"));
    StatusDate = panel(client, QStringLiteral("StatusDate"));
    StatusTime = panel(client, QStringLiteral("StatusTime"));
    panParent = panel(client, QStringLiteral("panParent"));
    panParent->hide();

    SSCommand1 = named(new ThreeDButton(client), QStringLiteral("SSCommand1"));
    SSCommand1->hide();
    SpinButton2 = named(new SpinButton(client), QStringLiteral("SpinButton2"));
    SpinButton2->hide();

    // Made last and lowered again after the design is applied, so it lies beneath every other
    // control.
    Image1 = named(new ImageControl(client), QStringLiteral("Image1"));
    Image1->setPicture(image1DesignPicture());
}

void Form1::createMenus()
{
    // Adds a menu item with the given caption and object name, and returns its QAction so it can
    // be stored in a member.
    auto action = [this](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    // Separators get object names too, though nothing stores them.
    auto separator = [](QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); };

    // An ampersand in a caption marks the keyboard mnemonic: Alt+F opens this menu.
    mnuFile = named(menuBar()->addMenu(QStringLiteral("&File")), QStringLiteral("mnuFile"));
    mnuCopy = action(mnuFile, QStringLiteral("mnuCopy"), QStringLiteral("&Copy CD-ROM Ads from CD"));
    mnuRemove = action(mnuFile, QStringLiteral("mnuRemove"), QStringLiteral("Remove Ads from Hard Drive"));
    separator(mnuFile, QStringLiteral("mnuDash1"));
    mnuClip = action(mnuFile, QStringLiteral("mnuClip"), QStringLiteral("Copy Ad to Clipboard"));
    separator(mnuFile, QStringLiteral("mnuDash3"));
    mnuResolution = action(mnuFile, QStringLiteral("mnuResolution"), QStringLiteral("Check Screen Resolution Setting"));
    separator(mnuFile, QStringLiteral("mnudash5"));
    mnuPrint = action(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("Print Ad"));
    mnuSetup = action(mnuFile, QStringLiteral("mnuSetup"), QStringLiteral("Print Setup"));
    separator(mnuFile, QStringLiteral("mnuDash2"));
    mnuExit = action(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));

    // A command of its own in the menu bar, without a submenu.
    mnuHideStatus = menuBar()->addAction(QStringLiteral("HideStatusBar"));
    mnuHideStatus->setObjectName(QStringLiteral("mnuHideStatus"));

    mnuHelp = named(menuBar()->addMenu(QStringLiteral("&Help")), QStringLiteral("mnuHelp"));
    mnuContents = action(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("&Contents"));
    separator(mnuHelp, QStringLiteral("mnuLine4"));
    mnuTellwindSoftware = action(mnuHelp, QStringLiteral("mnuTellwindSoftware"),
                                 QStringLiteral("Visit the Tellwind Software Website"));
    mnuRegisterOL = action(mnuHelp, QStringLiteral("mnuRegisterOL"), QStringLiteral("Register ON-Line"));
    // One trailing blank, as designed.
    mnuRegister = action(mnuHelp, QStringLiteral("mnuRegister"), QStringLiteral("Print &Registration Form "));
    separator(mnuHelp, QStringLiteral("mnuLine3"));
    mnuNotice = action(mnuHelp, QStringLiteral("mnuNotice"), QStringLiteral("&Notice"));
    separator(mnuHelp, QStringLiteral("mnuLine2"));
    mnuAbout = action(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About"));

    // Never in the menu bar: the picture's pop-up menu.
    mnuCopyPrint = named(new QMenu(QStringLiteral("Advertisements"), this), QStringLiteral("mnuCopyPrint"));
    mnuPrintCopy[1] = action(mnuCopyPrint, QStringLiteral("mnuPrintCopy_1"), QStringLiteral("Print this Ad?"));
    mnuPrintCopy[2] = action(mnuCopyPrint, QStringLiteral("mnuPrintCopy_2"),
                             QStringLiteral("Copy this Ad to the Windows Clipboard?"));
}

void Form1::applyDesign()
{
    // The image control lies beneath all the others, whatever the table's order.
    ::applyDesign(this, form1Design());
    Image1->lower();
}

void Form1::connectEvents()
{
    // Each area connects its own handlers; the controls and menus they use already exist when this
    // runs.
    connectBrowserEvents();
    connectShellEvents();
    connectOutputEvents();
    connectDocumentEvents();
    connectLibraryEvents();
}

void Form1::SetScrollRange()
{
    // Always for the zoomed viewport, so that the last rows of the picture can be reached
    // even when it was loaded before the first zoom-in gave the scroll bar that height.
    VScr->setMaximum(scrollMaximum(PicSrc->height(), zoomedViewportHeight()));
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Every request to close (title bar, system menu, the exit commands, the session's end)
    // passes here. 0: closed by the user through the window system, 1: closed by the program.
    int cancel = 0;
    Form_QueryUnload(cancel, event->spontaneous() ? 0 : 1);
    // Accepted every time: the Cancel value passed to Form_QueryUnload is never read back.
    event->accept();
}
