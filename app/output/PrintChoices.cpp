/*
 * Keeps which forms were ticked for each case. For a titled case they go in an INI file in the
 * settings folder, under a digest of the case file's absolute path. An untitled case keeps them in
 * an in-memory hash for this run. of() and remember() choose the store by the same IsUntitled
 * test, so a selection is read back from where it was written.
 */
#include "app/output/PrintChoices.h"

#include "core/files/RecentFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

QString CaseKey(const QString &caseFile)
{
    // The absolute path means relative and absolute spellings of one file share a key, and hashing
    // it keeps the path itself out of the INI.
    const QByteArray path = QFileInfo(caseFile).absoluteFilePath().toUtf8();
    return QStringLiteral("Ticked/") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
}

} // namespace

QString PrintChoices::storeFile(const QString &settingsFolder)
{
    return QDir(settingsFolder).filePath(QStringLiteral("printforms.ini"));
}

kelvox::FormSelection PrintChoices::of(const QString &settingsFolder, const QString &caseFile) const
{
    if (kelvox::IsUntitled(caseFile.toStdString()))
        return m_untitled.value(caseFile);
    kelvox::FormSelection ticked{};
    const QSettings store(storeFile(settingsFolder), QSettings::IniFormat);
    // The value is form keys separated by spaces; a key FindForm no longer knows (result < 0)
    // ticks nothing.
    const QStringList keys = store.value(CaseKey(caseFile)).toString().split(u' ', Qt::SkipEmptyParts);
    for (const QString &key : keys) {
        const int form = kelvox::FindForm(key.toStdString());
        if (form >= 0)
            ticked[static_cast<size_t>(form)] = true;
    }
    return ticked;
}

void PrintChoices::remember(const QString &settingsFolder, const QString &caseFile, const kelvox::FormSelection &ticked)
{
    if (kelvox::IsUntitled(caseFile.toStdString())) {
        m_untitled.insert(caseFile, ticked);
        return;
    }
    QStringList keys;
    for (int form = 0; form < kelvox::kFormCount; ++form)
        if (ticked[static_cast<size_t>(form)])
            keys << QString::fromLatin1(kelvox::FormTable()[static_cast<size_t>(form)].Key);
    QSettings store(storeFile(settingsFolder), QSettings::IniFormat);
    // With nothing ticked the entry is removed, and reading it back gives the same all-clear
    // selection.
    if (keys.isEmpty())
        store.remove(CaseKey(caseFile));
    else
        store.setValue(CaseKey(caseFile), keys.join(u' '));
}
