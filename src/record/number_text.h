#pragma once
// Numbers written as a station author writes them: the shortest text that reads back as
// the same double, plain digits for everyday sizes (30, 120, -2687, 0.25) and an exponent
// only for the very large or very small. Pure; any thread.
#include <string>

std::string plainNumberText(double value);
