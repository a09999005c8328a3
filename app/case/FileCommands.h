#pragma once

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/CaseLock.h"
#include "core/files/ClientFile.h"
#include "core/files/SaveTarget.h"

#include <QString>

#include <memory>
#include <optional>

class TfrmMain;
struct MainState;

// The file commands of the main window: New (and Close), Open, Save, Save As
// and Re-open, the recent-file menu and the Default File Locations choosers.
// Failures that the commands leave to the general error report propagate as
// exceptions to the application's wrapper.
//
// A case is read whole into a store of its own and replaces the open case only
// then: a failed New, Open or Re-open leaves the open case, its name and its
// rows as they were. The open case's file is locked against other programs
// while it is open; a case someone else holds opens read-only.
class FileCommands final {
public:
    explicit FileCommands(TfrmMain &window);
    ~FileCommands();

    void New();
    void Open();
    // True when the case was written.
    bool Save();
    bool SaveAs();
    void Reopen(int tag);
    // Makes a case read from the recovery file the open case, under the name
    // of its own file and marked changed.
    void Restore(std::unique_ptr<kelvox::TAnswer> store, kelvox::WSchedList rows, const QString &casePath);
    void ChooseDefaultLocation(int tag);
    void RefreshRecentMenu();
    // The window closes: the case's lock goes.
    void Close();

private:
    enum class Seed { DefaultCase, Nothing };
    enum class LockUse { Open, Save };
    // The lock a case about to open or be saved will hold.
    struct Hold {
        std::unique_ptr<kelvox::CaseLock> Lock;
        bool Current = false;  // the open case's own lock serves
        bool ReadOnly = false; // someone else holds it; the user chose to read it
    };
    // False when the command that asked is to end: Cancel, or a Yes whose
    // save did not happen.
    bool askToSave(bool commitPage);
    QString defaultCasePath() const;
    // Takes the lock of path. False when someone else holds it and the user
    // would rather not open it read-only, or, for a save, at once (said so).
    bool lockFor(const QString &path, Hold &hold, LockUse use);
    // Reads path (seeded as told) apart from the open case; nothing when it
    // could not be read whole (its message shown).
    std::optional<kelvox::ReadCase> readCase(const QString &path, Seed seed, bool &seedFailed);
    // Makes a case read whole the open one; the recovery file is the caller's.
    void install(kelvox::ReadCase read, const QString &name, Hold hold, const kelvox::FileStamp &stamp);
    void showFirstPage();
    void dropStalePage();
    void setFileName(const QString &path);
    void insertRecentFile(const QString &path, bool refresh);
    // The save question's checks: a file changed on disk since it was read or
    // saved, and one whose other hard links a save would split. False when
    // the user keeps the file as it is.
    bool mayReplace(const QString &path, kelvox::HardLinks &links);

    TfrmMain &m_window;
    MainState &m_state;
    std::unique_ptr<kelvox::CaseLock> m_lock;
    kelvox::FileStamp m_stamp; // the case's file as last read or written
};
