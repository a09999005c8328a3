#pragma once

#include <QString>

#include <map>
#include <memory>

class LoadedState;
class QWidget;

// The page panels of the screens read so far, kept so that a page shown again
// is not read and built again. Each is kept with its screen file's size and
// time of change and with the state its controls were read with.
class ScreenCache final {
public:
    ScreenCache();
    ~ScreenCache();
    ScreenCache(const ScreenCache &) = delete;
    ScreenCache &operator=(const ScreenCache &) = delete;

    // The panel kept for a screen file, its controls put back as they were
    // read. Null when none is kept, or when the file has changed or gone
    // since: that panel is deleted and the file must be read again.
    QWidget *Find(const QString &path);
    // Keeps a panel just read from the file and prepared, when Find has none.
    void Keep(const QString &path, QWidget *panel);
    bool Holds(const QWidget *panel) const;
    // Keeps no panel any more, and deletes them but the one on the screen.
    void Clear(const QWidget *shown);

private:
    struct Entry;
    std::map<QString, std::unique_ptr<Entry>> m_entries;
};
