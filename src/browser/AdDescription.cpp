#include "browser/AccessibleNames.h"
#include "browser/AdBrowser.h"

#include "mainwindow/Form1Controls.h"
#include "widgets/ImageControl.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "programwide/ProgramState.h"

#include <QLineEdit>

QString adPictureName(const QString& make, int adYear, const QString& counter)
{
    return QStringLiteral("%1 %2, advertisement %3").arg(make.simplified()).arg(1900 + adYear).arg(counter.simplified());
}

QString emblemPictureName(const QString& make)
{
    return make.simplified() + QStringLiteral(" emblem");
}

QString companyPictureName(const QString& parentCaption)
{
    return parentCaption.simplified() + QStringLiteral(" company picture");
}

QString stepperName(const QString& counter)
{
    return QStringLiteral("Advertisement ") + counter.simplified();
}

void AdBrowser::describeAdOnShow()
{
    // What is on show: a year marked on show shows one of its ads; else a
    // chosen make shows its emblem; else the parent company's picture is up.
    const int yearOnShow = m_yearOnShow;
    bool makeChosen = false;
    for (const OptionButton* make : m_ui.Option1)
        makeChosen = makeChosen || make->isChecked();

    QString name;
    if (yearOnShow >= 0)
        name = adPictureName(m_state.SelectedMake, m_state.AdYear, m_ui.Text1->text());
    else if (makeChosen)
        name = emblemPictureName(m_state.SelectedMake);
    else
        name = companyPictureName(selectedParentCaption());
    m_ui.Image1->setAccessibleName(name);
    m_ui.picDest->setAccessibleName(name);
    // The counter's text means something only while a year is on show.
    for (SpinButton* spin : {m_ui.SpinButton1, m_ui.SpinButton2})
        spin->setAccessibleName(yearOnShow >= 0 ? stepperName(m_ui.Text1->text()) : QStringLiteral("Advertisements"));
    for (int i = 0; i < 20; ++i)
        m_ui.cmdYear[i]->setAccessibleDescription(i == yearOnShow ? QStringLiteral("On show") : QString());
}
