#pragma once

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QScrollBar;
class QTimer;
class QWidget;
class ImageControl;
class OptionButton;
class PictureBox;
class SpinButton;
class ThreeDButton;
class ThreeDPanel;

// The main window's controls and menus with the design's names (also their object names,
// array elements as "cmdYear_5"). The window owns them (Qt parents); the subsystems' classes
// are handed the ones they work on.
struct Form1Controls
{
    QWidget* client = nullptr;              // the client area below the menu bar
    QLineEdit* Text1 = nullptr;             // normal view's counter: "1 of " and the year's count
    SpinButton* SpinButton1 = nullptr;      // normal view's stepper, beside Text1, for years with several ads
    QLineEdit* Text3 = nullptr;             // zoomed view's counter, kept equal to Text1
    ThreeDButton* cmdZoomOut = nullptr;     // zoomed view: back to the normal view
    ThreeDPanel* SSPanel2 = nullptr;        // the year buttons, Zoom In and Exit
    ThreeDPanel* pnlProgress = nullptr;     // the copy-to-hard-drive panel, hidden until asked for
    ThreeDPanel* SSPanel1 = nullptr;        // the make buttons' frame (and the hidden parent frame)
    PictureBox* PicSrc = nullptr;           // never shown: the picture on show at natural size
    QScrollBar* VScr = nullptr;             // zoomed view: scrolls picDest up and down
    PictureBox* picDest = nullptr;          // zoomed view: the picture at natural size, scrolled by VScr
    QTimer* Timer1 = nullptr;               // the status clock, every 100 ms
    ThreeDPanel* PnlCoStar = nullptr;       // the title strip below the status panels
    ThreeDPanel* StatusDay = nullptr;       // day of the week
    ThreeDPanel* StatusDate = nullptr;      // date
    ThreeDPanel* StatusTime = nullptr;      // time of day
    ThreeDPanel* panParent = nullptr;       // zoomed view: which make and year are on show
    ThreeDButton* SSCommand1 = nullptr;     // zoomed view: Exit
    SpinButton* SpinButton2 = nullptr;      // zoomed view's stepper, beside Text3
    ImageControl* Image1 = nullptr;         // normal view: the picture stretched to the picture area

    std::array<ThreeDButton*, 20> cmdYear{};  // model year 1950 + index
    ThreeDButton* cmdZoom = nullptr;          // normal view: to the zoomed view
    ThreeDButton* SSCommand2 = nullptr;       // normal view: Exit

    QGroupBox* Frame1 = nullptr;              // "Make": the make buttons
    QGroupBox* Frame2 = nullptr;              // "Parent Company": never shown
    std::array<OptionButton*, 6> Option1{};   // the makes of the selected parent company
    std::array<OptionButton*, 4> optParent{}; // the parent companies; the program selects the first

    // In pnlProgress.
    QLineEdit* Text2 = nullptr;             // the file being copied
    ThreeDPanel* ProgressGuage2 = nullptr;  // gauge of the whole set
    ThreeDPanel* ProgressGuage = nullptr;   // gauge of the current file
    ThreeDButton* cmdCopy = nullptr;        // "Copy Ads": starts the copy
    ThreeDButton* cmdCancel = nullptr;      // "Cancel": closes the panel
    QLabel* Label2 = nullptr;               // the panel's heading
    QLabel* Label1 = nullptr;               // "Copying file:"
    ImageControl* Image2 = nullptr;         // the panel's picture

    // ---- menus ----
    QMenu* mnuFile = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuRemove = nullptr;
    QAction* mnuClip = nullptr;
    QAction* mnuResolution = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuSetup = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuHideStatus = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuTellwindSoftware = nullptr;
    QAction* mnuRegisterOL = nullptr;
    QAction* mnuRegister = nullptr;
    QAction* mnuNotice = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuCopyPrint = nullptr;              // the pop-up "Advertisements", never in the menu bar
    std::array<QAction*, 3> mnuPrintCopy{};     // indexed from 1, as the menu array is; [0] stays empty

};

// Makes every control and menu of the main window in `window`, places them, captions,
// fonts and colours from the design table, and gives them their accessible names and the
// tab order.
void buildForm1Controls(Form1Controls& ui, QMainWindow& window);
