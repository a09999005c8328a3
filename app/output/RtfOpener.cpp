/*
 * Works out which program should open an RTF file, using the XDG MIME association files and the
 * PATH. find gathers three candidates: the user's default for RTF from mimeapps.list, a program
 * registered in mimeinfo.cache, and a soffice or libreoffice executable. decide ranks these
 * candidates and, when nothing can open a window, also gives the reason. The parsers read one
 * [section] and only the first entry of a semicolon list. Program names come from the Name key of
 * the .desktop file.
 */
#include "app/output/RtfOpener.h"

#include "app/platform/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace {

const QStringList kRtfTypes{QStringLiteral("application/rtf"), QStringLiteral("text/rtf")};

QString FirstEntry(const QString &value)
{
    // "a.desktop;b.desktop;" gives "a.desktop"; an empty value gives an empty string.
    return value.split(u';', Qt::SkipEmptyParts).value(0).trimmed();
}

// Reads "key=value" lines of one [section] of an XDG list file.
QString ValueIn(const QString &path, const QString &section, const QStringList &keys)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Each header switches inSection, so keys count only between the wanted header and the
            // next one.
            inSection = line == u'[' + section + u']';
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 skips lines with no "=" or starting with one. A matching key with an empty value
        // does not end the search, so a later key can still answer.
        if (eq > 0 && keys.contains(line.left(eq).trimmed())) {
            const QString entry = FirstEntry(line.mid(eq + 1));
            if (!entry.isEmpty())
                return entry;
        }
    }
    return QString();
}

QString DesktopEntryName(const QString &id, const QStringList &applicationDirs)
{
    // The first applications folder that holds the entry wins. A file with no Name still yields
    // the id, so the result is empty only when the id is found nowhere.
    for (const QString &dir : applicationDirs) {
        const QString path = QDir(dir).filePath(id);
        if (QFile::exists(path)) {
            const QString name = ValueIn(path, QStringLiteral("Desktop Entry"), {QStringLiteral("Name")});
            return name.isEmpty() ? id : name;
        }
    }
    return QString();
}

} // namespace

QStringList RtfOpener::arguments(const QString &file) const
{
    // decide sets program only to the soffice path, so --writer always goes to LibreOffice. With
    // no program, the desktop opens the bare file.
    return program.isEmpty() ? QStringList{file} : QStringList{QStringLiteral("--writer"), file};
}

QString RtfOpener::lockFileOf(const QString &document)
{
    const QFileInfo file(document);
    // "/tmp/send.rtf" gives "/tmp/.~lock.send.rtf#".
    return file.dir().filePath(QStringLiteral(".~lock.") + file.fileName() + u'#');
}

bool RtfOpener::hasDesktopFrontEnd(const QString &soffice)
{
    // canonicalFilePath resolves symlinks, so a linked soffice on the PATH leads to the real
    // program folder where the plugins sit.
    const QDir folder = QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir();
    return !folder.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

RtfOpener RtfOpener::decide(const QString &soffice, const QString &chosen, const QString &registered, bool display)
{
    const QString install = QStringLiteral(" Install LibreOffice Writer with its desktop front end (on Debian or "
                                           "Ubuntu: sudo apt install libreoffice-writer libreoffice-gtk3). "
                                           "Until then, use Preview or Export PDF.");
    // The order is: no display, since then nothing can open a window; the user's chosen program; a
    // LibreOffice with a front end; any registered program; and last, a reason why nothing can
    // show the forms.
    if (!display)
        return {QStringLiteral("LibreOffice Writer"), soffice,
                QStringLiteral("No word processor can show the forms: the program runs without a display. Use "
                               "Preview or Export PDF.")};
    if (!chosen.isEmpty())
        return {chosen, QString()};
    if (!soffice.isEmpty() && hasDesktopFrontEnd(soffice))
        return {QStringLiteral("LibreOffice Writer"), soffice};
    if (!registered.isEmpty())
        return {registered, QString()};
    if (soffice.isEmpty())
        return {QStringLiteral("LibreOffice Writer"), QString(),
                QStringLiteral("No word processor can show the forms: LibreOffice Writer is not installed.") + install};
    // soffice exists but has no front end: its path is kept, and cannotShow says why it opens no
    // window.
    return {QStringLiteral("LibreOffice Writer"), soffice,
            QStringLiteral("No word processor can show the forms: the LibreOffice installed here has no desktop "
                           "front end and opens no window.") +
                install};
}

RtfOpener RtfOpener::find()
{
    const QStringList applicationDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    QString desktopProgram;
    QStringList lists;
    // The config folders come before the applications folders, and the first list whose default
    // resolves to a desktop entry wins.
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(dir).filePath(QStringLiteral("mimeapps.list"));
    for (const QString &dir : applicationDirs)
        lists << QDir(dir).filePath(QStringLiteral("mimeapps.list"));
    for (const QString &list : lists) {
        const QString id = ValueIn(list, QStringLiteral("Default Applications"), kRtfTypes);
        const QString name = id.isEmpty() ? QString() : DesktopEntryName(id, applicationDirs);
        if (!name.isEmpty()) {
            desktopProgram = name;
            break;
        }
    }
    QString registered;
    for (const QString &dir : applicationDirs) {
        const QString id =
            ValueIn(QDir(dir).filePath(QStringLiteral("mimeinfo.cache")), QStringLiteral("MIME Cache"), kRtfTypes);
        // registered is overwritten for each folder, so it ends as the first name found or empty.
        registered = id.isEmpty() ? QString() : DesktopEntryName(id, applicationDirs);
        if (!registered.isEmpty())
            break;
    }
    QString soffice;
    // findExecutable searches the PATH, trying soffice before libreoffice.
    for (const QString &exe : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        soffice = QStandardPaths::findExecutable(exe);
        if (!soffice.isEmpty())
            break;
    }
    return decide(soffice, desktopProgram, registered, Desktop::instance().hasDisplay());
}
