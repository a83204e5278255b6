/*
 * Each of the six menu actions' triggered signal calls its own handler, and each handler hands the
 * request to m_documents: showing the notice, the registration form, help contents or the About
 * box, or opening one of two Maker addresses in the browser. The connections need the actions to
 * exist already.
 */
#include "mainwindow/Form1.h"

#include "documents/DocumentCommands.h"
#include "documents/Maker.h"

#include <QAction>

void Form1::connectDocumentEvents()
{
    connect(mnuNotice, &QAction::triggered, this, [this] { mnuNotice_Click(); });
    connect(mnuRegister, &QAction::triggered, this, [this] { mnuRegister_Click(); });
    connect(mnuContents, &QAction::triggered, this, [this] { mnuContents_Click(); });
    connect(mnuTellwindSoftware, &QAction::triggered, this, [this] { mnuTellwindSoftware_Click(); });
    connect(mnuRegisterOL, &QAction::triggered, this, [this] { mnuRegisterOL_Click(); });
    connect(mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });
}

void Form1::mnuNotice_Click()
{
    m_documents->ShowNotice();
}

void Form1::mnuRegister_Click()
{
    m_documents->ShowRegistrationForm();
}

void Form1::mnuContents_Click()
{
    m_documents->ShowHelpContents();
}

void Form1::mnuTellwindSoftware_Click()
{
    m_documents->OpenWebLink(Maker::webSite());
}

void Form1::mnuRegisterOL_Click()
{
    m_documents->OpenWebLink(Maker::registrationPage());
}

void Form1::mnuAbout_Click()
{
    m_documents->ShowAbout();
}
