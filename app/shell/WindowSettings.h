#pragma once

#include <QByteArray>
#include <QString>

// How the user left the main window: its frame, the tree's width and whether
// pages fade and buttons slide. Kept in window.ini beside kelvox.ini, whose
// lines older programs read by position and would take an added line for a
// recent file.
struct WindowSettings final {
    QByteArray Geometry; // QWidget::saveGeometry; empty before the first close
    int TreeWidth = 0;   // 0: the width for the screen
    bool Animations = true;

    static QString FileIn(const QString &settingsFolder);
    // Missing or unreadable values keep their defaults.
    static WindowSettings Read(const QString &settingsFolder);
    // False when the file cannot be written; the window's state is then
    // simply not remembered.
    bool write(const QString &settingsFolder) const;
};
