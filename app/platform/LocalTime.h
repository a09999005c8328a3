#pragma once

#include "core/files/Recovery.h"

#include <QString>

// "on December 11, 2026 at 5:45 PM", in the user's time zone.
QString WhenText(kelvox::RecoveryClock::time_point when);
