// Room dimensions on the 7315: Length, Width and Height store a room and
// step through floor area, squaring diagonal, perimeter, volume, wall area
// and room area.
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <string>

namespace rafterline::test {
namespace {

const Display kDimError{"DIM ", "Error ", "      ", ""};

#define ROOM "1 2 Feet Length 1 0 Feet Width 8 Feet Height "

// A room 12 by 10 feet, 8 feet high: every step of every key.
const KeyCase kRoomSteps[] = {
    {"1 2 Feet Length", {"LNTH", "  12- 0", "", "FEET INCH"}},
    {"1 2 Feet Length Length", {"LNTH", "  12- 0", "", "FEET INCH"}},
    // A value from the % key is one to store, as for every solver key.
    {"1200 % Length", {"LNTH", "     12.", "      ", ""}},
    {"1 2 Feet Length 1 0 Feet Width", {"WDTH", "  10- 0", "", "FEET INCH"}},
    {"1 2 Feet Length 1 0 Feet Width Width", {"AREA", "    120.", "      ", "SQFEET"}},
    // the square root of 244 square feet: 15 feet 7 and 7/16 inches
    {"1 2 Feet Length 1 0 Feet Width Width Width", {"SQUP", "  15- 7", "7 //16", "FEET INCH"}},
    {"1 2 Feet Length 1 0 Feet Width Width Width Width", {"PER ", "  44- 0", "", "FEET INCH"}},
    {"1 2 Feet Length 1 0 Feet Width Width Width Width Width",
     {"LNTH", "  12- 0", "", "FEET INCH"}},
    {"1 2 Feet Length 1 0 Feet Width Width Width Width Width Width",
     {"WDTH", "  10- 0", "", "FEET INCH"}},
    {ROOM, {"HGHT", "   8- 0", "", "FEET INCH"}},
    {ROOM "Height", {"VOL ", "    960.", "      ", "CU FEET"}},
    {ROOM "Height Height", {"WALL", "    352.", "      ", "SQFEET"}},
    {ROOM "Height Height Height", {"ROOM", "    472.", "      ", "SQFEET"}},
    {ROOM "Height Height Height Height", {"LNTH", "  12- 0", "", "FEET INCH"}},
    {ROOM "Height Height Height Height Height", {"WDTH", "  10- 0", "", "FEET INCH"}},
    {ROOM "Height Height Height Height Height Height", {"HGHT", "   8- 0", "", "FEET INCH"}},
    // Rcl shows the stored value and starts the sequence again
    {ROOM "Width Width Rcl Width", {"WDTH", "  10- 0", "", "FEET INCH"}},
    {ROOM "Width Width Rcl Width Width", {"AREA", "    120.", "      ", "SQFEET"}},
    {ROOM "Height Height Rcl Height", {"HGHT", "   8- 0", "", "FEET INCH"}},
    // a plain width after a length in feet is read in feet
    {"1 2 Feet Length 1 0 Width Width", {"AREA", "    120.", "      ", "SQFEET"}},
    {"1 2 Feet Length 1 0 Width 8 Height Height", {"VOL ", "    960.", "      ", "CU FEET"}},
    // plain dimensions give plain products
    {"1 2 Length 1 0 Width Width", {"AREA", "    120.", "      ", ""}},
    {"1 2 Length 1 0 Width 8 Height Height", {"VOL ", "    960.", "      ", ""}},
    // a zero width has no diagonal and no perimeter
    {"1 2 Feet Length 0 Width Width Width", {"SQUP", "      0.", "      ", ""}},
    {"1 2 Feet Length 0 Width Width Width Width", {"PER ", "      0.", "      ", ""}},
    // metric rooms
    {"4 Meter Length 3 Meter Width Width", {"AREA", "     12.", "      ", "SQ M"}},
    {"4 Meter Length 3 Meter Width 2 . 5 Meter Height Height",
     {"VOL ", "     30.", "      ", "CU M"}},
    // an area is no dimension: refused, and the old length stays
    {"5 Feet x 2 Feet = Length", kDimError},
    {"1 2 Feet Length 5 Feet x 2 Feet = Length Length", {"LNTH", "  12- 0", "", "FEET INCH"}},
    {"3 0 Conv . Width", kDimError},
    // all clear forgets length and width
    {"1 2 Feet Length On/C On/C 1 0 Width Width", {"AREA", "      0.", "      ", ""}},
    // the 7355 has its trig keys here: sin 30
    {"3 0 Length", {"    ", "     0.5", "      ", ""}, Model::ProTrig},
};
INSTANTIATE_TEST_SUITE_P(Room, KeySequence, ::testing::ValuesIn(kRoomSteps));

struct Room {
    double length, width, height; // feet
};

std::string feet(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s + " Feet";
}

TEST(RoomDimensions, EveryQuantityFollowsFromTheThreeDimensions) {
    for (Room r : {Room{12, 10, 8}, Room{20.5, 13.25, 9}, Room{7, 7, 7}, Room{30, 4.75, 10.5}}) {
        const double area = r.length * r.width;
        const double diagonalInches = 12 * std::hypot(r.length, r.width);
        const double perimeterInches = 12 * 2 * (r.length + r.width);
        const double volume = area * r.height;
        const double wall = 2 * (r.length + r.width) * r.height;
        Calc calc;
        calc.press(feet(r.length) + " Length " + feet(r.width) + " Width " + feet(r.height) +
                   " Height");
        const double heightSteps[] = {volume, wall, area + wall};
        for (double expected : heightSteps) {
            calc.press("Height");
            EXPECT_TRUE(showsAbout(calc.shown(), expected)) << r.length << " " << r.width;
        }
        calc.press("Rcl Width");
        const double widthSteps[] = {area, diagonalInches, perimeterInches};
        for (double expected : widthSteps) {
            calc.press("Width");
            // lengths keyed in decimal feet are shown in decimal feet
            const Display d = calc.shown();
            if (d.annunciators == "FEET") expected /= 12;
            EXPECT_TRUE(showsAbout(d, expected)) << r.length << " " << r.width;
        }
    }
}

} // namespace
} // namespace rafterline::test
