// Turning special units (weights, board feet, acres) into length-based units
// with a dimension, so that the arithmetic can combine them.
#include "Engine.h"

namespace rafterline {

bool Engine::toPlainDimension(int r, int u) {
    int unit = R[r].unit;
    if (isWeightUnit(unit)) {
        convertRegister(r, u);
        R[r].dim = 3;
        return true;
    }
    if (unit == 52 || unit == 60 || unit == 59) {
        convertUnit(r, 2);
        R[r].dim = unit == 59 ? 2 : 3;
        return true;
    }
    int d = effectiveDimension(r);
    if (d >= 1 && d <= 3) {
        R[r].dim = static_cast<int16_t>(d);
        return true;
    }
    return false;
}

} // namespace rafterline
