#pragma once
// The folder where the program keeps its report files.

#include <string>

// The program's folder (the run's engine program folder when set), or the per-user
// state folder ($XDG_STATE_HOME/dv2023/, else ~/.local/state/dv2023/, made when
// missing) when the program folder is not writable.
std::string ReportDirectory();
