#pragma once
// The program's start: the splash, which starts everything else through its timer.

namespace corvexa::qt {

class QtDesk;

// Shows the splash once the event loop runs, and ends the loop with status 1 if nothing could be
// shown then. A splash shown before the loop runs would run the loop itself, and its timer's
// whole start-up with it, inside the call that shows it.
void StartUp(QtDesk &desk);

} // namespace corvexa::qt
