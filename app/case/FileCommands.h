#pragma once

#include "core/case/Case.h"
#include "core/files/CaseLock.h"
#include "core/files/ClientFile.h"
#include "core/files/SaveTarget.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class OpenCase;
class PageAccess;
class QWidget;
struct MainState;

// The file commands of the main window: New (and Close), Open, Save, Save As
// and Re-open, the recent-file list and the Default File Locations choosers.
// Failures that the commands leave to the general error report propagate as
// exceptions to the application's wrapper.
//
// A case is read whole into a store of its own and replaces the open case only
// then: a failed New, Open or Re-open leaves the open case, its name and its
// rows as they were. The open case's file is locked against other programs
// while it is open; a case someone else holds opens read-only.
class FileCommands final : public QObject {
    Q_OBJECT
public:
    // Questions and choosers are asked over parent.
    FileCommands(OpenCase &theCase, MainState &state, PageAccess &page, QWidget *parent);
    ~FileCommands() override;

    void New();
    void Open();
    // True when the case was written.
    bool Save();
    bool SaveAs();
    // File › Save as Default Case…: the case, as it is, becomes default.kvx,
    // which every new case starts from; the open case keeps its own name.
    bool SaveAsDefault();
    void Reopen(int tag);
    // Makes a case read from the recovery file the open case, under the name
    // of its own file and marked changed.
    void Restore(kelvox::ReadCase read, const QString &casePath);
    void ChooseDefaultLocation(int tag);
    // At start: default.kvx of the client-file folder, where there is one,
    // into the case. False, after message 1134, when it does not read.
    bool ReadDefaultCase();
    // The window closes: the case's lock goes.
    void Close();

Q_SIGNALS:
    // A file joined the recent files.
    void recentFilesChanged();
    // The case's changes are saved, or the case is replaced: its recovery
    // file is of no more use.
    void recoveryObsolete();
    // A save or a save-as ended: menus and buttons are brought up to date.
    void pageStateChanged();
    // The case was written to its file.
    void saved(const QString &path);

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
    // Reads path (seeded as told) apart from the open case; whole, or refused
    // with its message shown.
    kelvox::CaseRead readCase(const QString &path, Seed seed);
    // Makes a case read whole the open one; the recovery file is the caller's.
    void install(kelvox::ReadCase read, const QString &name, Hold hold, const kelvox::FileStamp &stamp);
    void insertRecentFile(const QString &path, bool refresh);
    // The save question's checks: a file changed on disk since it was read or
    // saved, and one whose other hard links a save would split. False when
    // the user keeps the file as it is.
    bool mayReplace(const QString &path, kelvox::HardLinks &links);
    bool isDefaultCase(const QString &path) const;
    // Saving over default.kvx asks what it means; false when the user keeps it.
    bool mayReplaceDefaultCase(const QString &path);

    OpenCase &m_case;
    MainState &m_state;
    PageAccess &m_page;
    QWidget *m_parent;
    std::unique_ptr<kelvox::CaseLock> m_lock;
    kelvox::FileStamp m_stamp;    // the case's file as last read or written
    bool m_templateAsked = false; // Save As asked about default.kvx for the save it starts
};
