/*
 * Declares the QSettings store: default constructed it uses the native format under each caller's
 * application name; given a file name it keeps every application's settings in that one INI file.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <QString>
#include <utility>

// QSettings, organisation and application "VantorraAds" (native format), or an INI file.
class QtSettingsStore : public SettingsStore
{
public:
    QtSettingsStore() = default;
    explicit QtSettingsStore(QString iniFile) : m_file(std::move(iniFile)) {}
    QString getSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void saveSetting(const QString& appName, const QString& section, const QString& key,
                     const QString& value) override;

private:
    // Empty means the native store.
    QString m_file;
};
