#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"

#include "browser/Catalogue.h"
#include "pictures/LoadPicture.h"
#include "platform/FileLookup.h"
#include "platform/Services.h"
#include "programwide/MediaPrompt.h"
#include "programwide/ProgramState.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QLineEdit>

void AdBrowser::ShowParentCompany(int Index)
{
    // 1. Media check, repeated until "Graphics" lists a file.
    if (!checkMediaPresent())
        return;

    // 2. The normal view's counter and stepper (the zoomed view's are left alone).
    m_ui.Text1->setVisible(false);
    m_ui.SpinButton1->setVisible(false);
    m_ui.Text1->setText(QStringLiteral("1"));

    // 3. Every year black and disabled until a make is chosen.
    markYearOnShow(-1);
    for (ThreeDButton* year : m_ui.cmdYear)
        year->setEnabled(false);
    m_yearsWithAds.clear();
    m_adOnShow.clear();

    // 4. All make buttons shown; the sixth enabled.
    for (OptionButton* make : m_ui.Option1)
        make->setVisible(true);
    m_ui.Option1[5]->setEnabled(true);

    // 5. The selected group's makes, defaults and company picture.
    const int group = selectedParentIndex();
    if (group >= 0) {
        const ParentCompany& parent = catalogue()[group];
        for (int i = 0; i < 6; ++i) {
            if (!parent.makes[i].isEmpty())
                m_ui.Option1[i]->setText(parent.makes[i]);
        }
        for (int i = 0; i < 6; ++i) {
            if (parent.hidden[i])
                m_ui.Option1[i]->setVisible(false);
            if (parent.disabled[i])
                m_ui.Option1[i]->setEnabled(false);
        }
        m_state.SelectedMake = parent.defaultMake;

        const LoadPictureResult company = LoadPicture(m_services, m_state.MediaRoot, parent.companyPicture);
        if (!company.ok()) {
            // The media answered the check but the picture cannot be read: nothing sensible
            // can be shown, so say why and end.
            ReportUnreadablePicture(m_state, m_services, parent.companyPicture, company.error);
            return;
        }
        // Into both views: the zoomed view shows the company picture too.
        showPicture(company.picture);
        SetScrollRange();
        m_state.MakeCode = parent.defaultCode;
    }

    // 6. The clicked parent's caption, trailing spaces included.
    m_ui.panParent->setCaption(m_ui.optParent[Index]->text());

    // 7. No make selected (clearing a button does not run its handler).
    for (OptionButton* make : m_ui.Option1)
        make->setChecked(false);

    // 8. Zooming is possible once a picture is on show.
    m_ui.cmdZoom->setEnabled(true);
    // Nothing of the other group's makes is wanted ahead any more.
    readAhead();
    describeAdOnShow();
}

bool AdBrowser::checkMediaPresent()
{
    return RetryUntilMediaAnswers(m_state, m_services, [this] {
        m_state.ErrorCode = QStringLiteral("ER001");
        return m_services.files.first(m_state.MediaRoot, QStringLiteral("/Graphics/*.*")).found();
    });
}

bool AdBrowser::ShowFirstCompanyPicture()
{
    const QString relative = QStringLiteral("/Graphics/VACORP00.bmp");
    const LoadPictureResult company = LoadPicture(m_services, m_state.MediaRoot, relative);
    if (!company.ok()) {
        // The media was readable a moment ago; without its first picture there is nothing to show.
        ReportUnreadablePicture(m_state, m_services, relative, company.error);
        return false;
    }
    m_ui.PicSrc->setPicture(company.picture);
    m_ui.picDest->setPicture(company.picture);
    SetScrollRange();
    return true;
}
