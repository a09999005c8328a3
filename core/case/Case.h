#pragma once

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/ClientFile.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvox {

// What the open case tells whoever shows it.
class CaseObserver {
public:
    virtual ~CaseObserver() = default;
    // The case was marked changed.
    virtual void CaseModified() = 0;
    virtual void CaseFileNameChanged() = 0;
    // Another case took this one's place: its answers and rows are new.
    virtual void CaseReplaced() = 0;
};

// Reading a case for Open, New and Re-open.
struct CaseRead final {
    enum class Status {
        Read,        // the seed and the file read whole
        SeedRefused, // the seed (default.kvx) was refused; its message was shown
        Refused,     // the file was refused; the reader's message, where it has one, was shown
    };
    Status Outcome = Status::Refused;
    std::optional<ReadCase> Whole; // with Read only
};

struct CaseSave final {
    bool Saved = false;
    std::string Problem; // why not, naming the file
};

// The open case: its answers, its worksheet rows, the name of its file and
// whether it has changes not yet saved.
class Case final {
public:
    Case();
    Case(const Case &) = delete;
    Case &operator=(const Case &) = delete;

    // False once the case has been let go (the window closes).
    bool HasAnswers() const { return m_answers != nullptr; }
    TAnswer &Answers() { return *m_answers; }
    const TAnswer &Answers() const { return *m_answers; }
    WSchedList &Worksheet() { return m_worksheet; }
    const WSchedList &Worksheet() const { return m_worksheet; }

    // The full path of the case's file; "Untitled.kvx" for a case never saved.
    const std::string &CurrentFileName() const { return m_fileName; }
    void SetCurrentFileName(std::string name);
    bool IsUntitled() const;
    // Opened while another program holds the case: Save asks for a new name.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    bool CaseChanged() const { return m_changed; }
    // Every mark of a change is passed on to the observer, except while the
    // program fills controls from the store (a Refill).
    void SetCaseChanged(bool changed);
    // Sets the flag without passing anything on: the case is as it was.
    void RestoreCaseChanged(bool changed) { m_changed = changed; }

    // While the program fills controls from the store, their change signals
    // mark nothing; the flag is put back as it was when the refill ends.
    class Refill final {
    public:
        explicit Refill(Case &theCase);
        ~Refill();
        Refill(const Refill &) = delete;
        Refill &operator=(const Refill &) = delete;

    private:
        Case &m_case;
        bool m_was;
    };

    // A case read whole takes this one's place, as it was read: unchanged.
    void Replace(ReadCase read);
    // The answers go; the rows and the name stay.
    void Release();

    void SetObserver(CaseObserver *observer) { m_observer = observer; }

    // Reads path apart from the open case, after seed (none when empty).
    // Throws FileError as the reader does.
    static CaseRead Read(const std::string &path, const std::string &seed);
    // Writes the case to path, as SaveFile does; a failure is said, not thrown.
    CaseSave SaveTo(const std::string &path, HardLinks links) const;

private:
    std::unique_ptr<TAnswer> m_answers;
    WSchedList m_worksheet;
    std::string m_fileName;
    bool m_readOnly = false;
    bool m_changed = false;
    int m_refills = 0;
    CaseObserver *m_observer = nullptr;
};

} // namespace kelvox
