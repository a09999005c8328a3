/*
 * Keeps one entry per screen file path: its panel, the file's size and time of change taken when
 * kept, and a LoadedState made from the panel. Find returns a panel only while the panel still
 * exists and the file matches; otherwise it deletes the panel and drops the entry, so the caller
 * reads the file and calls Keep again.
 */
#include "app/screens/ScreenCache.h"

#include "app/screens/LoadedState.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

// Panel is a guarded pointer, so a panel deleted elsewhere reads as null and Find treats its entry
// as stale.
struct ScreenCache::Entry {
    QPointer<QWidget> Panel;
    QDateTime Modified;
    qint64 Size = -1;
    std::unique_ptr<LoadedState> State;
};

namespace {

bool SameFile(const QFileInfo &file, const QDateTime &modified, qint64 size)
{
    return file.exists() && file.size() == size && file.lastModified() == modified;
}

} // namespace

ScreenCache::ScreenCache() = default;
ScreenCache::~ScreenCache() = default;

QWidget *ScreenCache::Find(const QString &path)
{
    const auto found = m_entries.find(path);
    if (found == m_entries.end())
        return nullptr;
    Entry &entry = *found->second;
    if (entry.Panel && SameFile(QFileInfo(path), entry.Modified, entry.Size)) {
        entry.State->Restore();
        return entry.Panel;
    }
    delete entry.Panel.data();
    m_entries.erase(found);
    return nullptr;
}

void ScreenCache::Keep(const QString &path, QWidget *panel)
{
    const QFileInfo file(path);
    auto entry = std::make_unique<Entry>();
    entry->Panel = panel;
    entry->Modified = file.lastModified();
    entry->Size = file.size();
    entry->State = std::make_unique<LoadedState>(panel);
    m_entries[path] = std::move(entry);
}

bool ScreenCache::Holds(const QWidget *panel) const
{
    for (const auto &[path, entry] : m_entries)
        if (entry->Panel == panel)
            return true;
    return false;
}

void ScreenCache::Clear(const QWidget *shown)
{
    for (const auto &[path, entry] : m_entries)
        if (entry->Panel != shown)
            delete entry->Panel.data();
    m_entries.clear();
}
