#pragma once
// Datrano's --help, --version and refused options, answered before it begins its work.
#include <optional>

// The status Datrano ends with now, or nothing when it goes on to the merge.
std::optional<int> answerCommandLine(int argc, char** argv);
