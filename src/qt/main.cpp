#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "machine/machine.h"
#include "qt/qt_desk.h"
#include "qt/start_up.h"
#include "qt/startup_probe.h"
#include "qt/test_driver.h"
#include "registry/all_forms.h"

namespace {

// Which platform Qt takes, and whether it finds a display, only Qt knows: it says so while the
// QApplication is made, and when nothing answers it reports a fatal message and aborts with a
// core dump. A user should read plainly what is missing instead. Its other messages of that time
// wait until it is known whether the program starts at all.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category; // null where the context had none
    int line;
    QString text;
};

std::mutex heldLock; // the platform may speak from a thread of its own
std::vector<HeldMessage> held;

void HoldWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtFatalMsg) {
        std::fputs("corvexa: no display to show its windows on; it needs a desktop session (or run "
                   "it under xvfb-run).\n",
                   stderr);
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> lock(heldLock);
    held.push_back({type, QByteArray(context.file), QByteArray(context.function),
                    QByteArray(context.category), context.line, text});
}

const char *OrNull(const QByteArray &bytes) {
    return bytes.isNull() ? nullptr : bytes.constData();
}

// Puts Qt's own handling back and gives it what was held.
void StopHolding(QtMessageHandler qtOwn) {
    qInstallMessageHandler(qtOwn);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &m : messages) {
        const QMessageLogContext context(OrNull(m.file), m.line, OrNull(m.function),
                                         OrNull(m.category));
        qtOwn(m.type, context, m.text);
    }
}

} // namespace

int main(int argc, char **argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    const QtMessageHandler qtOwn = qInstallMessageHandler(HoldWhileStarting);
    QApplication app(argc, argv);
    StopHolding(qtOwn);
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
