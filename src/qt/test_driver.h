#pragma once
// A hook for the window-manager checks, used only when the environment holds CORVEXA_TEST_DRIVER
// (any value). The checks drive the dialogs as a user does, with the X server's mouse and
// keyboard; menu commands and list choices, whose places on the screen depend on fonts, come as
// lines on standard input and go through the window's own controls as a user's click does (the
// menu item's action, the button, the list's choice, a press on a drawn control):
//
//   click FORM CONTROL INDEX        a click on a control or menu item (INDEX -1: no index)
//   choose FORM LIST INDEX ITEM...  choosing the item with that text in a drop-down list
//   windows                         one line "window NAME XID VISIBLE STATE" per loaded window
//                                   (STATE: 0 normal, 1 minimised, 2 maximised, as the window
//                                   knows it)
//   quit                            the main window's Exit
//
// Each command is answered "done" when its handler has ended ("busy" while another handler or a
// dialog runs, "error ..." for a command that names nothing on the screen or a line longer than
// 4096 bytes). Each dialog, when it is shown,
// prints "dialog XID KIND OKX OKY EDITX EDITY TITLE", the button and text field as points inside
// the dialog's own X window (-1 where there is none).

namespace corvexa::qt {

class QtDesk;

void ArmTestDriver(QtDesk &desk);

} // namespace corvexa::qt
