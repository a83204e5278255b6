#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"

#include "browser/AdFiles.h"
#include "browser/Catalogue.h"
#include "pictures/LoadPicture.h"
#include "platform/FileLookup.h"
#include "platform/Services.h"
#include "platform/Units.h"
#include "programwide/Colours.h"
#include "programwide/ProgramState.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QLineEdit>

int AdBrowser::selectedParentIndex() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_ui.optParent[i]->isChecked())
            return i;
    }
    return -1;
}

QString AdBrowser::selectedParentCaption() const
{
    const int i = selectedParentIndex();
    return i < 0 ? QString() : m_ui.optParent[i]->text();
}

void AdBrowser::SelectMake(int Index)
{
    m_state.SelectedMake = m_ui.Option1[Index]->text();
    for (OptionButton* make : m_ui.Option1)
        make->setForeColor(makeColour());
    m_ui.Option1[Index]->setForeColor(onShowColour());
    ShowMake();
}

void AdBrowser::ShowMake()
{
    // 1-2. Nothing on show: no zoom, no stepper, every year black and disabled.
    m_ui.cmdZoom->setEnabled(false);
    m_ui.SpinButton1->setVisible(false);
    m_ui.Text1->setVisible(false);
    markYearOnShow(-1);
    for (ThreeDButton* year : m_ui.cmdYear)
        year->setEnabled(false);

    // 3-5. The make's code and the years that have ads.
    m_state.MakeCode = makeCodeFor(selectedParentCaption(), m_state.SelectedMake);
    m_adOnShow.clear();
    EnableAdYears();

    // 6. The make's name and emblem; a missing emblem leaves the previous picture.
    m_ui.panParent->setCaption(QStringLiteral("  ") + m_state.SelectedMake);
    const LoadPictureResult emblem =
        LoadPicture(m_services, m_state.MediaRoot, QStringLiteral("/Graphics/Emb") + m_state.MakeCode + QStringLiteral(".bmp"));
    if (emblem.ok()) {
        // Into both views: the zoomed view shows the emblem too.
        showPicture(emblem.picture);
        SetScrollRange();
    } else {
        m_ui.Image1->setPicture(m_ui.PicSrc->heldPicture());
    }
    // The first ad of every year, so that a click on a year shows it at once.
    readAhead();
    describeAdOnShow();
}

void AdBrowser::EnableAdYears()
{
    m_yearsWithAds.clear();
    for (int i = 0; i < 20; ++i) {
        const int year = i + 50;
        // A listing that fails (an unreadable drive) enables the year as well: choosing it
        // then leads to the media prompt.
        const Listing first = m_services.files.first(m_state.MediaRoot, adFile(year, m_state.MakeCode, 0));
        if (first.failed || !first.name.isEmpty())
            m_ui.cmdYear[i]->setEnabled(true);
        if (first.found())
            m_yearsWithAds << year;
        if (i != m_yearOnShow)
            m_ui.cmdYear[i]->setForeColor(Qt::black);
    }
}

void AdBrowser::markYearOnShow(int index)
{
    m_yearOnShow = index;
    for (int i = 0; i < 20; ++i)
        m_ui.cmdYear[i]->setForeColor(i == index ? onShowColour() : QColor(Qt::black));
}
