/* The yardstick for start-up: a native program that prints one line and
   waits for input, with nothing but the C library. */
#include <unistd.h>

int main(void) {
  static const char line[] = "ready\n";
  char c;
  if (write(1, line, sizeof line - 1) < 0) return 1;
  return read(0, &c, 1) < 0;
}
