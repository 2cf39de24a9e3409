#include "ZorvaneBase/Math/QorMath.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace qor
{

namespace
{

// The standard generator reduced to the 15-bit range 0 ... 32767 on every platform.
int standardRandom15()
{
    return std::rand() % 32768;
}

}  // namespace

// --- Process-wide state (zero-initialised: degrees, no tables, no provider) ---
Math::AngleUnit Math::msAngleUnit = Math::ANGLE_UNIT_DEGREE;
int32_t Math::mTrigTableSize = 0;
double Math::mTrigTableFactor = 0.0;
double* Math::mSinTable = nullptr;
double* Math::mTanTable = nullptr;
Math::RandomValueProvider* Math::mRandProvider = nullptr;
Math::StandardRandomFunction Math::msStandardRandom = &standardRandom15;

Math::RandomValueProvider::~RandomValueProvider() = default;

// --- Construction and tables ---
Math::Math(unsigned int tableSize)
{
    // The size is read as a signed 32-bit count: a request beyond that range is negative and
    // makes the allocation throw std::bad_array_new_length.
    const int32_t size = static_cast<int32_t>(tableSize);
    msAngleUnit = ANGLE_UNIT_DEGREE;

    // Allocate both tables before touching the statics, so a failing allocation leaks nothing
    // and leaves the installed tables consistent with the installed size.
    std::unique_ptr<double[]> sinTable(new double[size]);
    std::unique_ptr<double[]> tanTable(new double[size]);

    // Release whatever an earlier Math object installed; that object's destructor then sees
    // the statics no longer point at its tables and leaves them alone.
    delete[] mSinTable;
    delete[] mTanTable;

    mTrigTableSize = size;
    mTrigTableFactor = static_cast<double>(size) / TWO_PI;
    mSinTable = mOwnSinTable = sinTable.release();
    mTanTable = mOwnTanTable = tanTable.release();

    buildTrigTables();
}

Math::~Math()
{
    if (mSinTable == mOwnSinTable && mTanTable == mOwnTanTable)
    {
        delete[] mSinTable;
        delete[] mTanTable;
        mSinTable = nullptr;
        mTanTable = nullptr;
    }
}

void Math::buildTrigTables()
{
    const int32_t size = mTrigTableSize;
    for (int32_t i = 0; i < size; ++i)
    {
        const double angle = (static_cast<double>(i) * TWO_PI) / static_cast<double>(size);
        mSinTable[i] = std::sin(angle);
        mTanTable[i] = std::tan(angle);
    }
}

// --- Stream output ---
std::ostream& operator<<(std::ostream& o, const Radian& r)
{
    o << "Radian(" << r.valueRadians() << ")";
    return o;
}

std::ostream& operator<<(std::ostream& o, const Degree& d)
{
    o << "Degree(" << d.valueDegrees() << ")";
    return o;
}

}  // namespace qor
