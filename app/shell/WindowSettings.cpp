/*
 * Reads and writes the window's remembered frame, tree width and animation choice. They are stored
 * as three keys under the Window group of an INI file in the settings folder. Read starts from the
 * struct's defaults and replaces only the values it finds and accepts.
 */
#include "app/shell/WindowSettings.h"

#include <QDir>
#include <QSettings>

QString WindowSettings::FileIn(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(QStringLiteral("window.ini"));
}

WindowSettings WindowSettings::Read(const QString &settingsFolder)
{
    WindowSettings settings;
    const QSettings file(FileIn(settingsFolder), QSettings::IniFormat);
    settings.Geometry = file.value(QStringLiteral("Window/Geometry")).toByteArray();
    bool ok = false;
    // Takes only a positive whole number. A missing, zero, negative or non-numeric width keeps the
    // default of 0.
    const int tree = file.value(QStringLiteral("Window/TreeWidth")).toInt(&ok);
    if (ok && tree > 0)
        settings.TreeWidth = tree;
    const QVariant animations = file.value(QStringLiteral("Window/Animations"));
    // Applies only when the key is present, so a file without it keeps animations on.
    if (animations.isValid())
        settings.Animations = animations.toBool();
    return settings;
}

bool WindowSettings::write(const QString &settingsFolder) const
{
    QSettings file(FileIn(settingsFolder), QSettings::IniFormat);
    file.setValue(QStringLiteral("Window/Geometry"), Geometry);
    file.setValue(QStringLiteral("Window/TreeWidth"), TreeWidth);
    file.setValue(QStringLiteral("Window/Animations"), Animations);
    // Syncs before checking the status, so write errors show up in the result instead of at a
    // later flush.
    file.sync();
    return file.status() == QSettings::NoError;
}
