// The room dimensions, the material estimators and the stored construction
// constants they divide by. Each estimator is a short sequence of one key:
// the first press takes the value just keyed (or the room's dimensions) and
// shows the result, further presses show the constant used and the input.
#include "PROFUNC.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "CSOLVE.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "SCALE.h"
#include "SETTINGS.h"
#include "SOLVE.h"
#include "TRIG.h"
#include "chain.h"

#include <cmath>

namespace rafterline {

namespace {

// How a storing key treats the value in hand.
enum class Mode { Recall, Store, Solve };

// The solvers' own decision (which also takes a value from the % key as one
// to store), read as the three modes the estimators need.
Mode estimatorMode(Machine& m) {
    int mode = rafterline::pressMode(m);
    if (mode & solve::Recall) return Mode::Recall;
    if (mode & solve::Store) return Mode::Store;
    return Mode::Solve;
}

// In store mode the pending chain is finished and X goes into the cell;
// otherwise the cell is shown. An angle or a value of a dimension above
// maxDim is refused and the cell keeps what it held.
Mode storeOrRecallCell(Machine& m, int cell, int maxDim, bool chainFinished = false) {
    Mode mode = estimatorMode(m);
    const Register old = m.R[cell];
    if (mode == Mode::Store) {
        if (!chainFinished) finishChain(m);
        m.R[cell] = m.R[reg::X];
        m.R[cell].op = op::None;
    } else {
        copyRegister(m, cell, reg::X);
    }
    m.key.ResultShown = true;
    if (mode == Mode::Store && (isAngle(m, cell) || effectiveDimension(m, cell) > maxDim)) {
        m.R[cell] = old;
        dimError(m);
    }
    return mode;
}

// A refused estimator input: the next press of the key starts its sequence
// again rather than stepping past the error.
[[noreturn]] void refuse(Machine& m, int code) {
    m.key.LastKey = kNoKey;
    raise(m, code);
}

double inInches(Machine& m, int r) {
    copyRegister(m, r, reg::Y);
    convertUnit(m, reg::Y, unit::Inch);
    return m.R[reg::Y].value;
}

// A constant the estimator divides by: one of 0 or below, which Store never
// writes but a settings file can hold, is the MATH error, not a count.
void requirePositive(Machine& m, int cell) {
    if (!(m.R[cell].value > 0)) refuse(m, err::Math);
}

void storeLinearConstant(Machine& m, Setting constant, const char32_t* label,
                         bool chainFinished = false, double limitInches = 0) {
    const int cell = settingRow(constant).cell;
    m.key.DisplayLabel = label;
    const bool saving = storePending(m);
    const Register old = m.R[cell];
    Mode mode = storeOrRecallCell(m, cell, dim::Linear, chainFinished);
    m.display.DisplayFlags[df::Stored] = true;
    if (mode != Mode::Store) return;
    Register& c = m.R[cell];
    if (c.value == 0) {
        c = old;
        raise(m, err::DimEntry);
    }
    if (isPlain(m, cell)) { // a plain number is a number of inches
        c.unit = unit::Inch;
        c.dim = dim::Linear;
    }
    c.value = std::fabs(c.value);
    if (limitInches > 0 && inInches(m, cell) > limitInches) {
        m.R[cell] = old;
        dimError(m);
    }
    copyRegister(m, cell, reg::X);
    if (saving) saveStoredRegister(m, constant);
}

void storeAreaConstant(Machine& m, Setting constant, const char32_t* label,
                       bool chainFinished = false) {
    const int cell = settingRow(constant).cell;
    m.key.DisplayLabel = label;
    const bool saving = storePending(m);
    const Register old = m.R[cell];
    Mode mode = storeOrRecallCell(m, cell, dim::Area, chainFinished);
    m.display.DisplayFlags[df::Stored] = true;
    if (mode != Mode::Store) return;
    Register& c = m.R[cell];
    if (c.value == 0 || effectiveDimension(m, cell) != dim::Area) {
        c = old;
        dimError(m);
    }
    c.value = std::fabs(c.value);
    copyRegister(m, cell, reg::X);
    if (saving) saveStoredRegister(m, constant);
}

// The estimator's value becomes the number in hand, as if keyed: the next
// solver key stores it and the next operator takes it.
void leaveAsOperand(Machine& m) {
    m.R[reg::X].op = op::None;
    pushChainCellIfNeeded(m);
    endEntry(m);
    setBits(m, ks::Fresh);
}

void showCell(Machine& m, int cell, const char32_t* label) {
    copyRegister(m, cell, reg::X);
    m.key.DisplayLabel = label;
    m.key.ResultShown = true;
}

void showConstant(Machine& m, int cell, const char32_t* label) {
    showCell(m, cell, label);
    m.display.DisplayFlags[df::Stored] = true;
}

// X = cell p op cell q, rounded as every operation is.
void compute(Machine& m, int p, int q, int code) {
    operate(m, p, q, code);
}

// The first press of an estimator: the pending chain finished as = does.
void finishedInput(Machine& m, bool absoluteValue) {
    finishChain(m);
    if (absoluteValue) absolute(m, reg::X);
    copyRegister(m, reg::X, reg::EstimatorInput);
    m.R[reg::EstimatorInput].op = op::None;
}

bool isLength(const Machine& m, int r) {
    return !hasSpecialUnit(m, r) && m.R[r].dim == dim::Linear;
}

bool isArea(const Machine& m, int r) {
    return effectiveDimension(m, r) == dim::Area;
}

// --------------------------------------------------------- weight per volume

constexpr int kWeightUnits = unit::Kilogram - unit::Ton + 1;

bool isWeightPerVolumeUnit(int u) {
    return u >= unit::Ton && u <= unit::Kilogram;
}

// The stored weight per volume in the unit shown: its weight converted, over
// one cubic unit of its volume measured in the shown unit's volume unit.
void showWeightPerVolumeIn(Machine& m, int shown) {
    Register& x = m.R[reg::X];
    int stored = m.R[reg::WtVol].unit;
    if (!isWeightPerVolumeUnit(stored)) stored = unit::Ton;
    x = Register{};
    x.value = 1;
    x.unit = static_cast<int16_t>(densityVolumeUnit(stored));
    x.dim = dim::Volume;
    convertUnit(m, reg::X, densityVolumeUnit(shown));
    const double cubic = x.value;
    copyRegister(m, reg::WtVol, reg::X);
    x.unit = static_cast<int16_t>(stored);
    x.dim = dim::Plain;
    x.op = op::None;
    convertUnit(m, reg::X, shown);
    x.value /= cubic;
    roundX(m);
}

// ---------------------------------------------------------------- the room

void storeDimension(Machine& m, int cell) {
    Mode mode = storeOrRecallCell(m, cell, dim::Linear);
    int& roomUnit = m.estimators.RoomUnit;
    if (mode == Mode::Store && isLength(m, reg::X) && roomUnit == -1 &&
        (cell == reg::RoomLength || cell == reg::RoomWidth))
        roomUnit = m.R[reg::X].unit;
}

void applyRoomUnitToFloor(Machine& m) {
    applyRoomUnit(m, reg::RoomWidth, m.estimators.RoomUnit);
    applyRoomUnit(m, reg::RoomLength, m.estimators.RoomUnit);
}

bool floorHasZero(const Machine& m) {
    return m.R[reg::RoomLength].value == 0 || m.R[reg::RoomWidth].value == 0;
}

// X = 2 × (length + width).
void perimeter(Machine& m) {
    compute(m, reg::RoomLength, reg::RoomWidth, op::Add);
    setPlain(m, reg::Y, 2);
    multiplyXY(m);
    roundX(m);
}

// X = X × the height, rounded.
void timesHeight(Machine& m) {
    copyRegister(m, reg::RoomHeight, reg::Y);
    multiplyXY(m);
    roundX(m);
}

// ------------------------------------------------------------------ blocks

void blockStep(Machine& m, bool first) {
    const int in = reg::EstimatorInput;
    if (first) {
        if (freshOperand(m)) {
            finishChain(m);
        } else {
            copyRegister(m, reg::RoomLength, reg::X);
            if (m.R[reg::RoomHeight].value != 0) {
                // a wall: a plain dimension is read in the other's unit
                copyRegister(m, reg::RoomHeight, reg::Y);
                operate(m, reg::X, reg::Y,
                        op::Mul | opcode::AdoptIntoFirst | opcode::AdoptIntoSecond);
            }
        }
        absolute(m, reg::X);
        if (m.R[reg::X].value == 0) {
            setPlain(m, reg::X, 0);
            m.R[reg::X].unit = unit::Inch;
            m.R[reg::X].dim = dim::Linear;
        }
        copyRegister(m, reg::X, in);
        m.R[in].op = op::None;
    }
    int step = m.key.RepeatCount % 3;
    const bool area = isArea(m, in);
    const int constant = area ? reg::BlockArea : reg::BlockLength;
    if (step == 0) {
        const int d = effectiveDimension(m, in);
        if (isAngle(m, in) || hasSpecialUnit(m, in) || d == dim::Volume) refuse(m, err::DimEntry);
        if (d == dim::Plain) {
            if (m.R[in].value != 0) refuse(m, err::Dim);
            step = 1;
        }
    }
    switch (step) {
    case 0:
        requirePositive(m, constant);
        compute(m, in, constant, op::Div);
        m.key.DisplayLabel = U"BLKS";
        m.key.ResultShown = true;
        break;
    case 1: showConstant(m, constant, area ? U"B-AR" : U"B-LN"); break;
    default: showCell(m, in, area ? U"AREA" : U"LNTH"); break;
    }
}

// Store 4 keeps a length as the block length and an area as the block face;
// Rcl 4 shows the face, and again the length.
void blockConstants(Machine& m) {
    if (m.key.LastFunctionCode != fncode::BlockConstants || storePending(m)) m.key.RepeatCount = 0;
    m.key.FunctionCode = fncode::BlockConstants;
    if (storePending(m)) {
        finishChain(m);
        const int d = effectiveDimension(m, reg::X);
        if (isAngle(m, reg::X) || (d != dim::Linear && d != dim::Area)) raise(m, err::DimEntry);
        if (d == dim::Linear)
            storeLinearConstant(m, Setting::BlockLength, U"B-LN", true);
        else
            storeAreaConstant(m, Setting::BlockArea, U"B-AR", true);
        return;
    }
    if (m.key.RepeatCount % 2 == 0)
        storeAreaConstant(m, Setting::BlockArea, U"B-AR");
    else
        storeLinearConstant(m, Setting::BlockLength, U"B-LN");
}

// ----------------------------------------------------------------- footing

void footingStep(Machine& m, bool first) {
    const int in = reg::EstimatorInput;
    if (first) finishedInput(m, false);
    int step = m.key.RepeatCount % 3;
    if (step == 0) {
        if (isAngle(m, in)) refuse(m, err::DimEntry);
        const int d = effectiveDimension(m, in);
        if (d == dim::Plain) {
            if (m.R[in].value != 0) refuse(m, err::Dim);
            step = 1;
        } else if (!isLength(m, in)) {
            refuse(m, err::Dim);
        }
    }
    switch (step) {
    case 0:
        compute(m, in, reg::FootingArea, op::Mul);
        m.key.DisplayLabel = U"FTG ";
        m.key.ResultShown = true;
        break;
    case 1: showConstant(m, reg::FootingArea, U"F-AR"); break;
    default: showCell(m, in, U"LNTH"); break;
    }
}

// ----------------------------------------------------------------- drywall

struct Sheet {
    const char32_t* label;
    double squareInches;
};
constexpr Sheet kSheets[] = {{U"4X8 ", 4608}, {U"4X9 ", 5184}, {U"4X12", 6912}};
constexpr double kSheetWidthInches = 48;

void drywallStep(Machine& m, bool first) {
    const int in = reg::EstimatorInput;
    if (first) {
        finishedInput(m, true);
        if (isAngle(m, in) || (!isLength(m, in) && !isArea(m, in))) refuse(m, err::Dim);
    }
    const int step = m.key.RepeatCount % 4;
    int& size = m.estimators.DrywallSize;
    if (size < 0 || size > 2) size = 0;
    if (step != 0) size = (size + 1) % 3;
    const bool area = isArea(m, in);
    if (step == 3) {
        copyRegister(m, in, reg::X);
        m.key.DisplayLabel = area ? U"AREA" : U"LNTH";
    } else {
        Register& y = m.R[reg::Y];
        y = Register{};
        y.unit = unit::Inch;
        y.dim = area ? dim::Area : dim::Linear;
        y.value = area ? kSheets[size].squareInches : kSheetWidthInches;
        copyRegister(m, in, reg::X);
        divideXY(m);
        roundX(m);
        m.key.DisplayLabel = kSheets[size].label;
    }
    leaveAsOperand(m);
}

} // namespace

bool applyRoomUnit(Machine& m, int cell, int u) {
    if (!isPlain(m, cell) || u == -1) return false;
    Register& c = m.R[cell];
    c.unit = static_cast<int16_t>(u);
    c.dim = dim::Linear;
    if (isFeetFamily(c.unit)) c.value *= feetFactor(dim::Linear);
    return true;
}

// -------------------------------------------------------- the constants

void storedConstantKey(Machine& m, int d) {
    switch (d) {
    case 0: weightPerVolume(m); break;
    case 4: blockConstants(m); break;
    case 5: storeLinearConstant(m, Setting::StudSpacing, U"OC  "); break;
    case 6: storeAreaConstant(m, Setting::FootingArea, U"F-AR"); break;
    case 7: storeLinearConstant(m, Setting::RiserHeight, U"R-HT"); break;
    case 8: storeLinearConstant(m, Setting::FloorThickness, U"FLOR", false, 180); break;
    case 9: storeLinearConstant(m, Setting::TreadWidth, U"T-WD"); break;
    default: raiseImpossible(m, "StoredConstant");
    }
}

void weightPerVolume(Machine& m) {
    m.key.ConvSequence = true;
    int& shown = m.prefs.CurrentWeightPerCubic;
    if (!isWeightPerVolumeUnit(shown)) shown = unit::Ton;
    if (storePending(m)) {
        finishChain(m);
        // a weight, an angle or any dimension is no weight per volume
        if (!isPlain(m, reg::X)) dimError(m);
        Register& c = m.R[reg::WtVol];
        c = Register{};
        c.value = std::fabs(m.R[reg::X].value);
        c.unit = static_cast<int16_t>(shown);
        c.op = op::None;
        saveStoredRegister(m, Setting::WeightPerVolume);
        copyRegister(m, reg::WtVol, reg::X);
    } else {
        // Rcl 0 is a recall of its own even right after Store 0
        if (m.key.RepeatCount > 0 && !rclPending(m)) {
            shown = unit::Ton + (shown - unit::Ton + 1) % kWeightUnits;
            storedSettings(m).writeInt(Setting::CurrentWeightPerCubic, shown);
        } else {
            clearBits(m, ks::Rcl);
        }
        showWeightPerVolumeIn(m, shown);
    }
    m.key.ResultShown = true;
    auto& flags = m.display.DisplayFlags;
    flags[df::Stored] = flags[df::Per] = flags[df::Cubic] = true;
    if (shown == unit::PoundPerCubicFoot)
        flags[df::Feet] = true;
    else if (shown == unit::MetricTon || shown == unit::Kilogram)
        flags[df::Metre] = true;
    else
        flags[df::Yard] = true;
}

void studsOnCentre(Machine& m) {
    const int in = reg::EstimatorInput;
    if (convPending(m)) {
        m.key.RepeatCount = 0;
        m.key.ConvSequence = true;
        finishedInput(m, true);
        if (!isPlain(m, in) && !isLength(m, in)) refuse(m, err::Dim);
        if (m.R[in].value == 0) {
            // nothing to count: the key shows the spacing instead, as Rcl 5
            m.key.ConvSequence = false;
            clearBits(m, ks::Store | ks::Fresh);
            setBits(m, ks::Rcl);
            storeLinearConstant(m, Setting::StudSpacing, U"OC  ");
            return;
        }
        requirePositive(m, reg::StudSpacing);
        Register& x = m.R[reg::X];
        if (isLength(m, in)) {
            compute(m, in, reg::StudSpacing, op::Div);
            // spaces to two decimals, half up, then any part of a space is one more
            const double spaces = std::floor(x.value * 100 + 0.5) / 100;
            setPlain(m, reg::X, std::ceil(spaces) + 1);
            m.estimators.StudsFromLength = true;
        } else {
            const double spaces = std::trunc(m.R[in].value) - 1;
            if (spaces <= 0) {
                x = Register{};
                x.value = 1.75;
                x.unit = unit::Inch;
                x.dim = dim::Linear;
            } else {
                copyRegister(m, reg::StudSpacing, reg::X);
                setPlain(m, reg::Y, spaces);
                multiplyXY(m);
                roundX(m);
                convertX(m, unit::FeetInch);
            }
            m.estimators.StudsFromLength = false;
        }
        x.op = op::None;
        copyRegister(m, reg::X, reg::StudsResult);
    }
    const bool fromLength = m.estimators.StudsFromLength;
    switch (m.key.RepeatCount % 3) {
    case 0:
        copyRegister(m, reg::StudsResult, reg::X);
        m.key.DisplayLabel = fromLength ? U"STUD" : U"LNTH";
        leaveAsOperand(m);
        break;
    case 1: showConstant(m, reg::StudSpacing, U"SToc"); break;
    default:
        copyRegister(m, in, reg::X);
        m.key.DisplayLabel = fromLength ? U"LNTH" : U"STUD";
        leaveAsOperand(m);
        break;
    }
}

// ------------------------------------------------------------ the keys

void lengthKey(Machine& m) {
    if (m.estimators.BlockMode && m.key.RepeatCount > 0) {
        blockStep(m, false);
        return;
    }
    m.estimators.BlockMode = false;
    storeDimension(m, reg::RoomLength);
    m.key.DisplayLabel = U"LNTH";
}

void blockKey(Machine& m) {
    m.estimators.BlockMode = true;
    m.key.RepeatCount = 0;
    blockStep(m, true);
}

void widthKey(Machine& m) {
    if (m.key.ConvSequence) {
        footingStep(m, false);
        return;
    }
    const bool recall = rclPending(m);
    storeDimension(m, reg::RoomWidth);
    if (recall) m.key.RepeatCount = 0;
    switch (m.key.RepeatCount % 5) {
    case 0: showCell(m, reg::RoomWidth, U"WDTH"); break;
    case 1:
        applyRoomUnitToFloor(m);
        compute(m, reg::RoomLength, reg::RoomWidth, op::Mul);
        m.key.DisplayLabel = U"AREA";
        break;
    case 2:
        if (floorHasZero(m))
            setPlain(m, reg::X, 0);
        else
            compute(m, reg::RoomLength, reg::RoomWidth,
                    opcode::Hypotenuse | opcode::AdoptIntoFirst | opcode::AdoptIntoSecond);
        m.key.DisplayLabel = U"SQUP";
        break;
    case 3:
        applyRoomUnitToFloor(m);
        if (floorHasZero(m))
            setPlain(m, reg::X, 0);
        else
            perimeter(m);
        m.key.DisplayLabel = U"PER ";
        break;
    default: showCell(m, reg::RoomLength, U"LNTH"); break;
    }
}

void footingKey(Machine& m) {
    m.key.ConvSequence = true;
    m.key.RepeatCount = 0;
    footingStep(m, true);
}

void heightKey(Machine& m) {
    if (m.key.ConvSequence) {
        drywallStep(m, false);
        return;
    }
    const bool recall = rclPending(m);
    storeDimension(m, reg::RoomHeight);
    if (recall) m.key.RepeatCount = 0;
    const int roomUnit = m.estimators.RoomUnit;
    switch (m.key.RepeatCount % 6) {
    case 0: showCell(m, reg::RoomHeight, U"HGHT"); break;
    case 1: {
        if (!isLength(m, reg::RoomHeight)) {
            applyRoomUnit(m, reg::RoomHeight, roomUnit);
            applyRoomUnit(m, reg::RoomWidth, roomUnit);
        } else {
            applyRoomUnit(m, reg::RoomWidth, roomUnit == -1 ? m.R[reg::RoomHeight].unit : roomUnit);
        }
        const int widthUnit = isLength(m, reg::RoomWidth) ? m.R[reg::RoomWidth].unit : -1;
        applyRoomUnit(m, reg::RoomLength, widthUnit);
        compute(m, reg::RoomLength, reg::RoomWidth, op::Mul);
        timesHeight(m);
        m.key.DisplayLabel = U"VOL ";
        break;
    }
    case 2:
        applyRoomUnitToFloor(m);
        perimeter(m);
        copyRegister(m, reg::X, reg::EstimatorInput);
        timesHeight(m);
        m.key.DisplayLabel = U"WALL";
        break;
    case 3:
        // the wall's perimeter again rather than the scratch cell: the same
        // number, and one no other key can have overwritten
        applyRoomUnitToFloor(m);
        perimeter(m);
        timesHeight(m);
        push(m, reg::X);
        compute(m, reg::RoomLength, reg::RoomWidth, op::Mul);
        pop(m, reg::Y);
        addOrSubtract(m, op::Add);
        m.key.DisplayLabel = U"ROOM";
        break;
    case 4: showCell(m, reg::RoomLength, U"LNTH"); break;
    default: showCell(m, reg::RoomWidth, U"WDTH"); break;
    }
}

void drywallKey(Machine& m) {
    m.key.ConvSequence = true;
    m.key.RepeatCount = 0;
    drywallStep(m, true);
}

// ------------------------------------------------------------ the polygon

// A regular polygon inscribed in the stored circle: its angles, side,
// perimeter, area and radius. Fewer than three sides make no polygon, and
// the sequence ends there so that Run is the run again.
void polygonKey(Machine& m) {
    m.key.RepeatCount = 0;
    const int mode = pressMode(m);
    double n = 0;
    if (mode & solve::Store) {
        StoreOrRecall(m, reg::PolygonSides, dim::Plain);
        n = std::floor(std::fabs(m.R[reg::X].value));
    }
    m.key.ConvSequence = true;
    setPlain(m, reg::PolygonSides, n);
    m.R[reg::PolygonSides].op = op::None;
    if (n != 0) {
        setPlain(m, reg::PolygonAngle, 360 / n);
        m.R[reg::PolygonAngle].op = op::None;
    }
    polygonStep(m);
}

void polygonStep(Machine& m) {
    const double n = m.R[reg::PolygonSides].value;
    if (!(n >= 3)) {
        m.key.ConvSequence = false;
        raise(m, err::Nothing);
    }
    const int u = workingUnit(m, {reg::Diameter});
    const double d = inchesOf(m, reg::Diameter, u);
    auto show = [&](const Register& r, const char32_t* label) {
        m.R[reg::X] = r;
        m.key.DisplayLabel = label;
        m.key.ResultShown = true;
    };
    auto angle = [&](double degrees, const char32_t* label) {
        Register a;
        a.op = op::None;
        a.value = round12(degrees);
        a.unit = unit::Degree;
        show(a, label);
    };
    auto sides = [&] {
        Register r;
        r.op = op::None;
        r.value = n;
        show(r, U"SIDE");
    };
    m.key.RepeatCount %= 7;
    switch (m.key.RepeatCount) {
    case 0: angle(180 - 360 / n, U"FULL"); break;
    case 1: angle((180 - 360 / n) / 2, U"HALF"); break;
    case 2:
        if (d == 0) {
            m.key.RepeatCount = 6;
            sides();
            break;
        }
        m.R[reg::PolygonSide] = measureIn(m, d * Sine(m, 180 / n), dim::Linear, u);
        show(m.R[reg::PolygonSide], U"SIDE");
        break;
    case 3: show(measureIn(m, inchesOf(m, reg::PolygonSide, u) * n, dim::Linear, u), U"PER"); break;
    case 4: {
        const double s = inchesOf(m, reg::PolygonSide, u);
        show(measureIn(m, n * s * d * Cosine(m, 180 / n) / 4, dim::Area, u), U"AREA");
        // worked from lengths in the diameter's unit: the preferred area unit
        // applies as to a product keyed by hand
        setNormalisationBits(m, reg::Diameter, reg::Diameter);
        break;
    }
    case 5:
        if (d == 0) {
            m.key.RepeatCount = 0;
            angle(180 - 360 / n, U"FULL");
            break;
        }
        show(measureIn(m, d / 2, dim::Linear, u), U"RAD");
        break;
    default: sides(); break;
    }
}

} // namespace rafterline
