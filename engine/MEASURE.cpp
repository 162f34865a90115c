// Turning special units (weights, board feet, acres) into length-based units
// with a dimension, so that the arithmetic can combine them.
#include "MEASURE.h"

#include "CGLOBAL.h"
#include "SCALE.h"

namespace rafterline {

bool toPlainDimension(Machine& m, int r, int u) {
    int unit = m.R[r].unit;
    if (isWeightUnit(m, unit)) {
        convertRegister(m, r, u);
        m.R[r].dim = 3;
        return true;
    }
    if (unit == 52 || unit == 60 || unit == 59) {
        convertUnit(m, r, 2);
        m.R[r].dim = unit == 59 ? 2 : 3;
        return true;
    }
    int d = effectiveDimension(m, r);
    if (d >= 1 && d <= 3) {
        m.R[r].dim = static_cast<int16_t>(d);
        return true;
    }
    return false;
}

} // namespace rafterline
