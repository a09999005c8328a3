#pragma once

#include <QString>
#include <QStringList>

// What the main window keeps beside the open case: the page on the screen,
// the folders, the word processor, the zoom and the recent files. The main
// window owns the one instance.
struct MainState final {
    int CurrentPageType = -1;
    int CurrentCopy = -1;

    QString SettingsFolder;
    QString ProgramFolder;
    QString ClientFileFolder;
    QString RtfWorkFolder;
    QString TemplateFolder;
    QString PtfFolder;
    QString DataFolder;
    QString ScreenFolder;
    QString WordProcessorName = QStringLiteral("WINWORD.EXE");

    bool WordFound = false;
    bool ForceWord = false;
    double ZoomFactor = 1.0;
    // Pages fade in and override buttons slide in; Options can turn it off.
    bool Animations = true;
    // The page panel's width when the window was first shown.
    int PanelWidthAtStart = 0;

    // Set only while a field-exit pass runs, against its own re-entry.
    bool InCalcOnExit = false;
    // The copy picked in the multiple page dialog; -1 while none is.
    int ChosenCopy = -1;

    QStringList RecentFiles;
    QStringList DocumentWorkList;
};
