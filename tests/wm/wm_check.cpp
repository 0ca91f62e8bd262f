// The program on a desktop: its own Xvfb, a real window manager, the real program. The dialogs are
// answered with the X server's mouse and keyboard (XTest), and what stands in front is read from
// the X server's stacking order, as a user would see it.
//
//   corvexa_wm_check WINDOW-MANAGER PROGRAM
//
// The program runs with CORVEXA_TEST_DRIVER set: it prints where each dialog's OK button and text
// field are, and takes menu commands and list choices on standard input (src/qt/test_driver.h).
// Every wait polls with a deadline; none is a bare sleep.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// Generous: a loaded machine may keep any of the three processes off the processor for seconds.
constexpr Ms kDeadline{20000};
constexpr Ms kPoll{20};
// A stacking that lasts this long, polled throughout, is the one the window manager settled on.
constexpr Ms kSettled{400};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Hex(Window w) {
    std::ostringstream s;
    s << "0x" << std::hex << w;
    return s.str();
}

// A child process with its standard input and output on pipes (either may be unused).
struct Child {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
};

Child Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env, bool pipes,
            int keepFd = -1, const std::string &folder = {}) {
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if (pipes && (pipe(toChild) != 0 || pipe(fromChild) != 0)) {
        throw Failure("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0) {
        throw Failure("fork failed");
    }
    if (pid == 0) {
        setpgid(0, 0);
        if (pipes) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
        } else {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        for (const std::string &e : env) {
            putenv(strdup(e.c_str()));
        }
        if (!folder.empty() && chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        std::vector<char *> args;
        for (const std::string &a : argv) {
            args.push_back(strdup(a.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    Child c;
    c.pid = pid;
    if (pipes) {
        close(toChild[0]);
        close(fromChild[1]);
        c.in = toChild[1];
        c.out = fromChild[0];
        fcntl(c.out, F_SETFL, O_NONBLOCK);
    }
    return c;
}

// Asks the process group to end and waits for it; one that does not end in time is killed.
// Whether it ended when asked.
bool Stop(Child &c, Ms grace = Ms{5000}) {
    if (c.pid <= 0) {
        return true;
    }
    bool asked = true;
    kill(-c.pid, SIGTERM);
    const auto end = Clock::now() + grace;
    while (waitpid(c.pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(-c.pid, SIGKILL);
            waitpid(c.pid, nullptr, 0);
            asked = false;
            break;
        }
        std::this_thread::sleep_for(Ms{10});
    }
    kill(-c.pid, SIGKILL); // whatever else the group started
    c.pid = -1;
    return asked;
}

// Polls `ready` until it holds or the deadline passes.
bool PollUntil(const std::function<bool()> &ready, Ms deadline = kDeadline) {
    const auto end = Clock::now() + deadline;
    while (!ready()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// Polls until `ready` has held without a break for kSettled.
bool PollSettled(const std::function<bool()> &ready, Ms deadline = kDeadline) {
    const auto end = Clock::now() + deadline;
    std::optional<Clock::time_point> since;
    while (Clock::now() < end) {
        if (ready()) {
            since = since.value_or(Clock::now());
            if (Clock::now() - *since >= kSettled) {
                return true;
            }
        } else {
            since.reset();
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

int IgnoreXErrors(Display *, XErrorEvent *) {
    return 0; // windows come and go while the checks look at them
}

constexpr const char *kProgramFile = "prog.int";

struct DialogSeen {
    Window xid = 0;
    std::string kind;
    int okX = -1, okY = -1, editX = -1, editY = -1;
    std::string title;
};

class Desktop {
public:
    Desktop(std::string wm, std::string program)
        : wm_(std::move(wm)), program_(std::move(program)) {}
    ~Desktop() {
        Stop(app_);
        Stop(wmProcess_);
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        const bool serverEnded = Stop(xvfb_);
        std::error_code ignored;
        // A server that had to be killed leaves its lock and socket behind.
        if (!serverEnded && !displayName_.empty()) {
            const std::string number = displayName_.substr(1);
            std::filesystem::remove("/tmp/.X" + number + "-lock", ignored);
            std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
        }
        std::filesystem::remove_all(home_, ignored);
    }
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    void Start() {
        StartServer();
        StartWindowManager();
        StartProgram();
    }

    // --- the program's side -------------------------------------------------------------------

    void Send(const std::string &command) {
        const std::string line = command + "\n";
        if (write(app_.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            throw Failure("the program no longer takes commands");
        }
    }

    // The next line of the given kind ("dialog", or the answer to a command), in order.
    std::string NextLine(const std::function<bool(const std::string &)> &wanted,
                         const std::string &what) {
        const auto end = Clock::now() + kDeadline;
        for (;;) {
            for (auto it = lines_.begin(); it != lines_.end(); ++it) {
                if (wanted(*it)) {
                    std::string line = *it;
                    lines_.erase(it);
                    return line;
                }
            }
            const auto left = std::chrono::duration_cast<Ms>(end - Clock::now());
            if (left.count() <= 0) {
                throw Failure("no " + what + " from the program within " +
                              std::to_string(kDeadline.count()) + " ms");
            }
            pollfd p{app_.out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::min<long>(left.count(), 200))) > 0) {
                char buffer[1024];
                const ssize_t n = read(app_.out, buffer, sizeof buffer);
                if (n == 0) {
                    throw Failure("the program ended while " + what + " was awaited");
                }
                if (n > 0) {
                    pending_.append(buffer, static_cast<size_t>(n));
                    size_t nl = 0;
                    while ((nl = pending_.find('\n')) != std::string::npos) {
                        lines_.push_back(pending_.substr(0, nl));
                        pending_.erase(0, nl + 1);
                    }
                }
            }
        }
    }

    DialogSeen NextDialog(const std::string &title) {
        const std::string line =
            NextLine([](const std::string &l) { return l.rfind("dialog ", 0) == 0; },
                     "dialog \"" + title + "\"");
        std::istringstream words(line.substr(7));
        DialogSeen d;
        std::string xid;
        words >> xid >> d.kind >> d.okX >> d.okY >> d.editX >> d.editY;
        std::getline(words >> std::ws, d.title);
        d.xid = static_cast<Window>(std::stoul(xid, nullptr, 16));
        if (d.title != title) {
            throw Failure("expected the dialog \"" + title + "\", got \"" + d.title + "\"");
        }
        if (d.okX < 0) {
            throw Failure("the dialog \"" + title + "\" shows no OK button");
        }
        return d;
    }

    void AwaitDone(const std::string &command) {
        const std::string reply = NextLine(
            [](const std::string &l) {
                return l == "done" || l == "busy" || l.rfind("error", 0) == 0;
            },
            "answer to \"" + command + "\"");
        if (reply != "done") {
            throw Failure("\"" + command + "\" answered: " + reply);
        }
    }

    void Command(const std::string &command) {
        Send(command);
        AwaitDone(command);
    }

    struct Shown {
        Window xid = 0;
        bool visible = false;
        int state = 0; // as the program knows it: 0 normal, 1 minimised, 2 maximised
    };

    // The program's loaded windows, by name.
    std::map<std::string, Shown> Windows() {
        Send("windows");
        std::map<std::string, Shown> out;
        for (;;) {
            const std::string line = NextLine(
                [](const std::string &l) { return l.rfind("window ", 0) == 0 || l == "done"; },
                "window list");
            if (line == "done") {
                return out;
            }
            std::istringstream words(line.substr(7));
            std::string name, xid;
            Shown w;
            words >> name >> xid >> w.visible >> w.state;
            w.xid = static_cast<Window>(std::stoul(xid, nullptr, 16));
            out[name] = w;
        }
    }

    // The X window of a loaded window of the program, once it is visible.
    Window WindowOf(const std::string &form) {
        Window found = 0;
        const bool shown = PollUntil([&] {
            const auto all = Windows();
            const auto it = all.find(form);
            found = it != all.end() && it->second.visible ? it->second.xid : 0;
            return found != 0;
        });
        if (!shown) {
            throw Failure(form + " is not shown");
        }
        return found;
    }

    // Polls until the program reports the window's state (or, with -1, that it is not loaded).
    void AwaitState(const std::string &form, int state) {
        const bool reached = PollUntil([&] {
            const auto all = Windows();
            const auto it = all.find(form);
            return state < 0 ? it == all.end() : it != all.end() && it->second.state == state;
        });
        if (!reached) {
            throw Failure(form + (state < 0 ? " is still loaded" : " does not reach its state"));
        }
    }

    int AwaitExit() {
        int status = 0;
        const bool ended =
            PollUntil([&] { return waitpid(app_.pid, &status, WNOHANG) == app_.pid; });
        if (!ended) {
            throw Failure("the program did not end");
        }
        app_.pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // --- the X server's side ------------------------------------------------------------------

    // The program's viewable windows, bottom to top, as the X server stacks them.
    std::vector<Window> Stack() {
        std::vector<Window> out;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n) == 0) {
            return out;
        }
        for (unsigned int i = 0; i < n; ++i) {
            const Window client = ClientOf(children[i], 3);
            if (client != 0 && Viewable(client)) {
                out.push_back(client);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return out;
    }

    Window Top() {
        const std::vector<Window> s = Stack();
        return s.empty() ? 0 : s.back();
    }

    Window Active() {
        return WindowProperty(DefaultRootWindow(display_), Intern("_NET_ACTIVE_WINDOW"));
    }

    bool Viewable(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(display_, w, &a) != 0 && a.map_state == IsViewable;
    }

    bool Maximised(Window w) {
        return HasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
               HasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    std::string Describe(Window w) {
        if (w == 0) {
            return "none";
        }
        std::string title = "?";
        XTextProperty text{};
        if (XGetWMName(display_, w, &text) != 0 && text.value != nullptr) {
            title = reinterpret_cast<const char *>(text.value);
            XFree(text.value);
        }
        return Hex(w) + " \"" + title + "\"";
    }

    void Click(Window w, int x, int y) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                              &child);
        XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

    void Key(const char *keysym, bool withControl = false) {
        const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
        if (withControl) {
            XTestFakeKeyEvent(display_, control, True, CurrentTime);
        }
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (withControl) {
            XTestFakeKeyEvent(display_, control, False, CurrentTime);
        }
        XSync(display_, False);
    }

    // Letters, digits and the few marks a file name here needs.
    void Type(const std::string &text) {
        for (char c : text) {
            switch (c) {
            case '.':
                Key("period");
                break;
            case '/':
                Key("slash");
                break;
            case '-':
                Key("minus");
                break;
            default:
                Key(std::string(1, c).c_str());
            }
        }
    }

    // What a title bar's buttons and a task bar ask of the window manager.
    void Minimise(Window w) {
        XIconifyWindow(display_, w, DefaultScreen(display_));
        XSync(display_, False);
        if (!PollUntil([&] { return Hidden(w); })) {
            throw Failure(Describe(w) + " was not minimised");
        }
    }

    // The close box: the window manager asks the window to close.
    void Close(Window w) {
        Message(w, w, "WM_PROTOCOLS", static_cast<long>(Intern("WM_DELETE_WINDOW")), NoEventMask);
    }

    void Activate(Window w) {
        // Asked by a pager (2), as a task bar does.
        Message(DefaultRootWindow(display_), w, "_NET_ACTIVE_WINDOW", 2,
                SubstructureRedirectMask | SubstructureNotifyMask);
    }

    bool Hidden(Window w) { return HasState(w, "_NET_WM_STATE_HIDDEN"); }

    // A dialog is answered only when it stands in front with the keyboard: a click or a key would
    // otherwise reach whatever covers it, as it would for a user.
    void AwaitInFront(const DialogSeen &d) {
        if (!PollUntil([&] { return Viewable(d.xid) && Top() == d.xid; })) {
            throw Failure("the dialog \"" + d.title + "\" is not the topmost of the program's " +
                          "windows; in front: " + Describe(Top()));
        }
    }

    void PressOk(const DialogSeen &d) {
        AwaitInFront(d);
        Click(d.xid, d.okX, d.okY);
        if (!PollUntil([&] { return !Viewable(d.xid); })) {
            throw Failure("a click on OK of \"" + d.title + "\" did not close it");
        }
    }

    void Answer(const DialogSeen &d, const std::string &text) {
        if (d.editX < 0) {
            throw Failure("the dialog \"" + d.title + "\" has no text field");
        }
        AwaitInFront(d);
        Click(d.xid, d.editX, d.editY);
        if (!PollUntil([&] { return Active() == d.xid; })) {
            throw Failure("the dialog \"" + d.title + "\" did not take the keyboard");
        }
        Key("a", true); // the whole default
        Type(text);
        PressOk(d);
    }

    // A file dialog: the name typed into its field and taken with Return, as a user does (the
    // field's completion list may cover the dialog's buttons).
    void AnswerFile(const DialogSeen &d, const std::string &name) {
        AwaitInFront(d);
        Click(d.xid, d.editX, d.editY);
        if (!PollUntil([&] { return Active() == d.xid; })) {
            throw Failure("the dialog \"" + d.title + "\" did not take the keyboard");
        }
        Key("a", true);
        Type(name);
        Key("Return");
        if (!PollUntil([&] { return !Viewable(d.xid); })) {
            throw Failure("Return did not close \"" + d.title + "\"");
        }
    }

    // What the screen shows, for a failed check.
    void Screenshot(const std::string &path) {
        const int width = DisplayWidth(display_, DefaultScreen(display_));
        const int height = DisplayHeight(display_, DefaultScreen(display_));
        XImage *image =
            XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return;
        }
        if (FILE *f = std::fopen(path.c_str(), "wb")) {
            std::fprintf(f, "P6\n%d %d\n255\n", width, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>((p >> 16) & 0xFF),
                                                  static_cast<unsigned char>((p >> 8) & 0xFF),
                                                  static_cast<unsigned char>(p & 0xFF)};
                    std::fwrite(rgb, 1, 3, f);
                }
            }
            std::fclose(f);
        }
        XDestroyImage(image);
    }

private:
    void StartServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            throw Failure("pipe failed");
        }
        xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp", "-noreset"},
                      {}, false, fds[1]);
        close(fds[1]);
        std::string number;
        const auto end = Clock::now() + kDeadline;
        while (number.find('\n') == std::string::npos && Clock::now() < end) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char c = 0;
                if (read(fds[0], &c, 1) != 1) {
                    break;
                }
                number += c;
            }
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            throw Failure("Xvfb did not start");
        }
        displayName_ = ":" + number.substr(0, number.find('\n'));
        XSetErrorHandler(IgnoreXErrors);
        PollUntil([&] { return (display_ = XOpenDisplay(displayName_.c_str())) != nullptr; });
        if (display_ == nullptr) {
            throw Failure("cannot open the display " + displayName_);
        }
        int event = 0, error = 0, major = 0, minor = 0;
        if (XTestQueryExtension(display_, &event, &error, &major, &minor) == 0) {
            throw Failure("the X server has no XTEST");
        }
    }

    void StartWindowManager() {
        const std::string env = "DISPLAY=" + displayName_;
        if (wm_ == "metacity") {
            wmProcess_ =
                Spawn({"metacity", "--replace", "--sm-disable", "--no-composite"}, {env}, false);
        } else {
            wmProcess_ = Spawn({wm_, "--sm-disable"}, {env}, false);
        }
        // A window manager of today names its check window on the root window when it is ready.
        const bool ready = PollUntil([&] {
            const Window check =
                WindowProperty(DefaultRootWindow(display_), Intern("_NET_SUPPORTING_WM_CHECK"));
            return check != 0 && WindowProperty(check, Intern("_NET_SUPPORTING_WM_CHECK")) == check;
        });
        if (!ready) {
            throw Failure("the window manager " + wm_ + " did not start");
        }
    }

    void StartProgram() {
        home_ = std::filesystem::temp_directory_path() /
                ("corvexa-wm-" + std::to_string(getpid()) + "-" + wm_);
        std::filesystem::create_directories(home_ / "run");
        std::filesystem::permissions(home_ / "run", std::filesystem::perms::owner_all);
        // A program file in the folder the file dialogs open on: ADD R3,R1,R2, then NOPs.
        if (FILE *f = std::fopen((home_ / kProgramFile).c_str(), "wb")) {
            std::fputs("\"ADD\",3,1,2,0,0,0,0,32\r\n", f);
            for (int slot = 1; slot < 32; ++slot) {
                std::fputs("\"NOP\",0,0,0,0,0,0,0,0\r\n", f);
            }
            std::fclose(f);
        }
        app_ = Spawn({program_},
                     {"DISPLAY=" + displayName_, "HOME=" + home_.string(),
                      "XDG_CONFIG_HOME=" + (home_ / ".config").string(),
                      "XDG_RUNTIME_DIR=" + (home_ / "run").string(), "QT_QPA_PLATFORM=xcb",
                      "CORVEXA_TEST_DRIVER=1"},
                     true, -1, home_.string());
    }

    Atom Intern(const char *name) { return XInternAtom(display_, name, False); }

    bool HasState(Window w, const char *state) {
        const std::vector<Atom> states = AtomsOf(w, Intern("_NET_WM_STATE"));
        return std::find(states.begin(), states.end(), Intern(state)) != states.end();
    }

    // A client message of the kind a window manager sends or takes.
    void Message(Window to, Window about, const char *type, long first, long mask) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = about;
        e.xclient.message_type = Intern(type);
        e.xclient.format = 32;
        e.xclient.data.l[0] = first;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, to, False, mask, &e);
        XSync(display_, False);
    }

    Window WindowProperty(Window w, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        Window value = 0;
        if (XGetWindowProperty(display_, w, property, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (type == XA_WINDOW && format == 32 && count == 1) {
                value = *reinterpret_cast<Window *>(data);
            }
            XFree(data);
        }
        return value;
    }

    std::vector<Atom> AtomsOf(Window w, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<Atom> out;
        if (XGetWindowProperty(display_, w, property, 0, 64, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data != nullptr) {
            const auto *atoms = reinterpret_cast<const Atom *>(data);
            out.assign(atoms, atoms + count);
            XFree(data);
        }
        return out;
    }

    bool OfProgram(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        bool mine = false;
        if (XGetWindowProperty(display_, w, Intern("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            mine = count == 1 &&
                   static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data)) == app_.pid;
            XFree(data);
        }
        return mine;
    }

    // The program's window that a top-level window is or frames, or 0.
    Window ClientOf(Window w, int depth) {
        if (OfProgram(w)) {
            return w;
        }
        if (depth == 0) {
            return 0;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        Window found = 0;
        if (XQueryTree(display_, w, &root, &parent, &children, &n) != 0) {
            for (unsigned int i = n; i > 0 && found == 0; --i) {
                found = ClientOf(children[i - 1], depth - 1);
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
        return found;
    }

    std::string wm_;
    std::string program_;
    std::filesystem::path home_;
    std::string displayName_;
    Display *display_ = nullptr;
    Child xvfb_, wmProcess_, app_;
    std::deque<std::string> lines_;
    std::string pending_;
};

constexpr const char *kAppTitle = "Corvexa Dud17 2006";

// The window stays the topmost of the program's windows, with the keyboard.
void ExpectInFront(Desktop &desk, Window w, const std::string &what) {
    if (!PollSettled([&] { return desk.Top() == w && desk.Active() == w; })) {
        throw Failure(what + " is not in front: topmost " + desk.Describe(desk.Top()) +
                      ", active " + desk.Describe(desk.Active()));
    }
}

// A writer opened by `open` (its start address taken as offered), then a wrong answer to its
// offset prompt: the prompt, "Wrong Entry", the prompt again. The writer stays in front throughout.
void MistypeInWriter(Desktop &desk, const std::string &open, const std::string &writer,
                     const std::string &what) {
    desk.Send(open);
    desk.PressOk(desk.NextDialog("Start Value for PC"));
    desk.AwaitDone(open);
    const Window shown = desk.WindowOf(writer);
    ExpectInFront(desk, shown, what + ", when shown,");
    const std::string choose = "choose " + writer + " Instruction1 0 LW";
    const char *title = "Offset Value for Load/Store";
    desk.Send(choose);
    desk.Answer(desk.NextDialog(title), "abc");
    desk.PressOk(desk.NextDialog("Wrong Entry"));
    desk.Answer(desk.NextDialog(title), "4");
    desk.AwaitDone(choose);
    ExpectInFront(desk, shown, what);
}

// File > "&Load Program" in the five-stage window, with the program file chosen in the file dialog.
// A load that creates the writer asks for its start address first. The writer the load shows stays
// in front, with the keyboard, after "Press Refresh for updating Program Writer".
void LoadProgram(Desktop &desk, bool createsWriter) {
    const std::string load = "click frmMIPSFiveStageInt LoadProg -1";
    desk.Send(load);
    desk.AnswerFile(desk.NextDialog("Load Program"), kProgramFile);
    if (createsWriter) {
        desk.PressOk(desk.NextDialog("Start Value for PC"));
    }
    desk.PressOk(desk.NextDialog(kAppTitle));
    desk.AwaitDone(load);
    ExpectInFront(desk, desk.WindowOf("frmWriteIntProg"),
                  std::string("the writer, after a load that ") +
                      (createsWriter ? "created it," : "found it,"));
}

// A window minimised with its title bar's button, as the program sees it.
Window MinimiseWindow(Desktop &desk, const std::string &form) {
    const Window w = desk.WindowOf(form);
    desk.Minimise(w);
    desk.AwaitState(form, 1);
    return w;
}

// A minimised window that a command asked for is back, maximised, in front.
void ExpectBackMaximised(Desktop &desk, Window w, const std::string &what) {
    if (!PollUntil([&] { return !desk.Hidden(w) && desk.Maximised(w); })) {
        throw Failure(what + " did not come back maximised: " +
                      (desk.Hidden(w) ? "still minimised" : "not maximised"));
    }
    ExpectInFront(desk, w, what);
}

// A simulator window chosen again from the main window's Architecture menu after it was minimised.
void MinimiseAndReopen(Desktop &desk, const std::string &form, const std::string &menu) {
    const Window w = MinimiseWindow(desk, form);
    desk.Command("click frmMain " + menu);
    ExpectBackMaximised(desk, w, form + ", chosen again after it was minimised,");
}

struct Check {
    const char *name;
    std::function<void(Desktop &)> run;
    // Brings the program to where the next check starts after this one failed; none: the next
    // check starts where this one stopped.
    std::function<void(Desktop &)> recover = nullptr;
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-MANAGER PROGRAM\n", argv[0]);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::string wm = argv[1];
    const std::vector<Check> checks = {
        {"the start-up notice stands in front of the splash, and a click on OK goes on",
         [](Desktop &desk) {
             const DialogSeen notice = desk.NextDialog(kAppTitle);
             desk.PressOk(notice);
             const Window main = desk.WindowOf("frmMain");
             if (!PollUntil([&] { return desk.Maximised(main) && desk.Top() == main; })) {
                 throw Failure("the main window " + desk.Describe(main) + " is " +
                               (desk.Maximised(main) ? "" : "not ") +
                               "maximised; topmost: " + desk.Describe(desk.Top()));
             }
         },
         [](Desktop &desk) {
             // A notice out of reach of the mouse still has the keyboard.
             desk.Key("Return");
             desk.WindowOf("frmMain");
         }},
        {"a wrong offset in the integer writer leaves the writer in front",
         [](Desktop &desk) {
             desk.Command("click frmMain mnuMIPS5StageInt 2");
             MistypeInWriter(desk, "click frmMIPSFiveStageInt WrProg -1", "frmWriteIntProg",
                             "the integer writer");
         },
         nullptr},
        {"a load that finds the writer leaves the writer in front",
         [](Desktop &desk) {
             // The user goes back to the five-stage window, which covers the writer.
             const Window five = desk.WindowOf("frmMIPSFiveStageInt");
             desk.Activate(five);
             ExpectInFront(desk, five, "the five-stage window, when the user goes back to it,");
             LoadProgram(desk, false);
         },
         nullptr},
        {"a load that creates the writer leaves the writer in front",
         [](Desktop &desk) {
             // The writer closed with its close box is unloaded; the next load makes it anew.
             desk.Close(desk.WindowOf("frmWriteIntProg"));
             desk.AwaitState("frmWriteIntProg", -1);
             ExpectInFront(desk, desk.WindowOf("frmMIPSFiveStageInt"),
                           "the five-stage window, when the writer has gone,");
             LoadProgram(desk, true);
         },
         nullptr},
        {"a minimised five-stage window comes back when chosen again",
         [](Desktop &desk) {
             MinimiseAndReopen(desk, "frmMIPSFiveStageInt", "mnuMIPS5StageInt 2");
         },
         nullptr},
        {"the five-stage window's Exit brings a minimised main window back",
         [](Desktop &desk) {
             const Window main = MinimiseWindow(desk, "frmMain");
             // Back to the main window, so that the floating-point writer's program waits for
             // the single-cycle window.
             desk.Command("click frmMIPSFiveStageInt Exit -1");
             ExpectBackMaximised(desk, main, "the main window, after Exit,");
         },
         nullptr},
        {"a wrong offset in the floating-point writer leaves the writer in front",
         [](Desktop &desk) {
             MistypeInWriter(desk, "click frmMain mnuFPProgWriter -1", "frmWriteFPProg",
                             "the floating-point writer");
         },
         nullptr},
        {"a single-cycle clock with several dialogs leaves the single-cycle window in front",
         [](Desktop &desk) {
             // The floating-point writer's row 0, LW R0,4(R5), goes to the single-cycle window.
             desk.Command("choose frmWriteFPProg cmbRtField 0 R5");
             desk.Command("click frmWriteFPProg cmdEND -1");
             desk.Command("click frmMain mnuSingleCycle 1");
             const Window single = desk.WindowOf("frmSingleCycle");
             ExpectInFront(desk, single, "the single-cycle window, when shown,");
             desk.Command("click frmSingleCycle Clocking -1");
             // The second clock reads R5 for the load in ID: a first-use prompt, answered wrong.
             desk.Send("click frmSingleCycle Clocking -1");
             const char *prompt = "Initial Value for Register";
             desk.Answer(desk.NextDialog(prompt), "abc");
             desk.PressOk(desk.NextDialog("Wrong Register Entry"));
             desk.Answer(desk.NextDialog(prompt), "7");
             desk.AwaitDone("Clocking");
             ExpectInFront(desk, single, "the single-cycle window");
         },
         nullptr},
        {"a minimised single-cycle window comes back when chosen again",
         [](Desktop &desk) { MinimiseAndReopen(desk, "frmSingleCycle", "mnuSingleCycle 1"); },
         nullptr},
        {"the program ends cleanly from the main window's Exit",
         [](Desktop &desk) {
             desk.Send("quit");
             const int status = desk.AwaitExit();
             if (status != 0) {
                 throw Failure("the program ended with status " + std::to_string(status));
             }
         },
         nullptr},
    };

    int passed = 0, failed = 0;
    try {
        // The program starts in a folder of its own.
        Desktop desk(wm, std::filesystem::absolute(argv[2]).string());
        desk.Start();
        bool going = true;
        for (const Check &check : checks) {
            if (!going) {
                std::printf("NOT RUN [%s] %s\n", wm.c_str(), check.name);
                ++failed;
                continue;
            }
            try {
                check.run(desk);
                std::printf("PASS [%s] %s\n", wm.c_str(), check.name);
                ++passed;
            } catch (const Failure &f) {
                std::printf("FAIL [%s] %s\n     %s\n", wm.c_str(), check.name, f.what());
                ++failed;
#ifdef CORVEXA_ARTEFACT_DIR
                std::filesystem::create_directories(CORVEXA_ARTEFACT_DIR);
                const std::string shot = std::string(CORVEXA_ARTEFACT_DIR) + "/wm-" + wm + "-" +
                                         std::to_string(passed + failed) + ".ppm";
                desk.Screenshot(shot);
                std::printf("     the screen: %s\n", shot.c_str());
#endif
                if (check.recover) {
                    try {
                        check.recover(desk);
                    } catch (const Failure &again) {
                        std::printf("     the later checks cannot start: %s\n", again.what());
                        going = false;
                    }
                }
            }
            std::fflush(stdout);
        }
    } catch (const Failure &f) {
        std::printf("FAIL [%s] the desktop could not be set up: %s\n", wm.c_str(), f.what());
        ++failed;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
