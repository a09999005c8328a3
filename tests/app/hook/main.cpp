/*
 * Runs the main window with TestHook taking commands from standard input.
 */
#include "TestHook.h"

#include "app/headless/FontStandIns.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/QtMessageSink.h"
#include "app/shell/TfrmMain.h"

// kelvox as the tests drive it through its standard input.
int main(int argc, char *argv[])
{
    KelvoxApplication app(argc, argv);
    FontStandIns::Install();
    QtMessageSink sink;
    kelvox::SetMessageSink(&sink);
    // Declared before the window, the hook outlives it, so the window is destroyed while the
    // hook's prompter is still installed.
    TestHook hook;
    TfrmMain window;
    hook.attach(window);
    window.show();
    const int result = app.exec();
    kelvox::SetMessageSink(nullptr);
    return result;
}
