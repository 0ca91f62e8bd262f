/*
 * Lets an outside process drive the program: commands arrive as lines on standard input and
 * answers go to standard output. A socket notifier on standard input collects bytes into a line
 * buffer, and each complete line goes to Run. Run lists the windows, or, when the desk is idle,
 * clicks or chooses through the named window's own controls. DialogWatch, an event filter on the
 * whole application, prints a line for each dialog one turn of the loop after its Show. Every
 * answer goes through Say.
 */
#include "qt/test_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "qt/control_item.h"
#include "qt/form_widget.h"
#include "qt/qt_desk.h"

namespace corvexa::qt {

namespace {

// Flushed after each line, so the reading process gets every answer at once rather than when a
// buffer fills.
void Say(const std::string &line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The centre of w in the coordinates of `in`, or (-1, -1) for a missing or hidden widget; the
// dialog line prints that for none.
QPoint Middle(const QWidget *w, const QWidget *in) {
    return w != nullptr && w->isVisible() ? w->mapTo(in, w->rect().center()) : QPoint(-1, -1);
}

// A message box gives its default button, else its Ok button; any other dialog gives the first
// accept-role button of the first button box found. Null when there is none.
QAbstractButton *OkOf(QDialog *d) {
    if (auto *box = qobject_cast<QMessageBox *>(d)) {
        if (box->defaultButton() != nullptr) {
            return box->defaultButton();
        }
        return box->button(QMessageBox::Ok);
    }
    if (auto *buttons = d->findChild<QDialogButtonBox *>()) {
        for (QAbstractButton *b : buttons->buttons()) {
            const auto role = buttons->buttonRole(b);
            if (role == QDialogButtonBox::AcceptRole) {
                return b;
            }
        }
    }
    return nullptr;
}

// Reports a dialog once it is on the screen, with its layout done.
class DialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *d = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && d != nullptr && d->isWindow()) {
            const QPointer<QDialog> dialog(d);
            // Deferred by one turn of the loop so the layout is done; the QPointer turns null if
            // the dialog is destroyed before then.
            QTimer::singleShot(0, this, [dialog] {
                if (!dialog || !dialog->isVisible()) {
                    return;
                }
                const QPoint ok = Middle(OkOf(dialog), dialog);
                const QPoint edit = Middle(dialog->findChild<QLineEdit *>(), dialog);
                // A message box is "message", any other dialog with a text field is "input", the
                // rest are "other".
                const char *kind =
                    qobject_cast<QMessageBox *>(dialog.data()) != nullptr
                        ? "message"
                        : (dialog->findChild<QLineEdit *>() != nullptr ? "input" : "other");
                std::ostringstream line;
                // The window id is printed in hex after "0x", and the stream is switched back to
                // decimal before the coordinates.
                line << "dialog 0x" << std::hex << dialog->winId() << std::dec << ' ' << kind << ' '
                     << ok.x() << ' ' << ok.y() << ' ' << edit.x() << ' ' << edit.y() << ' '
                     << dialog->windowTitle().toStdString();
                Say(line.str());
            });
        }
        // The event is only watched: it goes on unchanged.
        return QObject::eventFilter(watched, event);
    }
};

// A press and release of the left button over a drawn control, delivered to its window's view.
bool ClickDrawn(FormWidget &w, const std::string &control, int index) {
    ControlItem *item = w.ItemFor(control, index);
    if (item == nullptr || !item->isVisible()) {
        return false;
    }
    QWidget *viewport = w.view()->viewport();
    // The item's centre in scene coordinates, mapped to the view's viewport, where the mouse
    // events are sent synchronously.
    const QPoint at = w.view()->mapFromScene(item->sceneBoundingRect().center());
    const QPoint global = viewport->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press carries the left button as held; the release carries none, as after a real
        // release.
        QMouseEvent event(type, QPointF(at), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    return true;
}

// What a user's click on a control does: the menu item's action, the button, the check box or
// the drawn control, each through the window's own dispatch. Empty when it was done.
std::string ClickControl(FormWidget &w, const std::string &control, int index) {
    // Menu actions are tried first, then button widgets, then drawn items; the first match wins.
    if (QAction *action = w.ActionFor(control, index)) {
        if (!action->isEnabled() || !action->isVisible()) {
            return "the menu item is not available";
        }
        action->trigger();
        return {};
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w.WidgetFor(control, index))) {
        if (!button->isVisible() || !button->isEnabled()) {
            return "the button is not available";
        }
        button->click();
        return {};
    }
    return ClickDrawn(w, control, index) ? std::string() : "no such control on the screen";
}

// What a user's choice in a drop-down list does: the list reports the item activated.
std::string ChooseItem(FormWidget &w, const std::string &control, int index,
                       const std::string &item) {
    auto *box = qobject_cast<QComboBox *>(w.WidgetFor(control, index));
    if (box == nullptr || !box->isVisible() || !box->isEnabled()) {
        return "no such list on the screen";
    }
    // Exact text only; with several equal items the first is chosen.
    const int choice = box->findText(QString::fromStdString(item), Qt::MatchExactly);
    if (choice < 0) {
        return "no item " + item;
    }
    box->setCurrentIndex(choice);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // it is emitted here so the window reacts as it would to a user.
    emit box->activated(choice);
    return {};
}

void Run(QtDesk &desk, const std::string &command) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    // windows only reads state, so it is answered even while a handler runs.
    if (verb == "windows") {
        for (Form *f : desk.LoadedForms()) {
            FormWidget *w = desk.WidgetOf(f->name());
            std::ostringstream line;
            line << "window " << f->name() << " 0x" << std::hex
                 << (w != nullptr ? w->winId() : WId{0}) << std::dec << ' '
                 << (w != nullptr && w->isVisible() ? 1 : 0) << ' '
                 << static_cast<int>(f->windowState);
            Say(line.str());
        }
        Say("done");
        return;
    }
    if (verb != "quit" && verb != "click" && verb != "choose") {
        Say("error unknown command " + verb);
        return;
    }
    // Checked before any arguments are read: a busy desk answers "busy" to every click, choose and
    // quit.
    if (!desk.Idle()) {
        Say("busy");
        return;
    }
    // quit is the main window's Exit with no index.
    std::string form = "frmMain", control = "mnuFileExit";
    int index = -1;
    if (verb != "quit") {
        words >> form >> control >> index;
    }
    FormWidget *w = desk.WidgetOf(form);
    if (w == nullptr || w->form() == nullptr) {
        Say("error no window " + form);
        return;
    }
    std::string failure;
    if (verb == "choose") {
        std::string item;
        // The rest of the line, spaces included, after the leading blanks, so an item's text may
        // contain spaces.
        std::getline(words >> std::ws, item);
        failure = ChooseItem(*w, control, index, item);
    } else {
        failure = ClickControl(*w, control, index);
    }
    Say(failure.empty() ? "done" : "error " + failure);
}

} // namespace

void ArmTestDriver(QtDesk &desk) {
    // Line-buffered as well, for output that does not go through Say.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qApp->installEventFilter(new DialogWatch(qApp));
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    // A command is a short line: a longer one is refused, and skipped up to its end.
    struct Input {
        // The bytes of a line not yet ended by a newline.
        std::string pending;
        // Set while the rest of a refused line is thrown away, up to its newline.
        bool skipping = false;
    };
    auto in = std::make_shared<Input>();
    QObject::connect(input, &QSocketNotifier::activated, qApp, [&desk, input, in] {
        constexpr size_t kLongestCommand = 4096;
        char buffer[512];
        // Reads at most 512 bytes per notification; a longer input arrives over several.
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false); // the checks have gone
            return;
        }
        // Line ends are looked for in the new bytes only.
        const std::string_view fresh(buffer, static_cast<size_t>(n));
        size_t from = 0;
        for (;;) {
            const size_t end = fresh.find('\n', from);
            const std::string_view part =
                fresh.substr(from, end == std::string_view::npos ? end : end - from);
            // With 4000 bytes pending and a 200-byte part, the sum passes 4096: one error is
            // printed, the buffer emptied, and the line skipped to its end.
            if (!in->skipping && in->pending.size() + part.size() > kLongestCommand) {
                Say("error line too long");
                in->pending.clear();
                in->skipping = true;
            }
            if (!in->skipping) {
                in->pending.append(part);
            }
            if (end == std::string_view::npos) {
                break;
            }
            if (!in->skipping) {
                // The moved-from string is cleared so it is surely empty for the next line.
                const std::string command = std::move(in->pending);
                in->pending.clear();
                Run(desk, command);
            }
            // A newline always ends skipping, so the line after a refused one is read normally.
            in->skipping = false;
            from = end + 1;
        }
    });
}

} // namespace corvexa::qt
