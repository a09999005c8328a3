#include "core/case/Case.h"

#include "core/files/FileError.h"
#include "core/files/RecentFiles.h"

namespace kelvox {

Case::Case() : m_answers(std::make_unique<TAnswer>()), m_fileName(kUntitledFileName) {}

void Case::SetCurrentFileName(std::string name)
{
    m_fileName = std::move(name);
    if (m_observer)
        m_observer->CaseFileNameChanged();
}

bool Case::IsUntitled() const
{
    return kelvox::IsUntitled(m_fileName);
}

void Case::SetCaseChanged(bool changed)
{
    m_changed = changed;
    if (changed && m_refills == 0 && m_observer)
        m_observer->CaseModified();
}

Case::Refill::Refill(Case &theCase) : m_case(theCase), m_was(theCase.m_changed)
{
    ++m_case.m_refills;
}

Case::Refill::~Refill()
{
    --m_case.m_refills;
    m_case.m_changed = m_was;
}

void Case::Replace(ReadCase read)
{
    m_answers = std::move(read.Store);
    m_worksheet = std::move(read.Worksheet);
    m_changed = false;
    if (m_observer)
        m_observer->CaseReplaced();
}

void Case::Release()
{
    m_answers.reset();
}

CaseRead Case::Read(const std::string &path, const std::string &seed)
{
    CaseRead result;
    bool seedFailed = false;
    result.Whole = ReadWholeCase(path, seed, seedFailed);
    result.Outcome = result.Whole ? CaseRead::Status::Read
                     : seedFailed ? CaseRead::Status::SeedRefused
                                  : CaseRead::Status::Refused;
    return result;
}

CaseSave Case::SaveTo(const std::string &path, HardLinks links) const
{
    try {
        SaveFile(path, *m_answers, m_worksheet, links);
    } catch (const FileError &e) {
        return {false, e.what()};
    }
    return {true, {}};
}

} // namespace kelvox
