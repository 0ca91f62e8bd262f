/*
 * Measures how long start-up takes and how much memory it peaks at. A 1 ms timer polls until the
 * main window is visible and maximised, prints that time counted from main() and from process
 * start, with the splash wait taken off both, then clicks a menu item of the main window. It then
 * waits for the five-stage window, prints the time between the two windows and the peak resident
 * memory, and ends the event loop with status 0. Any message box that is the active modal widget
 * is accepted at the next tick, so a dialog cannot stall the polling.
 */
#include "qt/startup_probe.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "qt/form_widget.h"
#include "qt/qt_desk.h"
#include "shell/frmSplash.h"

namespace corvexa::qt {

namespace {

// Milliseconds since the process was started by the system (10 ms resolution), or -1.
double MsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The process name in parentheses may itself hold spaces or ')', so fields are counted from
    // the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    // close + 2 skips the ')' and the space after it, so the stream starts at field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 of the file is the start time; the text after ')' begins at field 3.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    // The start time in field 22 counts clock ticks since boot, so the boot-time clock is the one
    // to compare it with.
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Clock ticks to milliseconds: with 100 ticks per second, 12345 ticks is 123450 ms.
    const double startMs = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
           startMs;
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // stol skips the spaces after the colon and stops at " kB", so "VmHWM:   51200 kB"
            // gives 51200.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// True only for a window that exists, is visible and is maximised.
bool Shown(QtDesk &desk, const char *form) {
    FormWidget *w = desk.WidgetOf(form);
    if (w == nullptr || !w->isVisible() || !w->isMaximized()) {
        return false;
    }
    w->repaint(); // painted now, not at the next turn of the event loop
    return true;
}

} // namespace

void ArmStartupProbe(QtDesk &desk, const QElapsedTimer &sinceMain) {
    // Parented to the application, so the timer lives until the program ends.
    auto *poll = new QTimer(qApp);
    poll->setInterval(1);
    // step and mainAt are shared by every copy of the lambda and keep their values between ticks:
    // step 0 waits for the main window, 1 for the five-stage window, 2 is done.
    auto step = std::make_shared<int>(0);
    auto mainAt = std::make_shared<double>(0);
    QObject::connect(poll, &QTimer::timeout, [&desk, &sinceMain, poll, step, mainAt] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->accept();
            return;
        }
        if (*step == 0 && Shown(desk, "frmMain")) {
            *step = 1;
            const double wait = kSplashWaitSeconds * 1000.0;
            *mainAt = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
            std::fprintf(stderr,
                         "startup probe: main window after %.1f ms since main(), %.1f ms since "
                         "process start, without the %.0f ms splash wait\n",
                         *mainAt - wait, MsSinceProcessStart() - wait, wait);
            Form &main = desk.Get("frmMain");
            // The handler runs through the desk on behalf of the main window; the next step waits
            // for frmMIPSFiveStageInt to be shown.
            desk.RunHandler([&main] { main.Click("mnuMIPS5StageInt", 2); }, &main);
        } else if (*step == 1 && Shown(desk, "frmMIPSFiveStageInt")) {
            *step = 2;
            // Stopped first, so no further tick runs before the loop ends.
            poll->stop();
            const double fiveAt = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
            std::fprintf(stderr, "startup probe: five-stage window %.1f ms after the main window\n",
                         fiveAt - *mainAt);
            std::fprintf(stderr, "startup probe: peak memory %.1f MiB\n",
                         static_cast<double>(PeakKiB()) / 1024.0);
            // exit, not quit: quit asks every window to close, and the windows leave that to the
            // model.
            QCoreApplication::exit(0);
        }
    });
    poll->start();
}

} // namespace corvexa::qt
