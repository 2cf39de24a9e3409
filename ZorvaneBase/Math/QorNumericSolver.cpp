#include "ZorvaneBase/Math/QorNumericSolver.h"

#include <cmath>
#include <utility>

namespace qor
{

bool NumericSolver::solveNxNLinearSysDestr(int n, double** rows, double* b)
{
    for (int i = 0; i < n; ++i)
    {
        // Partial pivoting: the largest magnitude at or below the diagonal. Taking merely the
        // first non-zero entry lets a tiny pivot swamp the other rows and yields wrong answers
        // for well-conditioned systems. A NaN entry counts as non-zero, but any other
        // non-zero candidate is preferred to it.
        int pivot = -1;
        double pivotAbs = 0.0;
        for (int p = i; p < n; ++p)
        {
            const double v = rows[p][i];
            if (v != 0.0)
            {
                const double a = std::fabs(v);
                if (pivot < 0 || a > pivotAbs || pivotAbs != pivotAbs)
                {
                    pivot = p;
                    pivotAbs = a;
                }
            }
        }
        if (pivot < 0)
            return false;

        if (pivot != i)
        {
            std::swap(rows[i], rows[pivot]);
            std::swap(b[i], b[pivot]);
        }

        // Scale the pivot row so its diagonal entry becomes 1 (one division).
        double* const pivotRow = rows[i];
        const double r = 1.0 / pivotRow[i];
        for (int c = i; c < n; ++c)
            pivotRow[c] *= r;
        b[i] *= r;

        // Clear column i in every other row.
        for (int k = 0; k < n; ++k)
        {
            if (k == i)
                continue;
            double* const row = rows[k];
            const double h = row[i];
            if (h != 0.0)
            {
                for (int c = i; c < n; ++c)
                    row[c] -= h * pivotRow[c];
                b[k] -= h * b[i];
            }
        }
    }
    return true;
}

}  // namespace qor
