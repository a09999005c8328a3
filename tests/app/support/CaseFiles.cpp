/*
 * Writes, and reads back, client files holding only a county answer.
 */
#include "CaseFiles.h"

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/ClientFile.h"

void WriteCase(const QString &path, const std::string &county)
{
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    // The row list gets one empty row.
    rows.Rows.assign(1, {});
    store.Set(0, 0, 0, county);
    kelvox::SaveFile(path.toStdString(), store, rows);
}

std::string ReadCounty(const QString &path)
{
    kelvox::TAnswer store;
    kelvox::WSchedList rows;
    if (!kelvox::OpenFile(path.toStdString(), store, rows))
        return "<unreadable>";
    return store.Get(0, 0, 0);
}
