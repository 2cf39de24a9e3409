// Matrix4::decomposition: takes an affine transform apart into position, scale and
// orientation through the QDU factorisation of its rotation-and-scale block.
#include "ZorvaneBase/Math/QorMatrix4.h"

namespace qor
{

void Matrix4::decomposition(Vector3& position, Vector3& scale, Quaternion& orientation) const
{
    Matrix3 block;
    extract3x3Matrix(block);

    // block = Q * diag(D) * U: Q the rotation, D the scale, U the shear (discarded).
    Matrix3 rotation;
    Vector3 shear;
    block.QDUDecomposition(rotation, scale, shear);

    orientation.FromRotationMatrix(rotation);
    // The translation column; the last row is not examined.
    position = Vector3(m[0][3], m[1][3], m[2][3]);
}

}  // namespace qor
