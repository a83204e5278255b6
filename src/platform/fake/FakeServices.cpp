/*
 * Builds the service set from this object's fakes, constructed first because declared earlier.
 */
#include "platform/fake/FakeServices.h"

FakeServices::FakeServices()
    : m_services{boxes, end, files, folder, drives, settings, instance, screen, pointer, pictures, clock,
                 printer, clipboard, popups, commonDialog, desktop, help, diskSpace, localFiles}
{
}
