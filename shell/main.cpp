#include "shell/shell.h"

// A GUI program (-mwindows) may still enter at main; the command line is read from the system.
int main() {
  return shell::Main();
}
