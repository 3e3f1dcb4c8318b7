#pragma once

// The fare display's cells Degit(1)..Degit(24), each with its ticket-number
// label: one per ticket number on show, so also the entries of every list
// that chooses a cell.
constexpr int kFareCells = 24;
