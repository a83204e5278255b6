/*
 * Builds every widget and menu of the main window into a Form1Controls struct, in a fixed order.
 * createControls gives each control its object name, its parent and whether it starts hidden.
 * createMenus fills the menu bar and the pop-up menu. applyDesign then supplies places, captions,
 * fonts and colours from the design table. setUpAccessibility runs last because it reads captions
 * the table has set; the finished struct only holds pointers, and Qt's parent ownership keeps the
 * widgets alive with the window.
 */
#include "mainwindow/Form1Controls.h"

#include "mainwindow/Form1Design.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"
#include "programwide/Artwork.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

namespace {

// Sets the object name and hands back the same pointer, so one expression can create, name and
// store a widget; it is a template so it serves QMenu as well as widgets.
template <typename T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The counters only display text: read-only and with no focus, so the keyboard reaches the stepper
// beside them instead. They start hidden, and code outside this file shows them.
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

// A translucent background lets the panel's own drawing show through behind the label text.
QLabel* copyLabel(QWidget* parent, const QString& name)
{
    auto* l = named(new QLabel(parent), name);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// The controls with their kind, name and behaviour; places, captions, fonts and colours
// come from the design table.
void createControls(Form1Controls& ui, QMainWindow& window)
{
    // The client area is filled with the window palette's Window colour, used as both Window and
    // Base, so that controls drawing on either role match the background.
    ui.client = named(new QWidget(&window), QStringLiteral("client"));
    QPalette menuColour = ui.client->palette();
    const QColor systemMenu = window.palette().color(QPalette::Window); // the system's menu colour
    menuColour.setColor(QPalette::Window, systemMenu);
    menuColour.setColor(QPalette::Base, systemMenu);
    ui.client->setPalette(menuColour);
    ui.client->setAutoFillBackground(true);
    window.setCentralWidget(ui.client);

    ui.Text1 = counterBox(ui.client, QStringLiteral("Text1"));
    ui.SpinButton1 = named(new SpinButton(ui.client), QStringLiteral("SpinButton1"));
    ui.SpinButton1->hide();
    ui.Text3 = counterBox(ui.client, QStringLiteral("Text3"));
    ui.cmdZoomOut = named(new ThreeDButton(ui.client), QStringLiteral("cmdZoomOut"));
    ui.cmdZoomOut->hide();

    ui.SSPanel2 = panel(ui.client, QStringLiteral("SSPanel2"));
    // Twenty year buttons, cmdYear_0 to cmdYear_19, all parented to SSPanel2 so they are laid out
    // and hidden with it; per the struct, index 5 is model year 1955.
    for (int i = 0; i < 20; ++i)
        ui.cmdYear[i] = named(new ThreeDButton(ui.SSPanel2), QStringLiteral("cmdYear_%1").arg(i));
    ui.cmdZoom = named(new ThreeDButton(ui.SSPanel2), QStringLiteral("cmdZoom"));
    ui.SSCommand2 = named(new ThreeDButton(ui.SSPanel2), QStringLiteral("SSCommand2"));

    ui.pnlProgress = panel(ui.client, QStringLiteral("pnlProgress"));
    ui.pnlProgress->hide();
    ui.Text2 = named(new QLineEdit(ui.pnlProgress), QStringLiteral("Text2"));
    ui.Text2->setReadOnly(true);
    ui.ProgressGuage2 = panel(ui.pnlProgress, QStringLiteral("ProgressGuage2"));
    ui.ProgressGuage = panel(ui.pnlProgress, QStringLiteral("ProgressGuage"));
    ui.cmdCopy = named(new ThreeDButton(ui.pnlProgress), QStringLiteral("cmdCopy"));
    ui.cmdCancel = named(new ThreeDButton(ui.pnlProgress), QStringLiteral("cmdCancel"));
    ui.Label2 = copyLabel(ui.pnlProgress, QStringLiteral("Label2"));
    ui.Label1 = copyLabel(ui.pnlProgress, QStringLiteral("Label1"));
    ui.Image2 = named(new ImageControl(ui.pnlProgress), QStringLiteral("Image2"));
    ui.Image2->setPicture(copyPanelPicture());

    ui.SSPanel1 = panel(ui.client, QStringLiteral("SSPanel1"));
    ui.Frame1 = named(new QGroupBox(ui.SSPanel1), QStringLiteral("Frame1"));
    ui.Frame2 = named(new QGroupBox(ui.SSPanel1), QStringLiteral("Frame2"));
    ui.Frame2->hide(); // never shown: the program chooses the parent company itself
    // All six make buttons start hidden; they are created here but shown elsewhere, only as many
    // as the chosen parent company has makes.
    for (int i = 0; i < 6; ++i) {
        ui.Option1[i] = named(new OptionButton(ui.Frame1), QStringLiteral("Option1_%1").arg(i));
        ui.Option1[i]->hide();
    }
    // These are not hidden one by one, because their frame, Frame2, is hidden as a whole.
    for (int i = 0; i < 4; ++i)
        ui.optParent[i] = named(new OptionButton(ui.Frame2), QStringLiteral("optParent_%1").arg(i));

    ui.PicSrc = named(new PictureBox(ui.client), QStringLiteral("PicSrc"));
    ui.PicSrc->setAutoSize(true);
    ui.PicSrc->hide(); // never shown: holds the full-size picture on show

    ui.VScr = named(new QScrollBar(Qt::Vertical, ui.client), QStringLiteral("VScr"));
    // With range 0 to 100 and a step of 10, ten arrow clicks carry the bar from top to bottom.
    ui.VScr->setRange(0, 100);
    ui.VScr->setSingleStep(10);
    ui.VScr->setTracking(false); // the picture follows when the thumb is released
    ui.VScr->hide();

    ui.picDest = named(new PictureBox(ui.client), QStringLiteral("picDest"));
    ui.picDest->hide();

    // Parented to the window rather than the client area; only the interval is set here, and the
    // timer is not started.
    ui.Timer1 = named(new QTimer(&window), QStringLiteral("Timer1"));
    ui.Timer1->setInterval(100);

    ui.PnlCoStar = panel(ui.client, QStringLiteral("PnlCoStar"));
    ui.StatusDay = panel(ui.client, QStringLiteral("StatusDay"));
    ui.StatusDate = panel(ui.client, QStringLiteral("StatusDate"));
    ui.StatusTime = panel(ui.client, QStringLiteral("StatusTime"));
    ui.panParent = panel(ui.client, QStringLiteral("panParent"));
    ui.panParent->hide();

    ui.SSCommand1 = named(new ThreeDButton(ui.client), QStringLiteral("SSCommand1"));
    ui.SSCommand1->hide();
    ui.SpinButton2 = named(new SpinButton(ui.client), QStringLiteral("SpinButton2"));
    ui.SpinButton2->hide();

    ui.Image1 = named(new ImageControl(ui.client), QStringLiteral("Image1"));
    ui.Image1->setPicture(image1DesignPicture());
}

void createMenus(Form1Controls& ui, QMainWindow& window)
{
    // Adds an item with its caption and gives it the design's object name, so the action can be
    // found by that name like the widgets.
    auto action = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto separator = [](QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); };

    // The File menu is made through named, which sets the object name on the QMenu returned by
    // addMenu.
    ui.mnuFile = named(window.menuBar()->addMenu(QStringLiteral("&File")), QStringLiteral("mnuFile"));
    ui.mnuCopy = action(ui.mnuFile, QStringLiteral("mnuCopy"), QStringLiteral("&Copy CD-ROM Ads from CD"));
    ui.mnuRemove = action(ui.mnuFile, QStringLiteral("mnuRemove"), QStringLiteral("Remove Ads from Hard Drive"));
    separator(ui.mnuFile, QStringLiteral("mnuDash1"));
    ui.mnuClip = action(ui.mnuFile, QStringLiteral("mnuClip"), QStringLiteral("Copy Ad to Clipboard"));
    separator(ui.mnuFile, QStringLiteral("mnuDash3"));
    ui.mnuResolution = action(ui.mnuFile, QStringLiteral("mnuResolution"), QStringLiteral("Check Screen Resolution Setting"));
    separator(ui.mnuFile, QStringLiteral("mnudash5"));
    ui.mnuPrint = action(ui.mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("Print Ad"));
    ui.mnuSetup = action(ui.mnuFile, QStringLiteral("mnuSetup"), QStringLiteral("Print Setup"));
    separator(ui.mnuFile, QStringLiteral("mnuDash2"));
    ui.mnuExit = action(ui.mnuFile, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));

    // A command of its own in the menu bar, without a submenu.
    ui.mnuHideStatus = window.menuBar()->addAction(QStringLiteral("HideStatusBar"));
    ui.mnuHideStatus->setObjectName(QStringLiteral("mnuHideStatus"));

    ui.mnuHelp = named(window.menuBar()->addMenu(QStringLiteral("&Help")), QStringLiteral("mnuHelp"));
    ui.mnuContents = action(ui.mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("&Contents"));
    separator(ui.mnuHelp, QStringLiteral("mnuLine4"));
    ui.mnuTellwindSoftware = action(ui.mnuHelp, QStringLiteral("mnuTellwindSoftware"),
                                 QStringLiteral("Visit the Tellwind Software Website"));
    ui.mnuRegisterOL = action(ui.mnuHelp, QStringLiteral("mnuRegisterOL"), QStringLiteral("Register ON-Line"));
    // One trailing blank, as designed.
    ui.mnuRegister = action(ui.mnuHelp, QStringLiteral("mnuRegister"), QStringLiteral("Print &Registration Form "));
    separator(ui.mnuHelp, QStringLiteral("mnuLine3"));
    ui.mnuNotice = action(ui.mnuHelp, QStringLiteral("mnuNotice"), QStringLiteral("&Notice"));
    separator(ui.mnuHelp, QStringLiteral("mnuLine2"));
    ui.mnuAbout = action(ui.mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About"));

    // Never in the menu bar: the picture's pop-up menu.
    ui.mnuCopyPrint = named(new QMenu(QStringLiteral("Advertisements"), &window), QStringLiteral("mnuCopyPrint"));
    // The entries go in slots 1 and 2 so that a handler's Index can address the array directly,
    // for example Index 2 is the clipboard entry.
    ui.mnuPrintCopy[1] = action(ui.mnuCopyPrint, QStringLiteral("mnuPrintCopy_1"), QStringLiteral("Print this Ad?"));
    ui.mnuPrintCopy[2] = action(ui.mnuCopyPrint, QStringLiteral("mnuPrintCopy_2"),
                             QStringLiteral("Copy this Ad to the Windows Clipboard?"));
}

// Names where a control shows none of its own; nothing here changes what is drawn.
void setUpAccessibility(Form1Controls& ui)
{
    for (QLineEdit* counter : {ui.Text1, ui.Text3})
        counter->setAccessibleName(QStringLiteral("Advertisement"));
    for (SpinButton* spin : {ui.SpinButton1, ui.SpinButton2})
        spin->setArrowNames(QStringLiteral("Previous ad"), QStringLiteral("Next ad"));
    ui.SSPanel2->setAccessibleName(QStringLiteral("Model years"));
    ui.VScr->setAccessibleName(QStringLiteral("Scroll the ad"));
    // The heading text is copied once, when this runs, so it must come after applyDesign has set
    // Label2's caption; a later caption change is not followed.
    ui.pnlProgress->setAccessibleName(ui.Label2->text());
    // The buddy ties the "Copying file:" label to Text2, so assistive tools announce Text2 with
    // that label.
    ui.Label1->setBuddy(ui.Text2);
    ui.ProgressGuage->setGauge(true);
    ui.ProgressGuage->setAccessibleName(QStringLiteral("Progress of the file"));
    ui.ProgressGuage2->setGauge(true);
    ui.ProgressGuage2->setAccessibleName(QStringLiteral("Progress of all ads"));

    // Tab order: the makes, the normal view's stepper, the years, Zoom In and Exit; then the
    // zoomed view (picture, stepper, Zoom Out, Exit) and the copy panel. Hidden controls
    // are passed over, so each view has its own round.
    QList<QWidget*> order;
    for (OptionButton* make : ui.Option1)
        order << make;
    order << ui.SpinButton1;
    for (ThreeDButton* year : ui.cmdYear)
        order << year;
    order << ui.cmdZoom << ui.SSCommand2 << ui.picDest << ui.SpinButton2 << ui.cmdZoomOut << ui.SSCommand1 << ui.cmdCopy << ui.cmdCancel
          << ui.Text2;
    // Each widget is chained to the one before it: 6 makes, 1 stepper, 20 years and 9 others give
    // 36 widgets and 35 setTabOrder calls.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

void buildForm1Controls(Form1Controls& ui, QMainWindow& window)
{
    // The widgets must exist before the design table is applied to them.
    createControls(ui, window);
    createMenus(ui, window);
    applyDesign(&window, form1Design());
    // The image control lies beneath all the others, whatever the table's order.
    ui.Image1->lower();
    // Last, because the panel's accessible name is read from Label2's caption, which the design
    // table has only just set.
    setUpAccessibility(ui);
}
