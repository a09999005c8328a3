#pragma once

#include <QTemporaryDir>

// A temporary folder for a document on its way to PDF: "kelvox-pdf-" and six
// characters in the system's temporary folder, owner-only, removed when it
// goes, and locked while it is in use, so that a later start removes it only
// when the program that made it was killed.
class ConversionFolder final {
public:
    ConversionFolder();
    ~ConversionFolder();
    ConversionFolder(const ConversionFolder &) = delete;
    ConversionFolder &operator=(const ConversionFolder &) = delete;

    QTemporaryDir &dir() { return m_dir; }
    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    int m_lock = -1;
};
