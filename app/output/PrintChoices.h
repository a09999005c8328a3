#pragma once

#include "core/forms/FormCatalogue.h"

#include <QHash>
#include <QString>

// The forms last ticked in the print dialog, per case. They are kept in
// printforms.ini in the settings folder, by a digest of the case file's path,
// so that the client file and kelvox.ini keep their formats and no client's
// name lands in another file; an untitled case keeps them for this run only.
class PrintChoices final {
public:
    kelvox::FormSelection of(const QString &settingsFolder, const QString &caseFile) const;
    void remember(const QString &settingsFolder, const QString &caseFile, const kelvox::FormSelection &ticked);

    static QString storeFile(const QString &settingsFolder);

private:
    QHash<QString, kelvox::FormSelection> m_untitled;
};
