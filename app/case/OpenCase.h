#pragma once

#include "core/case/Case.h"

#include <QObject>
#include <QString>

// The open case as the window sees it: the core's case, telling what happens
// to it through signals.
class OpenCase final : public QObject, private kelvox::CaseObserver {
    Q_OBJECT
public:
    explicit OpenCase(QObject *parent = nullptr);
    ~OpenCase() override;

    kelvox::Case &core() { return m_case; }
    const kelvox::Case &core() const { return m_case; }

    bool hasAnswers() const { return m_case.HasAnswers(); }
    kelvox::TAnswer &answers() { return m_case.Answers(); }
    const kelvox::TAnswer &answers() const { return m_case.Answers(); }
    kelvox::WSchedList &worksheet() { return m_case.Worksheet(); }

    // CurrentFileName: the case's full path, "Untitled.kvx" while it has none.
    QString fileName() const;
    void setFileName(const QString &path);
    bool isUntitled() const { return m_case.IsUntitled(); }
    bool readOnly() const { return m_case.ReadOnly(); }
    void setReadOnly(bool readOnly) { m_case.SetReadOnly(readOnly); }

    // CaseChanged.
    bool changed() const { return m_case.CaseChanged(); }
    void setChanged(bool changed);
    void restoreChanged(bool changed);

    void replace(kelvox::ReadCase read) { m_case.Replace(std::move(read)); }
    void release() { m_case.Release(); }

Q_SIGNALS:
    // The case was marked changed.
    void modified();
    void fileNameChanged();
    // Another case took this one's place.
    void replaced();
    // CaseChanged turned on or off: the window's unsaved-changes mark.
    void changedStateChanged(bool changed);

private:
    void CaseModified() override;
    void CaseFileNameChanged() override;
    void CaseReplaced() override;
    void noteChangedState();

    kelvox::Case m_case;
    bool m_shownChanged = false;
};
