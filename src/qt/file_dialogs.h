#pragma once
// What the program's file dialogs share.

class QFileDialog;

namespace corvexa::qt {

// Lets the dialog name and picture the files it lists by their names alone. Qt's own file types
// come from the first bytes of each file, read on the thread that runs the windows: a file whose
// reading never answers (/proc/kmsg, a file on a share that hangs) would freeze the
// program while the dialog merely lists its folder.
void NameFilesByNameOnly(QFileDialog &dialog);

} // namespace corvexa::qt
