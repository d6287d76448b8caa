// The yardstick for a command's whole process: a C++ program that prints one
// line through the standard streams and exits.
#include <iostream>

int main() { std::cout << "ready" << std::endl; }
