// The unit table and the conversions between units.
#pragma once

#include "Machine.h"

namespace rafterline {

void initUnitTable(Machine& m);
// Register r brought to unit u. The try forms report an error (a unit of
// another dimension, weight without a density) by returning false; the
// others raise it.
[[nodiscard]] bool tryConvertRegister(Machine& m, int r, int u);
[[nodiscard]] bool tryConvertUnit(Machine& m, int r, int u);
void convertRegister(Machine& m, int r, int u);
void convertUnit(Machine& m, int r, int u);
bool canConvert(const Machine& m, int r, int u);
bool unitsDiffer(int target, int current);
int unitClass(const Machine& m, int u, int d);
void feetToInches(Machine& m, int r = reg::X);
void inchesToFeet(Machine& m, int r = reg::X);
double feetFactor(int dim);
void toggleDegreeDms(Machine& m, int r);

// Unit codes come from stored settings too, so an unknown code reads as the
// empty entry rather than outside the table.
inline const UnitEntry& unitEntry(const Machine& m, int u) {
    return (u >= 0 && u < unit::Count) ? m.units.UnitTable[u] : m.units.UnitTable[0];
}
inline void convertX(Machine& m, int u) {
    convertRegister(m, reg::X, u);
}
inline void convertYToX(Machine& m) {
    convertRegister(m, reg::Y, m.R[reg::X].unit);
}
[[nodiscard]] inline bool tryConvertYToX(Machine& m) {
    return tryConvertRegister(m, reg::Y, m.R[reg::X].unit);
}
inline bool isWeightUnit(const Machine& m, int u) {
    return unitClass(m, u, -1) == unitclass::Weight;
}
inline int densityVolumeUnit(int u) {
    return (u == unit::MetricTon || u == unit::Kilogram) ? unit::Meter : unit::Yard;
}

} // namespace rafterline
