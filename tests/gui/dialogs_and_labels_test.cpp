// The program's file dialogs list a folder without waiting on any file in it, and the about box
// shows every label's whole text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "gui_support.h"
#include "qt/qt_desk.h"
#include "registry/all_forms.h"

namespace corvexa {
namespace {

using gui_test::App;
using gui_test::Pump;
using gui_test::PumpUntil;
using gui_test::WhenDialogOpens;

// A file whose opening does not answer, as /proc/kmsg or a file on a hung share: a lease held on
// it makes every other open wait for the kernel's lease-break time. A dialog that waits on it
// would hold the test that long, so it answers after a while and the test fails with what it
// saw; should even that not free the program, the process ends.
class UnansweringFile {
public:
    explicit UnansweringFile(const QString &path) {
        QFile(path).open(QIODevice::WriteOnly);
        // SIGIO tells the lease holder that someone waits; by default it would end the test.
        std::signal(SIGIO, SIG_IGN);
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
        watchdog_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::seconds(6), [this] { return ended_; })) {
                ::fcntl(fd_, F_SETLEASE, F_UNLCK);
                if (!done_.wait_for(lock, std::chrono::seconds(30), [this] { return ended_; })) {
                    std::fputs("The program still waits on the file; ending the test.\n", stderr);
                    ::_exit(1);
                }
            }
        });
    }
    ~UnansweringFile() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        done_.notify_all();
        watchdog_.join();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    UnansweringFile(const UnansweringFile &) = delete;
    UnansweringFile &operator=(const UnansweringFile &) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread watchdog_;
};

// The longest the event loop stood still while a file dialog was on the screen, timed by a timer
// that wants to fire at every turn of the loop. It counts from the dialog's Show: the dialog's own
// loop may stall before any tick.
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
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (qobject_cast<QFileDialog *>(watched) != nullptr &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            Beat();
            counting_ = event->type() == QEvent::Show;
        }
        return false;
    }

private:
    void Beat() {
        const qint64 now = clock_.elapsed();
        longest_ = counting_ ? std::max(longest_, now - last_) : longest_;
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
    const QAbstractItemModel *model = view != nullptr ? view->model() : nullptr;
    for (int row = 0; model != nullptr && row < model->rowCount(view->rootIndex()); ++row) {
        if (model->index(row, 0, view->rootIndex()).data().toString() == name) {
            return true;
        }
    }
    return false;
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
    UnansweringFile held(folder.filePath(QStringLiteral("first.INT")));
    if (!held.held()) {
        QDir::setCurrent(before);
        GTEST_SKIP() << "this file system grants no leases";
    }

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
            // The name typed, then chosen in the list.
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                field->setText(QStringLiteral("first.INT"));
                Pump(100);
            }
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

// Ink is looked for at three times the screen's scale, to a third of a pixel.
constexpr double kPixelsPerTwip = 3.0 / 15;

// The ink's extent, in twips of the form, of what `draw` paints in twips around `box`.
QRectF InkAround(const QRectF &box, const std::function<void(QPainter &)> &draw) {
    const QRectF window =
        box.adjusted(-box.height(), -box.height(), box.height(), 2 * box.height());
    QImage image((window.size() * kPixelsPerTwip).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.scale(kPixelsPerTwip, kPixelsPerTwip);
        p.translate(-window.topLeft());
        draw(p);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return QRectF(window.left() + left / kPixelsPerTwip, window.top() + top / kPixelsPerTwip,
                  (right - left) / kPixelsPerTwip, (bottom - top) / kPixelsPerTwip);
}

// Every label of a window shows its whole text: the text at the size the label draws it, laid
// out in the label's width, has all its ink inside the label, and the label draws all of it.
void ExpectWholeTexts(const Form &form, const qt::FormWidget &widget) {
    const double slack = 1 / kPixelsPerTwip;
    for (const Control &c : form.controls()) {
        const qt::ControlItem *item = widget.ItemFor(c.name, c.index);
        if (c.kind != ControlKind::Label || item == nullptr || item->text().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(form.name() + "." + ControlKey(c.name, c.index) + " \"" +
                     item->text().toStdString() + "\"");
        const QRectF box = item->boundingRect();
        const QRectF whole = InkAround(box, [&](QPainter &p) {
            p.setFont(item->drawnFont());
            p.setPen(Qt::black);
            p.drawText(QRectF(box.left(), box.top(), box.width(), 100 * box.height()),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, item->text());
        });
        Control bare = item->shown(); // the text alone, without the label's background
        bare.transparent = true;
        qt::ControlItem text(bare, 0);
        text.Update(bare, QApplication::palette());
        const QRectF drawn = InkAround(box, [&](QPainter &p) { text.paint(&p, nullptr, nullptr); });
        EXPECT_GE(whole.top(), box.top() - slack);
        EXPECT_LE(whole.bottom(), box.bottom() + slack);
        EXPECT_LE(whole.width(), box.width() + slack);
        EXPECT_GE(drawn.height(), whole.height() - slack) << "the label cuts its text";
    }
}

TEST(Labels, TheAboutBoxShowsItsWholeTexts) {
    App();
    Machine machine;
    qt::QtDesk desk(machine);
    RegisterAllForms(desk);
    WhenDialogOpens([](QWidget *d) { qobject_cast<QMessageBox *>(d)->accept(); });
    desk.Show("frmMain");
    qt::FormWidget *main = desk.WidgetOf("frmMain");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PumpUntil([main] { return main->isVisible(); }));

    bool checked = false;
    WhenDialogOpens([&](QWidget *dialog) {
        auto *about = qobject_cast<qt::FormWidget *>(dialog);
        if (about == nullptr) {
            dialog->close();
            return;
        }
        ExpectWholeTexts(*about->form(), *about);
        checked = true;
        qobject_cast<QPushButton *>(about->WidgetFor("cmdOK"))->click();
    });
    main->ActionFor("mnuHelpAbout")->trigger(); // returns when the box is closed
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace corvexa
