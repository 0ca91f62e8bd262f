#include "qt/qt_desk.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSpacerItem>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "qt/control_item.h"
#include "qt/file_dialogs.h"
#include "qt/form_widget.h"

namespace corvexa::qt {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

constexpr double kFrameSeconds = 1.0 / 60; // how often an animation shows its progress
constexpr double kAnimationGap = 0.25;     // a pause longer than this starts a new animation

QString TitleOr(const std::string &title) {
    return QString::fromStdString(title.empty() ? std::string(kAppTitle) : title);
}

QString Suffix(const std::string &defaultExt) {
    QString s = QString::fromStdString(defaultExt);
    while (s.startsWith(QLatin1Char('.'))) {
        s.remove(0, 1);
    }
    return s;
}

} // namespace

QString QtFileFilter(const std::string &filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    static const QRegularExpression inParens(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        // Patterns a description already shows in parentheses are kept and merged with the
        // pattern part, so "(*.INT)|*.int" matches both spellings on a case-sensitive system.
        const QRegularExpressionMatch m = inParens.match(description);
        if (m.hasMatch()) {
            for (const QString &p : m.captured(1).split(
                     QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
                patterns << p;
            }
            description = description.left(m.capturedStart()).trimmed();
        }
        for (const QString &p : parts[i + 1].split(QRegularExpression(QStringLiteral("[;\\s]+")),
                                                   Qt::SkipEmptyParts)) {
            if (!patterns.contains(p)) {
                patterns << p;
            }
        }
        if (patterns.isEmpty()) {
            patterns << QStringLiteral("*");
        }
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QtDesk::QtDesk(Machine &machine) : Desk(machine) {
    clock_.start();
    // The program ends when its last window goes, as the model decides (see RunHandler).
    QApplication::setQuitOnLastWindowClosed(false);
}

QtDesk::~QtDesk() {
    // Windows go before the forms they show.
    for (auto &[name, widget] : widgets_) {
        delete widget.data();
    }
    widgets_.clear();
    for (auto &widget : retired_) {
        delete widget.data();
    }
    retired_.clear();
    // Windows whose deferred deletion the event loop did not reach before it ended.
    for (auto &widget : dying_) {
        delete widget.data();
    }
    dying_.clear();
}

FormWidget *QtDesk::WidgetOf(const std::string &name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second.data();
}

bool QtDesk::Idle() const {
    return depth_ == (modal_.empty() ? 0 : modal_.back().baseDepth);
}

void QtDesk::OnCreated(Form &form) {
    if (FormWidget *old = WidgetOf(form.name())) {
        Retire(old);
    }
    FormWidget *widget = new FormWidget(*this, form);
    widgets_[form.name()] = widget;
    // Timers enabled in the design run from the moment the window is made, before its loading
    // code: a load that takes a while finds their first tick due.
    widget->SyncTimers();
}

void QtDesk::OnChanged(Form &form) {
    FormWidget *w = WidgetOf(form.name());
    if (w == nullptr || w->form() != &form) {
        return;
    }
    if (form.visible) {
        everShown_ = true;
    } else {
        EndModalOf(form.name());
    }
    if (depth_ == 0) {
        w->SyncAll();
    } else if (w->isVisible()) {
        w->SyncWindow();
    }
    // A window that appears inside a handler is shown when the handler is done, in the state it
    // leaves: one made visible and then maximised appears maximised at once.
}

void QtDesk::OnShown(Form &form) {
    // A window a handler shows is the one the user works in from then on: the handler's later
    // dialogs belong to it, so that it stays in front when they close.
    if (!serving_.empty()) {
        serving_.back().shown = form.name();
    }
    FormWidget *w = WidgetOf(form.name());
    if (w != nullptr && w->form() == &form) {
        w->RequestFront();
        if (depth_ == 0) {
            w->SyncWindow();
        }
    }
}

void QtDesk::OnModal(Form &form, Form *owner) {
    QPointer<FormWidget> w = WidgetOf(form.name());
    if (!w || !form.visible) {
        return;
    }
    SyncVisible();
    w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    if (FormWidget *ow = owner != nullptr ? WidgetOf(owner->name()) : nullptr) {
        w->winId();
        if (w->windowHandle() != nullptr && ow->windowHandle() != nullptr) {
            w->windowHandle()->setTransientParent(ow->windowHandle());
        }
    }
    w->SyncWindow();
    QEventLoop loop;
    modal_.push_back({form.name(), &loop, depth_});
    loop.exec(QEventLoop::DialogExec);
    modal_.pop_back();
    if (w) {
        const bool shown = w->isVisible();
        w->hide();
        w->setWindowModality(Qt::NonModal);
        if (shown) {
            w->SyncWindow();
        }
    }
}

void QtDesk::EndModalOf(const std::string &name) {
    for (ModalRun &run : modal_) {
        if (run.name == name) {
            run.loop->quit();
        }
    }
}

void QtDesk::OnUnloading(Form &form) {
    FormWidget *w = WidgetOf(form.name());
    if (w != nullptr && w->form() == &form) {
        widgets_.erase(form.name());
        Retire(w);
    }
    EndModalOf(form.name());
}

void QtDesk::Retire(FormWidget *widget) {
    widget->Detach();
    // A handler of this very window may still be running: it goes when all handlers are done.
    retired_.emplace_back(widget);
    if (depth_ == 0) {
        AfterOutermostHandler();
    }
}

void QtDesk::SyncVisible() {
    // Showing a window may run the event loop (a splash does, before the program's loop runs),
    // and a handler run there may make or unload windows: the list is taken first.
    std::vector<QPointer<FormWidget>> all;
    all.reserve(widgets_.size());
    for (auto &[name, widget] : widgets_) {
        all.push_back(widget);
    }
    for (QPointer<FormWidget> &widget : all) {
        if (!widget) {
            continue;
        }
        const Form *f = widget->form();
        if (f != nullptr && f->visible) {
            widget->SyncAll();
        } else {
            widget->SyncWindow();
            widget->SyncTimers();
        }
    }
}

void QtDesk::RunHandler(const std::function<void()> &handler, const Form *serving) {
    {
        // Whatever the handler does, its window stops serving when it ends.
        struct Scope {
            QtDesk &desk;
            Scope(QtDesk &d, const Form *serving) : desk(d) {
                ++desk.depth_;
                desk.serving_.push_back({serving != nullptr ? serving->name() : std::string(), {}});
            }
            ~Scope() {
                desk.serving_.pop_back();
                --desk.depth_;
            }
            Scope(const Scope &) = delete;
            Scope &operator=(const Scope &) = delete;
        } scope(*this, serving);
        try {
            const Busy busy(*this);
            handler();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "corvexa: a command failed: %s\n", e.what());
            MessageBox(std::string("This command could not be completed:\n") + e.what(), "",
                       MsgIcon::Critical);
        } catch (...) {
            std::fputs("corvexa: a command failed\n", stderr);
            MessageBox("This command could not be completed.", "", MsgIcon::Critical);
        }
    }
    SyncVisible();
    if (depth_ == 0) {
        AfterOutermostHandler();
    }
}

void QtDesk::AfterOutermostHandler() {
    for (auto &widget : retired_) {
        if (widget) {
            widget->deleteLater();
            dying_.push_back(widget);
        }
    }
    retired_.clear();
    std::erase_if(dying_, [](const QPointer<FormWidget> &w) { return w.isNull(); });
    bool anyVisible = false;
    for (Form *f : LoadedForms()) {
        anyVisible = anyVisible || f->visible;
    }
    if (everShown_ && !anyVisible) {
        QCoreApplication::quit();
    }
}

void QtDesk::UserClose(Form &form) {
    const std::string name = form.name();
    RunHandler(
        [this, &form, name] {
            if (form.QueryClose()) {
                Unload(name);
            }
        },
        &form);
}

namespace {

bool OnScreen(const FormWidget *w) {
    return w != nullptr && w->form() != nullptr && w->isVisible() && !w->isMinimized();
}

// Room for a title on the dialog's title bar: the title in the dialog font made bold, as title
// bars mostly show it, and beside it the title bar's buttons.
int TitleRoom(const QWidget &dialog, const QString &title) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    constexpr int kTitleButtons = 4; // a menu button and three on the right, as most bars have
    return metrics.horizontalAdvance(title) + kTitleButtons * 2 * metrics.height();
}

} // namespace

void QtDesk::Fronted(const FormWidget *widget) {
    if (widget == nullptr || widget->form() == nullptr) {
        return;
    }
    std::erase(fronts_, widget->formName());
    fronts_.push_back(widget->formName());
}

QWidget *QtDesk::DialogOwner() const {
    for (auto it = serving_.rbegin(); it != serving_.rend(); ++it) {
        for (const std::string *name : {&it->shown, &it->window}) {
            FormWidget *w = name->empty() ? nullptr : WidgetOf(*name);
            if (OnScreen(w)) {
                return w;
            }
        }
    }
    auto *active = qobject_cast<FormWidget *>(QApplication::activeWindow());
    if (OnScreen(active)) {
        return active;
    }
    for (auto it = fronts_.rbegin(); it != fronts_.rend(); ++it) {
        FormWidget *w = WidgetOf(*it);
        if (OnScreen(w)) {
            return w;
        }
    }
    return nullptr;
}

int QtDesk::RunDialog(QDialog &dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    const int room = TitleRoom(dialog, dialog.windowTitle());
    // Dialogs size themselves to their layouts, so the room is a spacer across the layout. An
    // input dialog makes its layout when it is first measured.
    (void)dialog.minimumSizeHint();
    auto *strut = new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        grid->addItem(strut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else if (auto *box = qobject_cast<QBoxLayout *>(dialog.layout())) {
        box->addItem(strut);
    } else {
        delete strut;
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), room));
    }
    // Nothing is raised afterwards: a window manager hands the focus back to the window the
    // dialog belongs to, the one the user works in.
    return dialog.exec();
}

void QtDesk::MessageBox(const std::string &text, const std::string &title, MsgIcon icon) {
    SyncVisible();
    QMessageBox box(ToQtIcon(icon), TitleOr(title), DisplayText(text), QMessageBox::Ok,
                    DialogOwner());
    box.setDefaultButton(QMessageBox::Ok);
    RunDialog(box);
}

std::optional<std::string> QtDesk::InputBox(const std::string &prompt, const std::string &title,
                                            const std::string &defaultAnswer) {
    SyncVisible();
    QInputDialog dialog(DialogOwner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(TitleOr(title));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultAnswer));
    if (RunDialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

std::optional<std::string> QtDesk::OpenFileName(const std::string &title, const std::string &filter,
                                                const std::string &defaultExt) {
    return FileName(title, filter, defaultExt, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDesk::SaveFileName(const std::string &title, const std::string &filter,
                                                const std::string &defaultExt) {
    return FileName(title, filter, defaultExt, QFileDialog::AcceptSave);
}

std::optional<std::string> QtDesk::FileName(const std::string &title, const std::string &filter,
                                            const std::string &defaultExt, int acceptMode) {
    SyncVisible();
    QFileDialog dialog(DialogOwner(), QString::fromStdString(title));
    NameFilesByNameOnly(dialog);
    dialog.setAcceptMode(static_cast<QFileDialog::AcceptMode>(acceptMode));
    // A name that names no file is the caller's to report, as it reports every failed read.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // a save replaces the file unasked
    dialog.setNameFilter(QtFileFilter(filter));
    dialog.setDefaultSuffix(Suffix(defaultExt));
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

void QtDesk::Beep() {
    QApplication::beep();
}

std::optional<std::string> QtDesk::GetSetting(const std::string &app, const std::string &section,
                                              const std::string &key) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvexa"),
                    QString::fromStdString(app));
    const QString path =
        QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
    if (!store.contains(path)) {
        return std::nullopt;
    }
    return store.value(path).toString().toStdString();
}

void QtDesk::SaveSetting(const std::string &app, const std::string &section, const std::string &key,
                         const std::string &value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Corvexa"),
                    QString::fromStdString(app));
    store.setValue(QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key),
                   QString::fromStdString(value));
}

double QtDesk::MonotonicSeconds() {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

bool QtDesk::StartProgram(const std::string &path) {
    return QProcess::startDetached(QString::fromStdString(path), {});
}

void QtDesk::ProcessEvents() {
    SyncVisible();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Each frame lets the event loop paint, without user input; timer ticks, focus changes and close
// boxes that come while a handler runs are dropped (see Idle), so no other handler starts. The
// steps are timed from the first, so their total is as asked however long painting takes.
void QtDesk::Animate(double seconds) {
    const double now = MonotonicSeconds();
    if (now - animationDue_ > kAnimationGap) {
        animationDue_ = now;
    }
    animationDue_ += seconds;
    if (now - lastFrame_ >= kFrameSeconds) {
        lastFrame_ = now;
        ProcessEvents();
    }
    const double wait = animationDue_ - MonotonicSeconds();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

} // namespace corvexa::qt
