#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

#include "machine/machine.h"
#include "qt/qt_desk.h"
#include "qt/start_up.h"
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
    corvexa::qt::StartUp(desk);
    return QApplication::exec();
}
