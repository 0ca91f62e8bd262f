#include "qt/file_dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace corvexa::qt {

namespace {

// Nothing here opens a file: the folder's listing has already looked at each one, and the name
// says the rest.
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override {
        if (info.isRoot()) {
            return icon(Drive);
        }
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo &info) const override {
        if (!info.isFile()) {
            return QFileIconProvider::type(info); // names folders, links and devices unopened
        }
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

} // namespace

void NameFilesByNameOnly(QFileDialog &dialog) {
    // Qt keeps only a pointer to it: it must outlive every dialog.
    static NameOnlyIcons icons;
    dialog.setIconProvider(&icons);
}

} // namespace corvexa::qt
