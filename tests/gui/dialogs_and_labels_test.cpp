// The program's file dialogs list a folder without waiting on any file in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui_support.h"
#include "qt/qt_desk.h"

namespace corvexa {
namespace {

using gui_test::App;
using gui_test::Pump;
using gui_test::PumpUntil;
using gui_test::WhenDialogOpens;

// A file whose opening does not answer until it is released, as /proc/kmsg or a file on a hung
// share: a lease held on it makes every other open wait for the kernel's lease-break time.
class UnansweringFile {
public:
    explicit UnansweringFile(const QString &path) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("NOP\r\n");
            file.close();
        }
        // The kernel tells the lease holder that someone waits with SIGIO, which would end us.
        std::signal(SIGIO, SIG_IGN);
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
    }
    ~UnansweringFile() {
        Release();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UnansweringFile(const UnansweringFile &) = delete;
    UnansweringFile &operator=(const UnansweringFile &) = delete;

    bool held() const { return held_; }
    void Release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (held_) {
            ::fcntl(fd_, F_SETLEASE, F_UNLCK);
            held_ = false;
        }
    }

private:
    std::mutex mutex_;
    int fd_ = -1;
    bool held_ = false;
};

// A dialog that waits on the file would hold the test for the lease-break time: the file answers
// after a while, so the test fails with what it saw; should even that not free the program, the
// process ends.
class Watchdog {
public:
    explicit Watchdog(UnansweringFile &file)
        : thread_([this, &file] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (cv_.wait_for(lock, std::chrono::seconds(6), [this] { return done_; })) {
                  return;
              }
              file.Release();
              if (!cv_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) {
                  std::fputs("The file dialog test is stuck; ending it.\n", stderr);
                  std::fflush(stderr);
                  ::_exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// The longest the event loop stood still while a file dialog was on the screen, measured by a
// timer that wants to fire at every turn of the loop.
class StandStill : public QObject {
public:
    StandStill() {
        clock_.start();
        connect(&beat_, &QTimer::timeout, this, [this] { Beat(); });
        beat_.start(0);
        QApplication::instance()->installEventFilter(this);
    }
    ~StandStill() override { QApplication::instance()->removeEventFilter(this); }
    StandStill(const StandStill &) = delete;
    StandStill &operator=(const StandStill &) = delete;

    qint64 longestMs() const { return longest_; }

protected:
    // From the moment the dialog shows: what its own loop does before the first tick counts.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (qobject_cast<QFileDialog *>(watched) != nullptr) {
            if (event->type() == QEvent::Show) {
                counting_ = true;
                last_ = clock_.elapsed();
            } else if (event->type() == QEvent::Hide) {
                Beat();
                counting_ = false;
            }
        }
        return false;
    }

private:
    void Beat() {
        const qint64 now = clock_.elapsed();
        if (counting_) {
            longest_ = std::max(longest_, now - last_);
        }
        last_ = now;
    }

    QTimer beat_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    bool counting_ = false;
};

bool Lists(const QFileDialog &dialog, const QString &name) {
    const auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    if (view == nullptr || view->model() == nullptr) {
        return false;
    }
    const QAbstractItemModel &model = *view->model();
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row) {
        if (model.index(row, 0, view->rootIndex()).data().toString() == name) {
            return true;
        }
    }
    return false;
}

void Type(QWidget &field, const QString &text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&field, &release);
    }
}

// Far longer than any repaint of the dialog takes, far shorter than the file holds out.
constexpr qint64 kStoodStillMs = 2000;

TEST(FileDialogs, AFolderHoldingFilesThatDoNotAnswerIsListedWithoutWaiting) {
    App();
    QTemporaryDir settings;
    QTemporaryDir folder;
    ASSERT_TRUE(settings.isValid() && folder.isValid());
    // Qt's dialog would start in the folder it visited last, kept in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    for (const char *name : {"second.INT", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ADD R1, R2, R3\r\n");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0600),
              0);
    UnansweringFile held(folder.filePath(QStringLiteral("first.INT")));
    if (!held.held()) {
        QDir::setCurrent(before);
        GTEST_SKIP() << "this file system grants no leases";
    }
    const Watchdog watchdog(held);

    Machine machine;
    qt::QtDesk desk(machine);
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        const StandStill stood;
        QString shownFolder;
        bool listed = false;
        WhenDialogOpens([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (dialog == nullptr) {
                w->close();
                return;
            }
            shownFolder = dialog->directory().absolutePath();
            listed = PumpUntil([dialog] {
                return Lists(*dialog, QStringLiteral("first.INT")) &&
                       Lists(*dialog, QStringLiteral("second.INT"));
            });
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                Type(*field, QStringLiteral("pipe"));
                Pump(100);
                field->clear();
                Type(*field, QStringLiteral("first.INT"));
                Pump(100);
            }
            dialog->selectFile(QStringLiteral("second.INT"));
            Pump(100);
            dialog->selectFile(QStringLiteral("first.INT"));
            Pump(100);
            dialog->reject();
        });
        const std::optional<std::string> chosen =
            save ? desk.SaveFileName("Save Program", "Integer MIPS Program (*.INT)|*.int", "INT")
                 : desk.OpenFileName("Load Program", "Integer MIPS Program (*.INT)|*.int", "INT");
        EXPECT_FALSE(chosen.has_value());
        EXPECT_EQ(shownFolder, QDir(folder.path()).absolutePath());
        EXPECT_TRUE(listed);
        EXPECT_LT(stood.longestMs(), kStoodStillMs)
            << "the program stood still while its file dialog listed the folder";
    }
    QDir::setCurrent(before);
}


} // namespace
} // namespace corvexa
