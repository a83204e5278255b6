/*
 * Holds one member object per platform service for a run, and a Services value built from those
 * members, so this object must outlive every user of services(). Only the program folder and the
 * media roots come from the caller; every other service is default constructed. The instance lock
 * is also reachable on its own, for callers that need it apart from the bundle.
 */
#pragma once

#include "pictures/QtPictureLoader.h"
#include "platform/Services.h"
#include "platform/qt/DiskFileLookup.h"
#include "platform/qt/FixedProgramFolder.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtHelpFile.h"
#include "platform/qt/QtInstanceLock.h"
#include "platform/qt/QtLocalFiles.h"
#include "platform/qt/StatvfsDiskSpace.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtMousePointer.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtCommonDialog.h"
#include "platform/qt/QtPopupMenus.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtProgramEnd.h"
#include "platform/qt/QtScreenInfo.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/SystemClock.h"
#include "platform/qt/SystemMediaDrives.h"

// Owns the real platform services of one run of the program.
class QtServices
{
public:
    QtServices(const QString& programFolder, const QStringList& mediaRoots);
    Services& services() { return m_services; }
    QtInstanceLock& instanceLock() { return m_lock; }

private:
    QtMessageBoxes m_boxes;
    QtInstanceLock m_lock;
    QtProgramEnd m_end;
    DiskFileLookup m_files;
    FixedProgramFolder m_folder;
    SystemMediaDrives m_drives;
    QtSettingsStore m_settings;
    QtScreenInfo m_screen;
    QtMousePointer m_pointer;
    QtPictureLoader m_pictures;
    SystemClock m_clock;
    QtPrinter m_printer;
    QtClipboard m_clipboard;
    QtPopupMenus m_popups;
    QtCommonDialog m_commonDialog;
    QtDesktop m_desktop;
    QtHelpFile m_help;
    StatvfsDiskSpace m_diskSpace;
    QtLocalFiles m_localFiles;
    // Declared last, so every member it is built from is constructed before it.
    Services m_services;
};
