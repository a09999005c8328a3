#pragma once

#include "core/files/TextLines.h"

#include <QString>

#include <functional>

// Converts a document to PDF through LibreOffice in headless mode, with a
// profile of its own for every run. Needs only Qt Core, so kelvoxctl uses it
// as the window does.
class PdfConverter final {
public:
    enum class Result { Done, NoOffice, Failed, Cancelled };

    // The LibreOffice program on the PATH ("soffice", else "libreoffice"),
    // or an empty text.
    static QString FindOffice();

    // Writes `pdfPath` as a save does (owner-only, replacing it only on
    // success, through symbolic links). `cancelled` is asked now and then
    // while LibreOffice runs; true stops it. LibreOffice ends with this
    // program, and its temporary folder is locked while it works.
    Result Convert(const QString &documentPath, const QString &pdfPath, const std::function<bool()> &cancelled = {},
                   kelvox::HardLinks links = kelvox::HardLinks::Split);

    // Why the last conversion did not give a PDF, for the user.
    QString ErrorText() const { return m_error; }

    static QString NoOfficeText();

private:
    QString m_error;
};
