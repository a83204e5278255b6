/*
 * Gathers one instance of every test fake as public members a test can script and inspect, and
 * exposes them to the program through a Services object built from them. A test constructs this,
 * hands services() to the code under test, then reads the fakes' records.
 */
#pragma once

#include "platform/Services.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeHelpFile.h"
#include "platform/fake/FakeFileLookup.h"
#include "platform/fake/FakeInstanceLock.h"
#include "platform/fake/FakeDiskSpace.h"
#include "platform/fake/FakeLocalFiles.h"
#include "platform/fake/FakeMediaDrives.h"
#include "platform/fake/FakeMessageBoxes.h"
#include "platform/fake/FakeMousePointer.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeCommonDialog.h"
#include "platform/fake/FakePopupMenus.h"
#include "platform/fake/FakePrinter.h"
#include "platform/fake/FakePictureLoader.h"
#include "platform/fake/FakeProgramEnd.h"
#include "platform/fake/FakeProgramFolder.h"
#include "platform/fake/FakeScreenInfo.h"
#include "platform/fake/FakeSettingsStore.h"

// Owns one set of test stand-ins; every test builds its own, so every test starts fresh.
class FakeServices
{
public:
    FakeServices();
    Services& services() { return m_services; }

    FakeMessageBoxes boxes;
    FakeProgramEnd end;
    FakeFileLookup files;
    FakeProgramFolder folder;
    FakeMediaDrives drives;
    FakeSettingsStore settings;
    FakeInstanceLock instance;
    FakeScreenInfo screen;
    FakeMousePointer pointer;
    FakePictureLoader pictures;
    FakeClock clock;
    FakePrinter printer;
    FakeClipboard clipboard;
    FakePopupMenus popups;
    FakeCommonDialog commonDialog;
    FakeDesktop desktop;
    FakeHelpFile help;
    FakeDiskSpace diskSpace;
    FakeLocalFiles localFiles;

private:
    // Declared last so that every fake passed to it is constructed before it.
    Services m_services;
};
