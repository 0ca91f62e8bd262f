#include "qt/start_up.h"

#include <QCoreApplication>
#include <QTimer>

#include "qt/qt_desk.h"
#include "ui/form.h"

namespace corvexa::qt {

void StartUp(QtDesk &desk) {
    QTimer::singleShot(0, QCoreApplication::instance(), [&desk] {
        desk.RunHandler([&desk] { desk.Show("frmSplash"); }, nullptr); // no window serves it
        bool anyVisible = false;
        for (Form *form : desk.LoadedForms()) {
            anyVisible = anyVisible || form->visible;
        }
        if (!anyVisible) {
            QCoreApplication::exit(1); // nothing could be shown: do not linger without a window
        }
    });
}

} // namespace corvexa::qt
