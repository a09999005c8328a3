/*
 * Turns a recovery-clock time into English words in the local time zone, reading its time since
 * epoch as milliseconds since the Unix epoch; the fixed locale keeps month names and AM/PM
 * English.
 */
#include "app/platform/LocalTime.h"

#include <QDateTime>
#include <QLocale>

QString WhenText(kelvox::RecoveryClock::time_point when)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(local, QStringLiteral("'on' MMMM d, yyyy 'at' h:mm AP"));
}
