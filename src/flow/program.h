// The planning program: start-up, title screen, main loop and the phases.
#pragma once

#include "calc/plan.h"

// What the interactive program has computed in this pass: the needs of the
// needs phase and the plan of the plans phase, for the phases after them.
struct Session {
  Needs needs;
  Plan plan;
};
extern Session session;

// The program's entry: never returns; it ends through the orderly exit.
[[noreturn]] void planner_main();
void strt();
void opneeds();
void opplans();
void cmnds();
