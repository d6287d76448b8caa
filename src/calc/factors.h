// Interest factors of the Social Security levelling and the projection. Each
// takes its limit where the rate vanishes against 1, so a rate of 0 is never
// a division by zero.
#pragma once

// ((1 + r)^n - 1) / r, the value after n years of 1 paid at each year's end;
// n where the rate vanishes.
double growth(double r, double n);

// (1 - (1 + r)^-n) / r, the present value of n yearly payments of 1; n where
// the rate vanishes.
double present_value(double r, double n);

// (1 - (1 + i)^-n) / (i n), today's value of a pension fixed in dollars,
// averaged over n payout years; 1 without inflation.
double pension_factor(double i, double n);

// r / (1 - (1 + r)^-n), the level payment over n years that 1 buys; 1 / n
// where the rate vanishes.
double payment(double r, double n);
