// The tax engine: real rates, payroll tax, filing status, benefit taxation,
// the federal and state income tax now and in the first retirement year.
#pragma once

void reala();
void sstax();
void txstat();
void bentax();
void calcf1();
void curtr();
void newtr();
