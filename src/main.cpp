#include "flow/program.h"
#include "platform/terminal/terminal.h"

int main() { return pc::terminal::run(planner_main); }
