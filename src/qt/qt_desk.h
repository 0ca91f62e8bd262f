#pragma once
// The Desk of the real program: one FormWidget per loaded form, real dialogs, the per-user
// settings store, the system beep. Every handler the user starts runs through RunHandler, which
// re-syncs every visible window when the handler is done.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/desk.h"

class QDialog;
class QEventLoop;
class QWidget;

namespace corvexa::qt {

class FormWidget;

// "Description|pattern;pattern|..." as the system writes file filters, as Qt wants them.
QString QtFileFilter(const std::string &filter);

class QtDesk : public Desk {
public:
    explicit QtDesk(Machine &machine);
    ~QtDesk() override;
    QtDesk(const QtDesk &) = delete;
    QtDesk &operator=(const QtDesk &) = delete;

    void MessageBox(const std::string &text, const std::string &title = "",
                    MsgIcon icon = MsgIcon::None) override;
    std::optional<std::string> InputBox(const std::string &prompt, const std::string &title = "",
                                        const std::string &defaultAnswer = "") override;
    std::optional<std::string> OpenFileName(const std::string &title, const std::string &filter,
                                            const std::string &defaultExt) override;
    std::optional<std::string> SaveFileName(const std::string &title, const std::string &filter,
                                            const std::string &defaultExt) override;
    void Beep() override;
    std::optional<std::string> GetSetting(const std::string &app, const std::string &section,
                                          const std::string &key) override;
    void SaveSetting(const std::string &app, const std::string &section, const std::string &key,
                     const std::string &value) override;
    double MonotonicSeconds() override;
    bool StartProgram(const std::string &path) override;
    void ProcessEvents() override;
    void Animate(double seconds) override;

    // Runs one handler started by the user or a timer, then brings every visible window up to
    // date. A handler that throws is reported and does not take the program down. `serving` is
    // the window whose handler it is (none for the program's own start): the dialogs the handler
    // opens belong to it, or to a window it has shown since.
    void RunHandler(const std::function<void()> &handler, const Form *serving);
    // The user's close box: ask the form, then unload it.
    void UserClose(Form &form);
    // Timer ticks and focus events that come while a handler (or a dialog inside it) is running
    // are dropped, so no handler ever starts in the middle of another one.
    bool Idle() const;

    void SyncVisible();
    FormWidget *WidgetOf(const std::string &name) const;
    int HandlerDepth() const { return depth_; }
    // The window a dialog opened now belongs to: of the innermost handler, the window it showed
    // last, else its own window, while on the screen; else the window the user last had in front;
    // none when no window shows.
    QWidget *DialogOwner() const;
    // A window came to the front or took the focus.
    void Fronted(const FormWidget *widget);

protected:
    void OnCreated(Form &form) override;
    void OnChanged(Form &form) override;
    void OnShown(Form &form) override;
    void OnModal(Form &form, Form *owner) override;
    void OnUnloading(Form &form) override;

private:
    // An open or save dialog (a QFileDialog::AcceptMode) for one file name.
    std::optional<std::string> FileName(const std::string &title, const std::string &filter,
                                        const std::string &defaultExt, int acceptMode);
    // Runs a dialog owned by DialogOwner(): the window manager keeps the owner under it and gives
    // the owner the focus back when it closes.
    int RunDialog(QDialog &dialog);
    void Retire(FormWidget *widget);
    void AfterOutermostHandler();
    void EndModalOf(const std::string &name);

    struct ModalRun {
        std::string name;
        QEventLoop *loop;
        int baseDepth;
    };

    std::map<std::string, QPointer<FormWidget>> widgets_;
    std::vector<QPointer<FormWidget>> retired_;
    std::vector<QPointer<FormWidget>> dying_; // deletion handed to the event loop
    std::vector<ModalRun> modal_;
    struct Serving {
        std::string window; // whose handler runs (empty: the program's own)
        std::string shown;  // the window that handler showed last
    };
    std::vector<Serving> serving_;    // innermost last
    std::vector<std::string> fronts_; // windows in the order they came to the front, last on top
    QElapsedTimer clock_;
    double animationDue_ = 0; // seconds on clock_ when the animation's current step is due
    double lastFrame_ = 0;
    int depth_ = 0;
    bool everShown_ = false;
};

} // namespace corvexa::qt
