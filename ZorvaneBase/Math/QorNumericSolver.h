// NumericSolver: solves a small dense system A·x = b of n equations in n unknowns.
//
// Gauss-Jordan elimination in double precision, done in place on the caller's storage: the
// coefficient rows and the right-hand side are overwritten and the array of row pointers is
// reordered (rows are exchanged by swapping pointers, never by copying their contents).
// Nothing allocates, logs or throws.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

namespace qor
{

class ZORVANEBASE_EXPORT NumericSolver
{
public:
    // Solving
    // Solves rows·x = b for n unknowns; rows[r][c] is row r, column c, and b receives x.
    // Each column takes as pivot the row with the largest absolute entry at or below the
    // diagonal. Returns false when a column has no non-zero entry there (singular system);
    // the data is then left as the columns processed so far made it.
    static bool solveNxNLinearSysDestr(int n, double** rows, double* b);
};

}  // namespace qor
