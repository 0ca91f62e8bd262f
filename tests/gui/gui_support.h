#pragma once
// Helpers shared by the offscreen GUI tests: one QApplication, clicks on drawn controls, answers
// to modal dialogs.

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "qt/control_item.h"
#include "qt/form_widget.h"

namespace corvexa::gui_test {

// Made once and never destroyed: tearing Qt down among the program's exit handlers crashes in
// Qt's input-device cleanup.
inline QApplication &App() {
    static int argc = 1;
    static char name[] = "corvexa_gui_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// How long a test waits for what the event loop brings (a tick, a deferred deletion, a window
// shown, activated or repainted): far beyond what that takes, so a loaded or paused machine only
// makes the wait longer.
inline constexpr int kDeadlineMs = 10000;

// Runs the event loop until `done` holds or the deadline passes; whether it held.
[[nodiscard]] inline bool PumpUntil(const std::function<bool()> &done,
                                    int deadlineMs = kDeadlineMs) {
    QElapsedTimer t;
    t.start();
    // Wakes the loop now and then, so a wait with nothing else to deliver still sees its deadline.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (t.elapsed() > deadlineMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Waits until `w` is the active window, then delivers what its activation queued (the repaint of
// a window brought to the front), so that it is not counted as something done later.
[[nodiscard]] inline bool PumpUntilActive(const QWidget *w) {
    if (!PumpUntil([w] { return QApplication::activeWindow() == w; })) {
        return false;
    }
    QCoreApplication::sendPostedEvents();
    return true;
}

// A maximised window once the platform has given it the screen; a size set before then would be
// undone when the platform's answer arrives.
inline bool FillsItsScreen(const QWidget *w) {
    return w->isVisible() && w->isMaximized() && w->screen() != nullptr &&
           w->frameGeometry() == w->screen()->availableGeometry();
}

// Runs the event loop for a while: only for showing that nothing happens. It always delivers what
// is already queued, however slow the machine, so a queued reaction cannot slip past it.
inline void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < ms);
}

// A left click in the middle of a drawn control, through the view as a user's mouse would do it.
inline void ClickItem(qt::FormWidget &w, const qt::ControlItem &item) {
    QWidget *vp = w.view()->viewport();
    const QPoint at = w.view()->mapFromScene(item.boundingRect().center());
    const QPointF global = vp->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

// Hands the next modal dialog to `answer` as soon as it is open.
inline void WhenDialogOpens(std::function<void(QWidget *)> answer) {
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

} // namespace corvexa::gui_test
