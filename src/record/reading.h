// The reading rules shared by every user of a field: text to number, the
// yes/no test, a given age, storing a result, setting a field.
#pragma once

#include <cstddef>
#include <cstring>

// The C library's decimal conversion: leading blanks skipped, the longest
// valid decimal prefix taken, 0 when there is none. Hexadecimal, "inf" and
// "nan" are not decimal numbers and count as 0. A leading "$" (after the
// sign or before it) and commas between the digits of the whole part are
// skipped, so "85,000" is 85000 and "-$1,200" is -1200.
double field_value(const char* text);

// Yes exactly when the first character is a lower-case 'y'.
bool is_yes(const char* text);

// An age is given when its first character is above '0'.
bool age_given(const char* text);

// Stores a formula's double result into a single-precision result: values
// beyond the float range saturate, a nan becomes 0, so no figure reads
// "nan" or "inf".
float to_float(double value);

// Upper case as the original machine made it, in every locale: only a to z
// change. A locale's own rule (the Turkish dotless and dotted i) would name
// another client's files.
constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Sets a field as text, cut to the field's capacity.
template <std::size_t N>
void set_field(char (&field)[N], const char* text) {
  const std::size_t n = strnlen(text, N - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}
