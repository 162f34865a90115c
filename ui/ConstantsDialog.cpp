/*
 * Edits the stored constants of the session's engine in a grid with one row per constant, built
 * from a fixed table and filtered by model. load fills each row's box and unit list from the
 * engine and records what it showed. accept reads every row through readRow, which converts feet
 * back, checks the schema's range and refuses with focus on the box. It then passes only the
 * changed rows to options_.inTurn, so the engine is updated whenever the caller runs that.
 * restoreDefaults fills in first-run values, marks every row as changed and goes through accept.
 * Where the caller gives no ask, refuse or inTurn callback, message boxes and direct execution are
 * used.
 */
#include "ConstantsDialog.h"
#include "ModelTitle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace rafterline::ui {

namespace {

struct UnitChoice {
    const char* caption;
    int code;
};
// Each list entry carries its unit code as item data, which readRow stores as the unit.
// lengthIndex assumes this entry order (inches, feet, mm, cm, m) for both this list and the area
// list.
constexpr std::array<UnitChoice, 5> kLinear{{{"Inches", unit::InchFraction},
                                             {"Feet", unit::FeetInch},
                                             {"Millimeters", unit::Millimeter},
                                             {"Centimeters", unit::Centimeter},
                                             {"Meters", unit::Meter}}};
constexpr std::array<UnitChoice, 5> kArea{{{"Sq Inches", unit::Inch},
                                           {"Sq Feet", unit::Feet},
                                           {"Sq Millimeters", unit::Millimeter},
                                           {"Sq Centimeters", unit::Centimeter},
                                           {"Sq Meters", unit::Meter}}};
// Weight rows find their entry by unit code with findData, not by position.
constexpr std::array<UnitChoice, 5> kWeight{{{"Tons/Cu Yard", unit::Ton},
                                             {"Lbs/Cu Yard", unit::Pound},
                                             {"Lbs/Cu Foot", unit::PoundPerCubicFoot},
                                             {"MTons/Cu Meter", unit::MetricTon},
                                             {"Kgs/Cu Meter", unit::Kilogram}}};

// The head room list: one entry per inch from 0 to 15 feet.
constexpr int kHeadRoomInches = 180;

// For these units load divides by 12 or 144, and readRow multiplies back when the Feet entry,
// index 1, is chosen.
bool feetUnit(int code) {
    return code == unit::Feet || code == unit::DecimalFeet || code == unit::FeetInch;
}

// The list entry a stored unit shows as: inches, feet, then the metric
// units; any other unit leaves the list without a choice.
int lengthIndex(int code) {
    // Area rows use this too, since their list has the same order, so a stored Feet area selects
    // "Sq Feet".
    switch (code) {
    case unit::Inch:
    case unit::DecimalInch:
    case unit::InchFraction: return 0;
    case unit::Feet:
    case unit::DecimalFeet:
    case unit::FeetInch: return 1;
    case unit::Millimeter: return 2;
    case unit::Centimeter: return 3;
    case unit::Meter: return 4;
    default: return -1;
    }
}

QLocale numberLocale() {
    // Starts from the default locale, so decimal marks follow the user's settings.
    QLocale locale;
    // No thousands marks either way: in German "7.500" must not pass for 7500.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// The refusal of a value its constant cannot sensibly hold, from the
// schema's range of it.
QString rangeText(const ValueRange& range) {
    const QLocale locale = numberLocale();
    // For low 0, a range with no upper end reads "a value greater than 0"; with high 90 it reads
    // "a value from 0 to 90".
    if (std::isinf(range.high))
        return QString("a value greater than %1").arg(locale.toString(range.low));
    return QString("a value from %1 to %2")
        .arg(locale.toString(range.low), locale.toString(range.high));
}

} // namespace

bool ConstantsDialog::Row::changed() const {
    // Compares against what load or restoreDefaults recorded. A row without a box or without a
    // list ignores that half.
    return (box && box->text() != shownText) || (units && units->currentIndex() != shownIndex);
}

ConstantsDialog::ConstantsDialog(CalculatorSession& session, Options options, QWidget* parent)
    : QDialog(parent), session_(session), options_(std::move(options)) {
    setObjectName("frmConstants");
    setWindowRole(objectName()); // for the window system and the screenshot script
    setWindowTitle(titleOf(session_.model()));
    // Drops the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (!options_.ask)
        options_.ask = [this](const QString& text) {
            return QMessageBox::question(this, windowTitle(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        };
    if (!options_.refuse)
        options_.refuse = [this](const QString& text) {
            QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
            // Plain text, so a field name or number is never read as markup.
            box.setTextFormat(Qt::PlainText);
            box.exec();
        };

    // Without a caller's scheduler the change runs at once, inside accept.
    if (!options_.inTurn) options_.inTurn = [](const std::function<void()>& change) { change(); };

    const bool pro = session_.model() == Model::Pro;
    using K = UnitKind;
    // In the order the window shows them and checks their boxes.
    const struct {
        Setting setting;
        K kind;
        const char* name;
        const char* caption;
        const char* field;
        bool proOnly;
    } rows[] = {
        {Setting::StudSpacing, K::Linear, "OnCenter", "On Center", "On Center", false},
        {Setting::RiserHeight, K::Linear, "DesiredRiser", "Desired Riser", "Desired Riser", false},
        {Setting::TreadWidth, K::Linear, "DesiredTread", "Desired Tread", "Desired Tread", false},
        {Setting::FootingArea, K::Area, "FootingArea", "Footing Area", "Footing Area", true},
        {Setting::BlockArea, K::Area, "BlockArea", "Block Area", "Block Area", true},
        {Setting::BlockLength, K::Linear, "BlockLength", "Block Length", "Block Length", true},
        {Setting::WeightPerVolume, K::Weight, "Weight", "Weight", "Weight", false},
        {Setting::HeadRoom, K::HeadRoom, "HeadRoom", "Headroom", "Headroom", false},
        {Setting::FloorThickness, K::Linear, "FloorHeight", "Floor Height", "Floor Height", false},
        {Setting::SpringAngle, K::Degrees, "SpringAngle", "Spring Angle Degrees", "Spring Angle",
         false},
    };
    auto* grid = new QGridLayout;
    int line = 0;
    for (const auto& r : rows) {
        // The Pro Trig has no footing or block estimates.
        if (r.proOnly && !pro) continue;
        Row row;
        row.setting = r.setting;
        row.kind = r.kind;
        row.field = r.field;
        row.label = new QLabel(r.caption);
        // Widget names come from the row's name with lbl, txt and cbo prefixes; the head room list
        // also gets "Feet" appended.
        row.label->setObjectName(QString("lbl%1").arg(r.name));
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(row.label, line, 0);
        if (r.kind != K::HeadRoom) {
            row.box = new QLineEdit;
            row.box->setObjectName(QString("txt%1").arg(r.name));
            // Ten digit widths wide.
            row.box->setFixedWidth(row.box->fontMetrics().horizontalAdvance('0') * 10);
            grid->addWidget(row.box, line, 1);
        }
        std::span<const UnitChoice> choices;
        if (r.kind == K::Linear) choices = kLinear;
        if (r.kind == K::Area) choices = kArea;
        if (r.kind == K::Weight) choices = kWeight;
        // Degrees rows get no list, since their choices stay empty.
        if (!choices.empty() || r.kind == K::HeadRoom) {
            row.units = new QComboBox;
            row.units->setObjectName(
                QString(r.kind == K::HeadRoom ? "cbo%1Feet" : "cbo%1").arg(r.name));
            for (const UnitChoice& c : choices)
                row.units->addItem(c.caption, c.code);
            // 181 entries, where index n means n inches: entry 75 reads "6 Feet - 3 Inch".
            for (int n = 0; r.kind == K::HeadRoom && n <= kHeadRoomInches; ++n)
                row.units->addItem(QString("%1 Feet - %2 Inch").arg(n / 12).arg(n % 12));
            // The head room list stands where the other rows have their box.
            if (r.kind == K::HeadRoom)
                grid->addWidget(row.units, line, 1, 1, 2);
            else
                grid->addWidget(row.units, line, 2);
        }
        rows_.push_back(row);
        ++line;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* restore = new QPushButton("Restore &Default");
    restore->setObjectName("cmdImperial");
    auto* cancel = new QPushButton("&Cancel");
    cancel->setObjectName("cmdCancel");
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("btnSave");
    for (QPushButton* b : {restore, cancel, ok}) {
        // No button becomes the default when it takes focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(restore, &QPushButton::clicked, this, &ConstantsDialog::restoreDefaults);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog cannot be resized; its size follows the rows shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs only after rows_ is complete.
    load();
}

// Linear search. A setting whose row was skipped for the model yields null, and then box, units
// and label return null too.
const ConstantsDialog::Row* ConstantsDialog::find(Setting s) const {
    for (const Row& row : rows_)
        if (row.setting == s) return &row;
    return nullptr;
}

QLineEdit* ConstantsDialog::box(Setting s) const {
    const Row* row = find(s);
    return row ? row->box : nullptr;
}

QComboBox* ConstantsDialog::units(Setting s) const {
    const Row* row = find(s);
    return row ? row->units : nullptr;
}

QLabel* ConstantsDialog::label(Setting s) const {
    const Row* row = find(s);
    return row ? row->label : nullptr;
}

void ConstantsDialog::load() {
    const Engine& engine = session_.engine();
    const QLocale locale = numberLocale();
    for (Row& row : rows_) {
        const StoredRegister r = engine.storedConstant(row.setting);
        double shown = r.value;
        int index = -1;
        switch (row.kind) {
        case UnitKind::Linear:
            index = lengthIndex(r.unit);
            // A stored 192 with a feet unit shows as 16; an area of 288 in feet shows as 2.
            if (feetUnit(r.unit)) shown /= 12;
            break;
        case UnitKind::Area:
            index = lengthIndex(r.unit);
            if (feetUnit(r.unit)) shown /= 144;
            break;
        // An unknown weight unit gives -1, an empty selection.
        case UnitKind::Weight: index = row.units->findData(r.unit); break;
        case UnitKind::HeadRoom: {
            const double inches = std::nearbyint(r.value); // halves to even
            // 72.5 becomes 72 and 73.5 becomes 74. Values outside 0 to 180 leave the list without
            // a selection.
            index = inches >= 0 && inches <= kHeadRoomInches ? static_cast<int>(inches) : -1;
            break;
        }
        case UnitKind::Degrees: break;
        }
        // Up to 15 significant digits in the user's locale, with no group separators.
        if (row.box) row.box->setText(locale.toString(shown, 'g', 15));
        if (row.units) row.units->setCurrentIndex(index);
        // Read back from the widgets after setting, so changed() compares like with like.
        row.shownText = row.box ? row.box->text() : QString();
        row.shownIndex = row.units ? row.units->currentIndex() : -1;
    }
}

bool ConstantsDialog::readRow(const Row& row, StoredRegister& out) const {
    // Starts from the engine's stored register, so head room keeps its unit and dimension, and an
    // empty list keeps the stored unit.
    out = session_.engine().storedConstant(row.setting);
    const int index = row.units ? row.units->currentIndex() : -1;
    if (row.kind == UnitKind::HeadRoom) {
        // With no entry selected, the stored head room is kept. Head room is never refused.
        if (index >= 0) out.value = index;
        return true;
    }
    // The user's own number format; "nan", "inf" and numbers beyond a
    // double are not numbers anybody measures.
    bool ok = false;
    const double number = numberLocale().toDouble(row.box->text().trimmed(), &ok);
    // Shows the refusal, then puts the cursor in the box with its text selected for retyping.
    // Returning false stops accept.
    auto refuse = [&](const QString& what) {
        options_.refuse(QString("Please enter %1 for \"%2\"").arg(what, row.field));
        row.box->setFocus();
        row.box->selectAll();
        return false;
    };
    if (!ok || !std::isfinite(number)) return refuse("a numeric value");
    // The chosen entry's unit, or the stored unit when the list shows nothing.
    const int code = index >= 0 ? row.units->itemData(index).toInt() : out.unit;
    switch (row.kind) {
    // Feet entries convert back: 16 feet is stored as 192, and 2 square feet as 288. Other units
    // store the number as typed.
    case UnitKind::Linear: out = {index == 1 ? number * 12 : number, code, dim::Linear}; break;
    case UnitKind::Area: out = {index == 1 ? number * 144 : number, code, dim::Area}; break;
    case UnitKind::Weight: out = {number, code, dim::Plain}; break;
    case UnitKind::Degrees: out = {number, unit::Degree, dim::Plain}; break;
    case UnitKind::HeadRoom: break;
    }
    // The range is checked after conversion, on the value that would be stored.
    const ValueRange& range = settingRow(row.setting).values;
    if (!range.contains(out.value)) return refuse(rangeText(range));
    return true;
}

void ConstantsDialog::accept() {
    // Every box first: nothing is stored while one is refused.
    std::vector<StoredRegister> values(rows_.size());
    // The first refused row returns at once, leaving the dialog open and every value unstored.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!readRow(rows_[i], values[i])) return;
    // What changed, taken now: the change may run after the dialog is gone.
    std::vector<std::pair<Setting, StoredRegister>> changes;
    int weightUnit = -1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (!row.changed()) continue;
        changes.emplace_back(row.setting, values[i]);
        // The weight preference moves only when the list itself changed, not when only the number
        // did.
        if (row.kind == UnitKind::Weight && row.units->currentIndex() != row.shownIndex)
            weightUnit = values[i].unit;
    }
    Engine& engine = session_.engine();
    // The changes and the unit are copied into the function; the engine is taken by reference.
    options_.inTurn([&engine, changes, weightUnit] {
        for (const auto& [setting, value] : changes)
            engine.setStoredConstant(setting, value);
        // The weight-per-volume key shows its values in the unit chosen last.
        if (weightUnit >= 0) engine.setPreference(Setting::CurrentWeightPerCubic, weightUnit);
        // Redraws once, after every constant is set.
        engine.refreshDisplay();
    });
    // The dialog closes now, even if inTurn runs the change later.
    QDialog::accept();
}

void ConstantsDialog::restoreDefaults() {
    // No and Cancel both leave everything as it was.
    if (options_.ask("Reset stored values?") != QMessageBox::Yes) return;
    const QLocale locale = numberLocale();
    for (Row& row : rows_) {
        const StoredRegister first = firstRunRegister(row.setting);
        // Default values go in unconverted, while the lists are set to their first entry: inches,
        // square inches or tons per cubic yard. Head room selects the entry whose index is the
        // default in inches, truncated.
        if (row.box) row.box->setText(locale.toString(first.value, 'g', 15));
        if (row.units)
            row.units->setCurrentIndex(
                row.kind == UnitKind::HeadRoom ? static_cast<int>(first.value) : 0);
        // Stored whether or not they differ from what the dialog showed.
        row.shownText.clear();
        // -2 never equals a list index and a number's text is never empty, so changed() is true
        // for every row.
        row.shownIndex = -2;
    }
    // The defaults are stored through the same checks. A refusal keeps the dialog open with every
    // row still marked changed.
    accept();
}

} // namespace rafterline::ui
