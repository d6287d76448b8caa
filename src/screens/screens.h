// The data-entry forms: income and tax, retirement funds, assumptions.
#pragma once

// Income and tax form.
void pntinc();
void ininc2();

// Retirement fund form.
void pntret();
void inret();
void sinret();
void retfun();
void save1();

// Assumptions form.
void newass();
void assum();
void chassum();
