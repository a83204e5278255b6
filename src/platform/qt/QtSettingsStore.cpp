/*
 * Reads and writes one setting per call as "section/key" in QSettings: in an INI file when one was
 * given, otherwise in the native store under the application name. A fresh QSettings is opened for
 * each call, and a save is synced before returning, so a later read of the same store finds the
 * value.
 */
#include "platform/qt/QtSettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace {
// When an INI file is set, appName plays no part.
std::unique_ptr<QSettings> openSettings(const QString& file, const QString& appName)
{
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    // The application name serves as both organisation and application.
    return std::make_unique<QSettings>(appName, appName);
}
} // namespace

QString QtSettingsStore::getSetting(const QString& appName, const QString& section, const QString& key,
                                    const QString& defaultValue)
{
    auto s = openSettings(m_file, appName);
    const QVariant v = s->value(section + QLatin1Char('/') + key);
    // A missing key gives the caller's default.
    if (!v.isValid())
        return defaultValue;
    // A hand-edited file may hold a list or other odd value: read what text there is.
    if (v.canConvert<QString>())
        return v.toString();
    // Otherwise the value is read as a string list and joined with commas, so the items a and b
    // come back as "a,b".
    return v.toStringList().join(QLatin1Char(','));
}

void QtSettingsStore::saveSetting(const QString& appName, const QString& section, const QString& key,
                                  const QString& value)
{
    auto s = openSettings(m_file, appName);
    s->setValue(section + QLatin1Char('/') + key, value);
    s->sync();
}
