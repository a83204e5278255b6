#pragma once

#include <QString>

// The application title: the caption of a message box that gives none, and the name
// under which the settings are stored.
inline QString applicationTitle() { return QStringLiteral("VantorraAds"); }
