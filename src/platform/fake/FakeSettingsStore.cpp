/*
 * Keeps settings in a map under one joined key, or forwards reads and writes to a backing store
 * when one is set.
 */
#include "platform/fake/FakeSettingsStore.h"

QString FakeSettingsStore::getSetting(const QString& appName, const QString& section, const QString& key,
                                      const QString& defaultValue)
{
    if (backing)
        return backing->getSetting(appName, section, key, defaultValue);
    // App "Ads", section "View", key "Zoom" is looked up as "Ads/View/Zoom"; a missing key gives
    // defaultValue.
    return values.value(appName + QLatin1Char('/') + section + QLatin1Char('/') + key, defaultValue);
}

void FakeSettingsStore::saveSetting(const QString& appName, const QString& section, const QString& key,
                                    const QString& value)
{
    writes.append(key);
    if (backing) {
        backing->saveSetting(appName, section, key, value);
        return;
    }
    values.insert(appName + QLatin1Char('/') + section + QLatin1Char('/') + key, value);
}
