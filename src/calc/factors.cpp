/*
 * Evaluates the closed interest formulas with pow; comparing 1.0 + r with 1.0 also catches tiny
 * nonzero rates, such as 1e-17, that would cancel to nothing.
 */
#include "calc/factors.h"

#include <cmath>

double growth(double r, double n) {
  if (1.0 + r == 1.0) return n;
  return (std::pow(1.0 + r, n) - 1.0) / r;
}

double present_value(double r, double n) {
  if (1.0 + r == 1.0) return n;
  return (1.0 - std::pow(1.0 + r, -n)) / r;
}

double pension_factor(double i, double n) {
  if (1.0 + i == 1.0) return 1.0;
  return (1.0 - std::pow(1.0 + i, -n)) / (i * n);
}

double payment(double r, double n) {
  if (1.0 + r == 1.0) return 1.0 / n;
  return r / (1.0 - 1.0 / std::pow(1.0 + r, n));
}
