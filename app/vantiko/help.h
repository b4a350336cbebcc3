#pragma once
// Vantiko's --help, --version and refused arguments, answered before the application is made:
// no display is needed and no data file is touched.
#include <optional>

// The status Vantiko ends with now, or nothing when it starts.
std::optional<int> answerCommandLine(int argc, char** argv);
