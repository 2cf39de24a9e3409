// Assertions shared by the math tests: exact and tolerant comparison of vectors, quaternions and
// matrices, component by component, with the failing component named in the message; and the
// bit-for-bit comparison and the source of awkward values with which the fast paths are checked
// against plain reference forms of their written operation order.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Support/SpecialValues.h"

#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorMatrix4.h"
#include "ZorvaneBase/Math/QorQuaternion.h"
#include "ZorvaneBase/Math/QorVector3.h"

namespace zorvane_test
{

inline void ExpectVecEq(const qor::Vector3& actual, const qor::Vector3& expected,
                        const std::string& what = {})
{
    EXPECT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_EQ(actual.y, expected.y) << what << " y";
    EXPECT_EQ(actual.z, expected.z) << what << " z";
}

inline void ExpectVecEq(const qor::Vector3& actual, double x, double y, double z,
                        const std::string& what = {})
{
    ExpectVecEq(actual, qor::Vector3(x, y, z), what);
}

inline void ExpectVecNear(const qor::Vector3& actual, const qor::Vector3& expected, double tol,
                          const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tol) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tol) << what << " z";
}

inline void ExpectQuatEq(const qor::Quaternion& actual, const qor::Quaternion& expected,
                         const std::string& what = {})
{
    EXPECT_EQ(actual.w, expected.w) << what << " w";
    EXPECT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_EQ(actual.y, expected.y) << what << " y";
    EXPECT_EQ(actual.z, expected.z) << what << " z";
}

inline void ExpectQuatNear(const qor::Quaternion& actual, const qor::Quaternion& expected,
                           double tol, const std::string& what = {})
{
    EXPECT_NEAR(actual.w, expected.w, tol) << what << " w";
    EXPECT_NEAR(actual.x, expected.x, tol) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tol) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tol) << what << " z";
}

namespace detail
{
template <std::size_t N, class M>
void ExpectMatrixEq(const M& actual, const M& expected, const std::string& what)
{
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            EXPECT_EQ(actual[r][c], expected[r][c]) << what << " [" << r << "][" << c << "]";
}
template <std::size_t N, class M>
void ExpectMatrixNear(const M& actual, const M& expected, double tol, const std::string& what)
{
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t c = 0; c < N; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tol) << what << " [" << r << "][" << c << "]";
}
}  // namespace detail

inline void ExpectMatrixEq(const qor::Matrix3& a, const qor::Matrix3& e,
                           const std::string& what = {})
{
    detail::ExpectMatrixEq<3>(a, e, what);
}
inline void ExpectMatrixEq(const qor::Matrix4& a, const qor::Matrix4& e,
                           const std::string& what = {})
{
    detail::ExpectMatrixEq<4>(a, e, what);
}
inline void ExpectMatrixNear(const qor::Matrix3& a, const qor::Matrix3& e, double tol,
                             const std::string& what = {})
{
    detail::ExpectMatrixNear<3>(a, e, tol, what);
}
inline void ExpectMatrixNear(const qor::Matrix4& a, const qor::Matrix4& e, double tol,
                             const std::string& what = {})
{
    detail::ExpectMatrixNear<4>(a, e, tol, what);
}

// --- Bit for bit against a reference form ---

// SameBits(double, double), the float bit patterns and the awkward values come from
// Support/SpecialValues.h.

namespace detail
{
inline ::testing::AssertionResult SameComponents(const double* actual, const double* expected,
                                                 std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!SameBits(actual[i], expected[i]))
            return ::testing::AssertionFailure()
                   << "component " << i << ": " << actual[i] << " against " << expected[i];
    return ::testing::AssertionSuccess();
}
}  // namespace detail

inline ::testing::AssertionResult SameBits(const qor::Vector3& a, const qor::Vector3& e)
{
    return detail::SameComponents(a.ptr(), e.ptr(), 3);
}
inline ::testing::AssertionResult SameBits(const qor::Quaternion& a, const qor::Quaternion& e)
{
    return detail::SameComponents(a.ptr(), e.ptr(), 4);
}
// Matrices entry by entry in row order (component 3 of a Matrix3 is [1][0]).
inline ::testing::AssertionResult SameBits(const qor::Matrix3& a, const qor::Matrix3& e)
{
    return detail::SameComponents(a[0], e[0], 9);
}
inline ::testing::AssertionResult SameBits(const qor::Matrix4& a, const qor::Matrix4& e)
{
    return detail::SameComponents(a[0], e[0], 16);
}

// The awkward values of Support/SpecialValues.h drawn into the math types, component by component
// in order.
class MathValues : public SpecialValues
{
public:
    using SpecialValues::SpecialValues;

    qor::Vector3 vector() { return qor::Vector3(next(), next(), next()); }
    qor::Quaternion quaternion()
    {
        const double w = next(), x = next(), y = next(), z = next();
        return qor::Quaternion(w, x, y, z);
    }
    qor::Matrix3 matrix3()
    {
        qor::Matrix3 m;
        fill(m[0], 9);
        return m;
    }
    qor::Matrix4 matrix4()
    {
        qor::Matrix4 m;
        fill(m[0], 16);
        return m;
    }

private:
    void fill(double* entries, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            entries[i] = next();
    }
};

}  // namespace zorvane_test
