#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

#include "machine/machine.h"
#include "qt/qt_desk.h"
#include "qt/startup_probe.h"
#include "qt/test_driver.h"
#include "registry/all_forms.h"

namespace {

// Whether the windows have somewhere to go. Qt aborts, with a core dump, when its platform finds
// no display; a user should read plainly what is missing instead.
bool DisplayReachable(int argc, char **argv) {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            platform = argv[i + 1];
        }
    }
    if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0) {
        return true; // another platform (offscreen, wayland, ...) answers for itself
    }
    const char *display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        const bool reached = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        return reached;
    }
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return platform == nullptr && wayland != nullptr && *wayland != '\0';
}

} // namespace

int main(int argc, char **argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (!DisplayReachable(argc, argv)) {
        std::fputs("corvexa: no display to show its windows on; it needs a desktop session (or run "
                   "it under xvfb-run).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(corvexa::kAppTitle));
    corvexa::Machine machine;
    corvexa::qt::QtDesk desk(machine);
    corvexa::RegisterAllForms(desk);
    if (std::getenv("CORVEXA_STARTUP_PROBE") != nullptr) {
        corvexa::qt::ArmStartupProbe(desk, sinceMain);
    }
    if (std::getenv("CORVEXA_TEST_DRIVER") != nullptr) {
        corvexa::qt::ArmTestDriver(desk);
    }
    // The splash starts everything else through its timer. It is shown from the running event
    // loop: a splash shown before the loop runs would run the loop itself, and its timer's whole
    // start-up with it, inside the call that shows it.
    QTimer::singleShot(0, &app, [&desk] {
        desk.RunHandler([&desk] { desk.Show("frmSplash"); }, nullptr);
        bool anyVisible = false;
        for (corvexa::Form *form : desk.LoadedForms()) {
            anyVisible = anyVisible || form->visible;
        }
        if (!anyVisible) {
            QCoreApplication::exit(1); // nothing could be shown: do not linger without a window
        }
    });
    return QApplication::exec();
}
