/*
 * Keeps the installed Desktop and the real one. instance returns the installed one if set, else a
 * QtDesktop made on first use; install swaps the pointer and returns the old one. The real one
 * hands URLs to the desktop services, starts programs detached, and finds a display only outside
 * the offscreen and minimal platforms when DISPLAY or WAYLAND_DISPLAY is set.
 */
#include "app/platform/QtDesktop.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace {
Desktop *g_installed = nullptr;
}

Desktop &Desktop::instance()
{
    static QtDesktop real;
    return g_installed ? *g_installed : real;
}

Desktop *Desktop::install(Desktop *desktop)
{
    Desktop *previous = g_installed;
    g_installed = desktop;
    return previous;
}

bool QtDesktop::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QtDesktop::hasDisplay() const
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}
