// The what-if phase: change the plan, recompute, compare.
#pragma once

void pntgap();
void gap2();
void gapno();
void ingap();
void lood();
void newrun();
void fundin1();
void need1();

// Writes an amount into a 7-character contribution field in the form
// "%7.0f"; an amount too wide for that keeps its value in the shortest
// exponent form that fits.
void setcont(char (&field)[8], float value);
