#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"

#include "browser/AdFiles.h"
#include "pictures/LoadPicture.h"
#include "pictures/PictureLoader.h"
#include "platform/MousePointer.h"
#include "platform/Services.h"
#include "programwide/ProgramState.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"

#include <QLineEdit>
#include <QScrollBar>

namespace {

// Windows key codes of the comma and period keys (they carry "<" and ">").
constexpr int kKeyComma = 188;
constexpr int kKeyPeriod = 190;
// Keys that change the state of the keyboard rather than type anything: Shift, Control,
// Alt/AltGr, Meta, and the lock keys Caps Lock, Num Lock and Scroll Lock.
constexpr int kStateKeys[] = {16, 17, 18, 91, 20, 144, 145};

bool isStateKey(int keyCode)
{
    for (int k : kStateKeys) {
        if (k == keyCode)
            return true;
    }
    return false;
}

} // namespace

void AdBrowser::ShowPreviousAd()
{
    // Stepping always reads the media, also when a local library exists.
    if (!checkMediaPresent())
        return;
    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    if (!searchAndShow(previousRange(m_state.AdNumber)))
        m_services.pointer.setMousePointer(MousePointer::Default);
}

void AdBrowser::ShowNextAd()
{
    // Stepping always reads the media, also when a local library exists.
    if (!checkMediaPresent())
        return;
    m_services.pointer.setMousePointer(MousePointer::Hourglass);
    const StepRange range = nextRange(m_state.AdNumber);
    if (searchAndShow(range))
        return;
    // Past the last ad: wrap around to the first, unless the search already began there.
    if (range.origin != 0 && searchAndShow(wrapRange()))
        return;
    m_services.pointer.setMousePointer(MousePointer::Default);
}

bool AdBrowser::searchAndShow(const StepRange& range)
{
    const QString code = m_state.ParentPrefix + m_state.MakePrefix;
    // In the normal view a copy in the view's size is enough to show the ad at once; the
    // zoomed view shows the whole picture, so that is what to wait for there.
    const QSize view = m_ui.Image1->isHidden() ? QSize() : m_ui.Image1->deviceSize();
    for (int n : range.numbers) {
        m_state.AdNumber = qint16(n);
        const LoadPictureResult ad = LoadPicture(m_services, m_state.MediaRoot, adFile(m_state.AdYear, code, n), view);
        if (ad.ok()) {
            m_ui.PicSrc->setPicture(ad.picture);
            m_adOnShow = ad.path;
        }
        // After a failed load this puts the previous picture back.
        if (m_ui.Image1->heldPicture() != m_ui.PicSrc->heldPicture())
            m_ui.Image1->setPicture(m_ui.PicSrc->heldPicture());
        // Number 0 is taken even when it cannot be loaded.
        if (ad.ok() || n == 0) {
            showStep();
            return true;
        }
    }
    m_state.AdNumber = qint16(pastEnd(range));
    return false;
}

void AdBrowser::showStep()
{
    const QString counter = counterText(m_state.AdNumber, m_state.AdCount);
    m_ui.Text1->setText(counter);
    m_ui.Text3->setText(counter);
    m_ui.picDest->setPicture(m_ui.PicSrc->heldPicture());
    updatePanCursor();
    SetScrollRange();
    m_ui.VScr->setValue(0);
    m_services.pointer.setMousePointer(MousePointer::Default);
    readAhead();
    describeAdOnShow();
}

void AdBrowser::YearKeyDown(int Index, int KeyCode)
{
    // The design's Visible property is the widget's own flag, not whether it is on screen.
    if (m_ui.SpinButton1->isHidden())
        return;
    // Pressed on their own these keys do nothing.
    if (isStateKey(KeyCode))
        return;
    if (KeyCode == kKeyComma)
        ShowPreviousAd();
    else if (KeyCode == kKeyPeriod)
        ShowNextAd();
    else
        ShowYear(Index);
}
