#include "app/headless/FontStandIns.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/QtMessageSink.h"
#include "app/shell/TfrmMain.h"

int main(int argc, char *argv[])
{
    KelvoxApplication app(argc, argv);
    FontStandIns::Install();
    QtMessageSink sink;
    // The core gets the sink before the window is built. The sink is cleared once the event loop
    // ends, before the locals are destroyed.
    kelvox::SetMessageSink(&sink);
    TfrmMain window;
    window.show();
    const int result = app.exec();
    kelvox::SetMessageSink(nullptr);
    return result;
}
