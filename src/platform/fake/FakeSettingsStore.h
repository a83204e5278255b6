#pragma once

#include "platform/SettingsStore.h"

#include <QMap>
#include <QString>
#include <QStringList>

class FakeSettingsStore : public SettingsStore
{
public:
    // With a backing store set, values are read from and written to it (the map stays empty);
    // the writes are recorded either way.
    SettingsStore* backing = nullptr;
    QString getSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void saveSetting(const QString& appName, const QString& section, const QString& key,
                     const QString& value) override;
    QMap<QString, QString> values;  // "app/section/key" -> text
    QStringList writes;             // keys in the order written
};
