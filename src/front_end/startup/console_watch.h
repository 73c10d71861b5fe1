// Other drivers may write to the text console while the graphical setup runs: a driver's own
// message box or line of text, or a file explorer that a form opens. All of that paints over the
// setup's picture, which the setup does not otherwise know.
#pragma once

#include <cstdint>

// While it lives, the system table's console is a stand-in that notes each write and passes it on
// to the console. A component that copied the stand-in keeps reaching the console after the watch
// has ended. A watch made inside another does nothing, and so leaves the outer one in place.
//
// The console's input is a stand-in too, for a driver that waits for a key while its box is up and
// the setup's loop does not run: it reads the keys that the setup reads, the on-screen
// keyboard's included, and a tap of the pointer answers a box as Enter. Its own key event lasts
// only as long as the watch; after that the stand-in offers the console's.
class ScopedConsoleWatch {
 public:
  ScopedConsoleWatch();
  ~ScopedConsoleWatch();
  ScopedConsoleWatch(const ScopedConsoleWatch&) = delete;
  ScopedConsoleWatch& operator=(const ScopedConsoleWatch&) = delete;

 private:
  bool installed_ = false;
};

// While it lives, the system table has the console's own input and output back under a watch, for
// an option booted from inside the setup: a shell or loader reads the keys as the console gives
// them, Ctrl and all. The stand-ins are put back after it. Without a watch it does nothing.
class ScopedOwnConsole {
 public:
  ScopedOwnConsole();
  ~ScopedOwnConsole();
  ScopedOwnConsole(const ScopedOwnConsole&) = delete;
  ScopedOwnConsole& operator=(const ScopedOwnConsole&) = delete;

 private:
  bool lent_ = false;
};

// True once for each time that anything has been written to the console since the last call.
bool ConsoleWasWrittenTo();

// The writes to the console that a watch has seen so far.
uint64_t CountConsoleWrites();

// Copies the setup's whole picture to the screen again.
void RedrawWholeScreen();
