// Turning special units (weights, board feet, acres) into length-based units
// with a dimension, so that the arithmetic can combine them.
#include "MEASURE.h"

#include "CGLOBAL.h"
#include "SCALE.h"

namespace rafterline {

bool toPlainDimension(Machine& m, int r, int u) {
    int held = m.R[r].unit;
    if (isWeightUnit(m, held)) {
        convertRegister(m, r, u);
        m.R[r].dim = dim::Volume;
        return true;
    }
    if (held == unit::BoardFeet || held == unit::AcreFoot || held == unit::Acre) {
        convertUnit(m, r, unit::Feet);
        m.R[r].dim = held == unit::Acre ? dim::Area : dim::Volume;
        return true;
    }
    int d = effectiveDimension(m, r);
    if (d >= dim::Linear && d <= dim::Volume) {
        m.R[r].dim = static_cast<int16_t>(d);
        return true;
    }
    return false;
}

} // namespace rafterline
