#pragma once

#include <QString>
#include <QStringList>

// The program that previews and prints the work file where there is no MS Word:
// the desktop's program for RTF files, else LibreOffice Writer when it is
// installed. An empty program means "open the file with the desktop".
struct RtfOpener final {
    QString name;
    QString program;
    // Why no program can show the forms here (no display, or LibreOffice
    // without its desktop front end, or none at all); empty when one can.
    QString cannotShow = QString();
    QStringList arguments(const QString &file) const;

    static RtfOpener find();
    // What find() says for a machine with this soffice (empty: none), the
    // user's chosen program for RTF files, any program registered for them
    // (empty: none), and a display or not. The user's choice comes first,
    // then a LibreOffice that opens windows.
    static RtfOpener decide(const QString &soffice, const QString &chosen, const QString &registered, bool display);
    // A LibreOffice whose program folder holds a plugin that opens windows;
    // the headless-only build has none.
    static bool hasDesktopFrontEnd(const QString &soffice);
    // LibreOffice's lock file of a document: ".~lock.NAME#" beside it.
    static QString lockFileOf(const QString &document);
};
