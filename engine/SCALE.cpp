// The unit table and the conversions between units. Lengths pass through the
// inch, weights through the ounce; feet and inch codes hold inches already.
#include "SCALE.h"

#include "CGLOBAL.h"

namespace rafterline {

namespace {

// Pairs a unit code with its entry; initUnitTable puts each entry at the slot its code names, so
// the rows need not follow the codes' order.
struct UnitRow {
    int code;
    UnitEntry entry;
};

// code, {next larger, factor, multiply, class, name, weight-per-volume caption}
// An ounce is exactly 28.349523125 grams; the kilogram carries all of those
// digits so that a thousand kilograms is exactly one metric ton.
const UnitRow kUnits[] = {
    {unit::None, {-1, 1, false, unitclass::None, "", ""}},
    {unit::Inch, {unit::Feet, 1, false, unitclass::Length, "inch", ""}},
    {unit::Feet, {unit::Yard, 1, false, unitclass::Length, "feet", ""}},
    {unit::Yard, {-1, 36, true, unitclass::Length, "yard", ""}},
    {unit::Millimeter, {unit::Meter, 25.4, false, unitclass::Length, "millimeter", ""}},
    {unit::Centimeter, {unit::Meter, 2.54, false, unitclass::Length, "centimeter", ""}},
    {unit::Meter, {-1, 0.0254, false, unitclass::Length, "meter", ""}},
    {unit::DecimalFeet, {unit::Yard, 1, false, unitclass::Length, "decimal feet", ""}},
    {unit::FeetInch, {unit::DecimalFeet, 1, false, unitclass::Length, "feet-inch-fraction", ""}},
    {unit::DecimalInch, {unit::Feet, 1, false, unitclass::Length, "decimal inch", ""}},
    {unit::InchFraction, {unit::Feet, 1, false, unitclass::Length, "inch-fraction", ""}},
    {unit::BoardFeet, {unit::Feet, 144, true, unitclass::Volume, "board feet", ""}},
    {unit::Ton, {-1, 32000, true, unitclass::Weight, "ton", "Tons/Cu Yard"}},
    {unit::Pound, {unit::Ton, 16, true, unitclass::Weight, "pound", "Lbs/Cu Yard"}},
    {unit::PoundPerCubicFoot,
     {unit::Ton, 432, true, unitclass::Weight, "pound per cubic foot", "Lbs/Cu Foot"}},
    {unit::MetricTon,
     {-1, 2.8349523125E-05, false, unitclass::Weight, "metric ton", "MTons/Cu Meter"}},
    {unit::Kilogram,
     {unit::MetricTon, 0.028349523125, false, unitclass::Weight, "kilogram", "Kgs/Cu Meter"}},
    {unit::Degree, {-1, 1, false, unitclass::None, "degree", ""}},
    {unit::Acre, {-1, 6272640, true, unitclass::Area, "acre", ""}},
    {unit::AcreFoot, {-1, 75271680, true, unitclass::Volume, "acre-foot", ""}},
    {unit::Dms, {-1, 1, false, unitclass::None, "degrees-minutes-seconds", ""}},
};

// With multiply set, the factor is inches (or ounces) per unit: 2 yards become 72 inches.
// Otherwise it is units per inch or ounce: 50.8 millimeters become 2 inches.
double intoBase(double v, const UnitEntry& e) {
    return e.multiply ? v * e.factor : v / e.factor;
}
// The inverse of intoBase, from the inch or ounce out to the entry's unit.
double outOfBase(double v, const UnitEntry& e) {
    return e.multiply ? v / e.factor : v * e.factor;
}

} // namespace

void initUnitTable(Machine& m) {
    // Every slot starts as the empty entry, so a code with no row reads as no unit.
    m.units.UnitTable.fill(UnitEntry{});
    for (const auto& row : kUnits)
        m.units.UnitTable[row.code] = row.entry;
}

// -1 and None both mean no unit, so a conversion is called for only when both sides name real
// units that differ.
bool unitsDiffer(int target, int current) {
    return target != current && target != -1 && target != unit::None && current != -1 &&
           current != unit::None;
}

int unitClass(const Machine& m, int u, int d) {
    // Codes past the length-based ones carry their own class. A length-based code takes the
    // dimension d as its class, and any d above Weight reads as no class.
    if (u > unit::LastLengthBased) return unitEntry(m, u).unitClass;
    return d <= unitclass::Weight ? d : unitclass::None;
}

double feetFactor(int dim) {
    switch (dim) {
    // Feet-family values already hold inches, so each power of a foot is 12: a square foot is 144
    // square inches and a cubic foot 1728.
    case dim::Plain:
    case dim::Linear: return 12;
    case dim::Area: return 144;
    case dim::Volume: return 1728;
    default: return 1;
    }
}

bool tryConvertUnit(Machine& m, int r, int u) {
    Register& x = m.R[r];
    if (!unitsDiffer(u, x.unit)) return true;
    // The value leaves its unit once per power its dim counts, or once for a special unit. A
    // length of 1 yard leaves as 36 inches and enters millimeters as 914.4.
    int powersOut = hasSpecialUnit(m, r) ? 1 : x.dim;
    int a = effectiveDimension(m, r);
    // A target whose class is not the register's effective dimension is a dimension failure, and
    // the value is left untouched.
    if (unitClass(m, u, a) != a) return failDim(m);
    const UnitEntry& from = unitEntry(m, x.unit);
    for (int i = 0; i < powersOut; ++i)
        x.value = intoBase(x.value, from);
    int powersIn = u > unit::LastLengthBased ? 1 : (a > dim::Volume ? 1 : a);
    const UnitEntry& to = unitEntry(m, u);
    for (int i = 0; i < powersIn; ++i)
        x.value = outOfBase(x.value, to);
    x.unit = static_cast<int16_t>(u);
    // Only length-based targets take the effective dimension; other units keep the register's dim.
    if (u <= unit::LastLengthBased) x.dim = static_cast<int16_t>(a);
    return true;
}

void convertUnit(Machine& m, int r, int u) {
    raiseIfFailed(m, tryConvertUnit(m, r, u));
}

bool tryConvertRegister(Machine& m, int r, int u) {
    // A plain value, or no target unit, passes as it is. Crossing between weight and volume goes
    // through the weight-per-volume constant.
    if (u == unit::None || effectiveDimension(m, r) == dim::Plain) return true;
    bool toWeight = isWeightUnit(m, u);
    bool fromWeight = isWeightUnit(m, m.R[r].unit);
    if (toWeight == fromWeight) return tryConvertUnit(m, r, u);
    const Register& density = m.R[reg::WtVol];
    if (toWeight) {
        // A volume times the weight per volume is a weight in the constant's unit.
        if (effectiveDimension(m, r) != dim::Volume) return failDim(m);
        // The volume is first brought into the density's volume unit (meters for metric weights,
        // yards otherwise), so the product is in the density's weight unit.
        if (!tryConvertUnit(m, r, densityVolumeUnit(density.unit))) return false;
        m.R[r].value *= density.value;
        m.R[r].unit = density.unit;
    } else {
        if (unitClass(m, u, dim::Volume) != unitclass::Volume) return failDim(m);
        if (!tryConvertUnit(m, r, density.unit)) return false;
        // A zero density would divide by zero, so it is reported as the MATH error.
        if (density.value == 0) return fail(m, err::Math);
        m.R[r].value /= density.value;
        m.R[r].unit = static_cast<int16_t>(densityVolumeUnit(density.unit));
        m.R[r].dim = dim::Volume;
    }
    return tryConvertUnit(m, r, u);
}

void convertRegister(Machine& m, int r, int u) {
    raiseIfFailed(m, tryConvertRegister(m, r, u));
}

bool canConvert(const Machine& m, int r, int u) {
    if (u == -1) return false;
    int a = effectiveDimension(m, r);
    int c = unitClass(m, u, a);
    // Weight and volume are accepted either way round, as tryConvertRegister allows, without
    // checking that a density is stored.
    return a == c || (a == unitclass::Volume && c == unitclass::Weight) ||
           (a == unitclass::Weight && c == unitclass::Volume);
}

void feetToInches(Machine& m, int r) {
    // Only feet-family units are scaled, by the factor for the register's dim.
    if (isFeetFamily(m.R[r].unit)) m.R[r].value *= feetFactor(m.R[r].dim);
}

void inchesToFeet(Machine& m, int r) {
    if (isFeetFamily(m.R[r].unit)) m.R[r].value /= feetFactor(m.R[r].dim);
}

// Degrees and unitless values become DMS and DMS becomes degrees; any other unit is left as it is.
void toggleDegreeDms(Machine& m, int r) {
    if (m.R[r].unit == unit::Degree || m.R[r].unit == unit::None)
        m.R[r].unit = unit::Dms;
    else if (m.R[r].unit == unit::Dms)
        m.R[r].unit = unit::Degree;
}

} // namespace rafterline
