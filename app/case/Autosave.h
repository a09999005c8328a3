#pragma once

#include "core/files/ClientFile.h"
#include "core/files/Recovery.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class OpenCase;
class PageAccess;
class QLockFile;
class QWidget;
struct MainState;

// Keeps the open case in the recovery file of the settings folder from its
// first unsaved change until it is saved, replaced or closed, and offers the
// file back at the next start when the program did not get that far.
class Autosave final : public QObject {
    Q_OBJECT
public:
    // A burst of changes is written once; the last change of a burst reaches
    // the file within this time.
    static constexpr int kDelayMs = 750;

    // Makes a case read from the recovery file the open case, under the name
    // of its own file and marked changed.
    using Restore = std::function<void(kelvox::ReadCase read, const QString &casePath)>;

    // Questions are asked over parent.
    Autosave(OpenCase &theCase, MainState &state, PageAccess &page, QWidget *parent, Restore restore);
    ~Autosave() override;

    QString path() const;
    // The case was marked changed.
    void Changed();
    // Writes a change the timer has not written yet.
    void Flush();
    // The case's changes were saved, or given up by the user's answer, or
    // the case leaves memory after its question: the file goes.
    void Discard();
    // At start: a recovery file newer than its case is offered back; one that
    // is not is moved aside, and so is one that cannot be read. A second
    // program running beside the first keeps no recovery file and says so.
    void OfferRecovery();

private:
    enum class PageRead { FromControls, StoreOnly };
    void timerFired();
    // False when nothing was written. A failure is shown once, when report.
    bool write(PageRead read, bool report = false);
    void remove();
    // One program at a time keeps the recovery file.
    enum class Lock { Taken, HeldByOther, NotPossible };
    Lock takeLock();
    void reportFailure(const QString &text);

    OpenCase &m_case;
    MainState &m_state;
    PageAccess &m_page;
    QWidget *m_parent;
    Restore m_restore;
    QTimer m_timer;
    std::unique_ptr<QLockFile> m_lock; // held from the start-up offer on
    bool m_pending = false;            // a change not yet in the file
    bool m_failureShown = false;
    kelvox::RecoveryClock::time_point m_lastChange;
};
