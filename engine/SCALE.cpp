// The unit table and the conversions between units. Lengths pass through the
// inch, weights through the ounce; feet and inch codes hold inches already.
#include "SCALE.h"

#include "CGLOBAL.h"

namespace rafterline {

namespace {

struct UnitRow {
    int code;
    UnitEntry entry;
};

// code, {next larger, factor, multiply, class, name, weight-per-volume caption}
// An ounce is exactly 28.349523125 grams; the kilogram carries all of those
// digits so that a thousand kilograms is exactly one metric ton.
const UnitRow kUnits[] = {
    {0, {-1, 1, false, 0, "", ""}},
    {1, {2, 1, false, 1, "inch", ""}},
    {2, {3, 1, false, 1, "feet", ""}},
    {3, {-1, 36, true, 1, "yard", ""}},
    {4, {6, 25.4, false, 1, "millimeter", ""}},
    {5, {6, 2.54, false, 1, "centimeter", ""}},
    {6, {-1, 0.0254, false, 1, "meter", ""}},
    {7, {3, 1, false, 1, "decimal feet", ""}},
    {8, {7, 1, false, 1, "feet-inch-fraction", ""}},
    {9, {2, 1, false, 1, "decimal inch", ""}},
    {10, {2, 1, false, 1, "inch-fraction", ""}},
    {52, {2, 144, true, 3, "board feet", ""}},
    {53, {-1, 32000, true, 4, "ton", "Tons/Cu Yard"}},
    {54, {53, 16, true, 4, "pound", "Lbs/Cu Yard"}},
    {55, {53, 432, true, 4, "pound per cubic foot", "Lbs/Cu Foot"}},
    {56, {-1, 2.8349523125E-05, false, 4, "metric ton", "MTons/Cu Meter"}},
    {57, {56, 0.028349523125, false, 4, "kilogram", "Kgs/Cu Meter"}},
    {58, {-1, 1, false, 0, "degree", ""}},
    {59, {-1, 6272640, true, 2, "acre", ""}},
    {60, {-1, 75271680, true, 3, "acre-foot", ""}},
    {62, {-1, 1, false, 0, "degrees-minutes-seconds", ""}},
};

double intoBase(double v, const UnitEntry& e) {
    return e.multiply ? v * e.factor : v / e.factor;
}
double outOfBase(double v, const UnitEntry& e) {
    return e.multiply ? v / e.factor : v * e.factor;
}

} // namespace

void initUnitTable(Machine& m) {
    m.units.UnitTable.fill(UnitEntry{});
    for (const auto& row : kUnits)
        m.units.UnitTable[row.code] = row.entry;
}

bool unitsDiffer(int target, int current) {
    return target != current && target != -1 && target != 0 && current != -1 && current != 0;
}

int unitClass(const Machine& m, int u, int d) {
    if (u > 51) return unitEntry(m, u).unitClass;
    return d <= 4 ? d : 0;
}

double feetFactor(int dim) {
    switch (dim) {
    case 0:
    case 1: return 12;
    case 2: return 144;
    case 3: return 1728;
    default: return 1;
    }
}

void convertUnit(Machine& m, int r, int u) {
    Register& x = m.R[r];
    if (!unitsDiffer(u, x.unit)) return;
    int powersOut = hasSpecialUnit(m, r) ? 1 : x.dim;
    int a = effectiveDimension(m, r);
    if (unitClass(m, u, a) != a) dimError(m);
    const UnitEntry& from = unitEntry(m, x.unit);
    for (int i = 0; i < powersOut; ++i)
        x.value = intoBase(x.value, from);
    int powersIn = u > 51 ? 1 : (a > 3 ? 1 : a);
    const UnitEntry& to = unitEntry(m, u);
    for (int i = 0; i < powersIn; ++i)
        x.value = outOfBase(x.value, to);
    x.unit = static_cast<int16_t>(u);
    if (u < 52) x.dim = static_cast<int16_t>(a);
}

void convertRegister(Machine& m, int r, int u) {
    if (u == 0 || effectiveDimension(m, r) == 0) return;
    bool toWeight = isWeightUnit(m, u);
    bool fromWeight = isWeightUnit(m, m.R[r].unit);
    if (toWeight == fromWeight) {
        convertUnit(m, r, u);
        return;
    }
    const Register& density = m.R[reg::WtVol];
    if (toWeight) {
        // A volume times the weight per volume is a weight in the constant's unit.
        if (effectiveDimension(m, r) != 3) dimError(m);
        convertUnit(m, r, densityVolumeUnit(density.unit));
        m.R[r].value *= density.value;
        m.R[r].unit = density.unit;
    } else {
        if (unitClass(m, u, 3) != 3) dimError(m);
        convertUnit(m, r, density.unit);
        if (density.value == 0) raise(m, err::Math);
        m.R[r].value /= density.value;
        m.R[r].unit = static_cast<int16_t>(densityVolumeUnit(density.unit));
        m.R[r].dim = 3;
    }
    convertUnit(m, r, u);
}

bool canConvert(const Machine& m, int r, int u) {
    if (u == -1) return false;
    int a = effectiveDimension(m, r);
    int c = unitClass(m, u, a);
    return a == c || (a == 3 && c == 4) || (a == 4 && c == 3);
}

void feetToInches(Machine& m, int r) {
    if (isFeetFamily(m.R[r].unit)) m.R[r].value *= feetFactor(m.R[r].dim);
}

void inchesToFeet(Machine& m, int r) {
    if (isFeetFamily(m.R[r].unit)) m.R[r].value /= feetFactor(m.R[r].dim);
}

void toggleDegreeDms(Machine& m, int r) {
    if (m.R[r].unit == 58 || m.R[r].unit == 0)
        m.R[r].unit = 62;
    else if (m.R[r].unit == 62)
        m.R[r].unit = 58;
}

} // namespace rafterline
