#include "qt/test_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <sstream>
#include <string>

#include <unistd.h>

#include "qt/form_widget.h"
#include "qt/qt_desk.h"

namespace corvexa::qt {

namespace {

void Say(const std::string &line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

QPoint Middle(const QWidget *w, const QWidget *in) {
    return w != nullptr && w->isVisible() ? w->mapTo(in, w->rect().center()) : QPoint(-1, -1);
}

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
            QTimer::singleShot(0, this, [dialog] {
                if (!dialog || !dialog->isVisible()) {
                    return;
                }
                const QPoint ok = Middle(OkOf(dialog), dialog);
                const QPoint edit = Middle(dialog->findChild<QLineEdit *>(), dialog);
                const char *kind =
                    qobject_cast<QMessageBox *>(dialog.data()) != nullptr
                        ? "message"
                        : (dialog->findChild<QLineEdit *>() != nullptr ? "input" : "other");
                std::ostringstream line;
                line << "dialog 0x" << std::hex << dialog->winId() << std::dec << ' ' << kind << ' '
                     << ok.x() << ' ' << ok.y() << ' ' << edit.x() << ' ' << edit.y() << ' '
                     << dialog->windowTitle().toStdString();
                Say(line.str());
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

void Run(QtDesk &desk, const std::string &command) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    if (verb == "windows") {
        for (Form *f : desk.LoadedForms()) {
            FormWidget *w = desk.WidgetOf(f->name());
            std::ostringstream line;
            line << "window " << f->name() << " 0x" << std::hex
                 << (w != nullptr ? w->winId() : WId{0}) << std::dec << ' '
                 << (w != nullptr && w->isVisible() ? 1 : 0);
            Say(line.str());
        }
        Say("done");
        return;
    }
    if (!desk.Idle()) {
        Say("busy");
        return;
    }
    std::string form, control;
    int index = -1;
    words >> form >> control >> index;
    Form *f = verb == "quit" ? desk.Find("frmMain") : desk.Find(form);
    if (f == nullptr) {
        Say("error no window " + (verb == "quit" ? std::string("frmMain") : form));
        return;
    }
    if (verb == "quit") {
        desk.RunHandler([f] { f->Click("mnuFileExit"); }, f);
    } else if (verb == "click") {
        desk.RunHandler([f, control, index] { f->Click(control, index); }, f);
    } else if (verb == "choose") {
        std::string item;
        std::getline(words >> std::ws, item);
        Control *list = f->Find(control, index);
        int choice = -1;
        for (size_t i = 0; list != nullptr && i < list->items.size(); ++i) {
            if (list->items[i] == item) {
                choice = static_cast<int>(i);
            }
        }
        if (choice < 0) {
            Say("error no item " + item);
            return;
        }
        desk.RunHandler(
            [f, control, index, choice] {
                if (Control *c = f->Find(control, index)) {
                    c->SetListIndex(choice);
                }
            },
            f);
    } else {
        Say("error unknown command " + verb);
        return;
    }
    Say("done");
}

} // namespace

void ArmTestDriver(QtDesk &desk) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qApp->installEventFilter(new DialogWatch(qApp));
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    auto pending = std::make_shared<std::string>();
    QObject::connect(input, &QSocketNotifier::activated, qApp, [&desk, input, pending] {
        char buffer[512];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false); // the checks have gone
            return;
        }
        pending->append(buffer, static_cast<size_t>(n));
        size_t end = 0;
        while ((end = pending->find('\n')) != std::string::npos) {
            const std::string command = pending->substr(0, end);
            pending->erase(0, end + 1);
            Run(desk, command);
        }
    });
}

} // namespace corvexa::qt
