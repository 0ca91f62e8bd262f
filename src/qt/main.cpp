#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "machine/machine.h"
#include "qt/qt_desk.h"
#include "qt/startup_probe.h"
#include "qt/test_driver.h"
#include "registry/all_forms.h"

int main(int argc, char **argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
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
        desk.RunHandler([&desk] { desk.Show("frmSplash"); });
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
