/*
 * Builds the dialog's two pages from the constant tables below, fills them from the engine through
 * load(), and on OK turns the controls back into engine preferences. load() records in shown_ what
 * each control showed, and accept() compares the controls against it, so only edited controls
 * become changes unless a Restore Default has set restoring_ for its page. The changes are
 * collected as setting-value pairs and handed to options_.inTurn, which by default runs them at
 * once, followed by a display refresh. The page builders must run before load(), which reads the
 * controls they create.
 */
#include "PreferencesDialog.h"
#include "ModelTitle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>
#include <utility>
#include <vector>

namespace rafterline::ui {

namespace {

// The check boxes in the order OK stores them; three of them say the
// opposite of their preference.
struct CheckRow {
    const char* name;
    const char* caption;
    Setting setting;
    bool inverted;
};
// A box's state is the preference's being nonzero XOR inverted, both ways: for Arched Wall
// Outside, ArchStudInside 1 shows the box clear, and checking the box stores 0. This order is also
// the order of checks_ and shown_.checks.
constexpr std::array<CheckRow, 8> kChecks{{
    {"chkExponentEnabled", "Exponent Enabled", Setting::PermExponentEnabled, false},
    {"chkFloatingPtMeters", "Floating Pt Meters", Setting::LinearMetricFloat, false},
    {"chkFloatingPtDegrees", "Floating Pt Degrees", Setting::DegreeFloat, false},
    {"chkJackSpacedRafters", "Irregular Jack Spacing On Center", Setting::RafterAlignmentDifferent,
     true},
    {"chkRafterAscending", "Rafters Ascending", Setting::RafterAscending, false},
    {"chkRakeAscending", "Rake Ascending", Setting::RakeAscending, false},
    {"chkArchStudOutside", "Arched Wall Outside", Setting::ArchStudInside, true},
    {"chkFixedFraction", "Standard Fractional Mode", Setting::FixedFraction, true},
}};

// code is stored as each combo item's data, so findData and itemData translate between a stored
// unit code and a list position.
struct UnitChoice {
    const char* caption;
    int code;
};
constexpr std::array<UnitChoice, 5> kLinearUnits{{{"Standard", unit::None},
                                                  {"Feet Inches", unit::FeetInch},
                                                  {"Feet", unit::Feet},
                                                  {"Inches", unit::Inch},
                                                  {"Meters", unit::Meter}}};
// Area and Volume share this list, so both offer the same units.
constexpr std::array<UnitChoice, 4> kAreaVolumeUnits{{{"Standard", unit::None},
                                                      {"Feet", unit::Feet},
                                                      {"Yards", unit::Yard},
                                                      {"Meters", unit::Meter}}};

struct UnitList {
    const char* name;
    const char* label;
    std::span<const UnitChoice> choices;
};
// A list's position plus one selects its preferred-unit setting in load, accept and Restore
// Default, and the same position indexes units_ and shown_.units; reordering these rows changes
// which setting each combo writes.
const std::array<UnitList, 3> kUnitLists{{{"lstLinearUnits", "Linear", kLinearUnits},
                                          {"lstArea", "Area", kAreaVolumeUnits},
                                          {"lstVolume", "Volume", kAreaVolumeUnits}}};

// In both lists a button's id is its index, and that id is stored as the preference unchanged:
// 1/8" stores 2, Float stores 5.
const char* const kAccuracyCaptions[] = {"1/2\"", "1/4\"", "1/8\"", "1/16\"", "1/32\"", "1/64\""};
const char* const kDecimalCaptions[] = {"0", "1", "2", "3", "4", "Float"};

// Two columns of three, the first three on the left.
QButtonGroup* optionColumns(QWidget* parent, QGridLayout* grid, const char* const* captions,
                            const char* name) {
    // The group is parented to the page, so it is deleted with it; six captions are always read,
    // so each list passed in must hold six.
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < 6; ++i) {
        auto* option = new QRadioButton(captions[i]);
        option->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(option, i);
        // Index to cell: i = 4 goes to row 1, column 1; object names run from name0 to name5, for
        // example optFrac4.
        grid->addWidget(option, i % 3, i / 3);
    }
    return group;
}

// A group's check marks are exclusive only once one is set: to show none
// set, they must be cleared with the group not exclusive.
void checkOnly(QButtonGroup* group, int id) {
    group->setExclusive(false);
    // An id no button has, such as -1, leaves every mark clear, and checkedId() then reports -1,
    // which accept() treats as nothing to store.
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

} // namespace

PreferencesDialog::PreferencesDialog(CalculatorSession& session, Options options, QWidget* parent)
    : QDialog(parent), session_(session), options_(std::move(options)), tabs_(new QTabWidget) {
    setObjectName("frmPreferences");
    setWindowRole(objectName()); // for the window system and the screenshot script
    setWindowTitle(titleOf(session_.model()));
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Defaults for callbacks left empty: a Yes/No/Cancel box titled like the dialog, and running
    // the change at once.
    if (!options_.ask)
        options_.ask = [this](const QString& text) {
            return QMessageBox::question(this, windowTitle(), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        };
    if (!options_.inTurn) options_.inTurn = [](const std::function<void()>& change) { change(); };
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(calculatorPage(), "Calculator Preferences ");
    tabs_->addTab(tapePage(), "Tape Preferences ");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    // The dialog takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only after both pages exist: load() writes into the controls they created.
    load();
    // The keys start at the accuracy set, where the arrows choose another.
    if (QAbstractButton* set = accuracy_->checkedButton()) set->setFocus();
}

// Each page gets its own row; Cancel and OK act on the whole dialog, so OK on either page stores
// edits made on both, and only Restore differs, calling the page's own restore member.
QWidget* PreferencesDialog::buttonRow(void (PreferencesDialog::*restore)()) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* restoreButton = new QPushButton("Restore &Default");
    restoreButton->setObjectName("btnRestore");
    auto* cancel = new QPushButton("&Cancel");
    cancel->setObjectName("cmdCancel");
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("cmdSave");
    for (QPushButton* b : {restoreButton, cancel, ok}) {
        // With auto-default off, focusing a button does not make it the default, so Enter does not
        // press whichever button has focus.
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(restoreButton, &QPushButton::clicked, this, restore);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    return row;
}

QWidget* PreferencesDialog::calculatorPage() {
    auto* page = new QWidget;
    page->setObjectName("frmCalculatorPreferences");

    auto* accuracyBox = new QGroupBox("Fraction Accuracy");
    accuracyBox->setObjectName("grpAccuracy");
    accuracy_ = optionColumns(page, new QGridLayout(accuracyBox), kAccuracyCaptions, "optFrac");

    auto* unitsBox = new QGroupBox("Preferred Units");
    unitsBox->setObjectName("grpPreferredUnits");
    auto* unitsGrid = new QGridLayout(unitsBox);
    for (size_t i = 0; i < kUnitLists.size(); ++i) {
        const UnitList& list = kUnitLists[i];
        auto* combo = new QComboBox;
        combo->setObjectName(list.name);
        for (const UnitChoice& c : list.choices)
            combo->addItem(c.caption, c.code);
        units_[i] = combo;
        // Linear across the top; area and volume side by side below it.
        const int row = i == 0 ? 0 : 2, column = i == 2 ? 1 : 0, span = i == 0 ? 2 : 1;
        unitsGrid->addWidget(new QLabel(list.label), row, column);
        unitsGrid->addWidget(combo, row + 1, column, 1, span);
    }

    auto* miscBox = new QGroupBox("Miscellaneous");
    miscBox->setObjectName("grpMisc");
    auto* miscLayout = new QVBoxLayout(miscBox);
    // checks_ follows kChecks' order, which load and accept rely on to pair each box with its row.
    for (size_t i = 0; i < kChecks.size(); ++i) {
        checks_[i] = new QCheckBox(kChecks[i].caption);
        checks_[i]->setObjectName(kChecks[i].name);
        miscLayout->addWidget(checks_[i]);
    }
    miscLayout->addStretch();

    auto* grid = new QGridLayout(page);
    grid->addWidget(accuracyBox, 0, 0);
    grid->addWidget(unitsBox, 1, 0);
    // The Miscellaneous box takes column 1 across both rows; the buttons run under everything.
    grid->addWidget(miscBox, 0, 1, 2, 1);
    grid->addWidget(buttonRow(&PreferencesDialog::restoreCalculatorDefaults), 2, 0, 1, 2);
    return page;
}

QWidget* PreferencesDialog::tapePage() {
    auto* page = new QWidget;
    page->setObjectName("frmTapeTablePreferences");
    auto* decimalsBox = new QGroupBox("Decimal Places");
    decimalsBox->setObjectName("grpDecimalPlaces");
    auto* grid = new QGridLayout(decimalsBox);
    tapeDecimals_ = optionColumns(page, grid, kDecimalCaptions, "optDec");
    trailingZero_ = new QCheckBox("Trailing 0's");
    trailingZero_->setObjectName("chkTrailing0");
    // Below the three rows of decimal options, across both columns.
    grid->addWidget(trailingZero_, 3, 0, 1, 2);

    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(decimalsBox);
    // The stretch keeps the decimals box at its own width on the left.
    top->addStretch();
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(buttonRow(&PreferencesDialog::restoreTapeDefaults));
    return page;
}

void PreferencesDialog::load() {
    const Engine& engine = session_.engine();
    shown_.accuracy = engine.preference(Setting::PermanentDenominatorAccuracy);
    // An accuracy outside 0 to 5 leaves no option checked.
    checkOnly(accuracy_, shown_.accuracy);
    for (size_t i = 0; i < units_.size(); ++i) {
        // A code the list does not hold leaves it without a choice, and OK
        // then keeps the code.
        units_[i]->setCurrentIndex(
            units_[i]->findData(engine.preference(preferredUnitSetting(static_cast<int>(i) + 1))));
        shown_.units[i] = units_[i]->currentIndex();
    }
    for (size_t i = 0; i < kChecks.size(); ++i) {
        // shown_.checks holds the box's state, not the preference: for an inverted row a nonzero
        // preference is recorded as unchecked.
        shown_.checks[i] = (engine.preference(kChecks[i].setting) != 0) != kChecks[i].inverted;
        checks_[i]->setChecked(shown_.checks[i]);
    }
    // A place count outside 0 to 5 likewise shows no option.
    shown_.tapeDecimals = engine.tapeDecimalPlaces();
    checkOnly(tapeDecimals_, shown_.tapeDecimals);
    shown_.trailingZero = engine.tapeTrailingZero();
    trailingZero_->setChecked(shown_.trailingZero);
}

void PreferencesDialog::accept() {
    // What changed, in the order the preferences are stored, taken now: the
    // change may run after the dialog is gone.
    std::vector<std::pair<Setting, int>> changes;
    // -1 when no option is checked; accuracy is then not stored, even on a restore.
    const int accuracy = accuracy_->checkedId();
    if (accuracy >= 0 && (restoring_.calculator || accuracy != shown_.accuracy))
        changes.emplace_back(Setting::PermanentDenominatorAccuracy, accuracy);
    for (size_t i = 0; i < units_.size(); ++i) {
        const int index = units_[i]->currentIndex();
        // Index -1 means the stored code was not in the list; that code is then left as it is.
        if (index >= 0 && (restoring_.calculator || index != shown_.units[i]))
            changes.emplace_back(preferredUnitSetting(static_cast<int>(i) + 1),
                                 units_[i]->itemData(index).toInt());
    }
    for (size_t i = 0; i < kChecks.size(); ++i) {
        const bool checked = checks_[i]->isChecked();
        if (restoring_.calculator || checked != shown_.checks[i])
            changes.emplace_back(kChecks[i].setting, checked != kChecks[i].inverted);
    }
    const int places = tapeDecimals_->checkedId();
    const bool trailing = trailingZero_->isChecked();
    // Decimals and trailing zero go to the engine in one call, so a change to either one, or a
    // tape restore, stores both.
    const bool tapeChanged = restoring_.tape || (places >= 0 && places != shown_.tapeDecimals) ||
                             trailing != shown_.trailingZero;
    Engine& engine = session_.engine();
    // The lambda copies every value it needs and refers to neither the dialog nor its controls,
    // only the engine.
    options_.inTurn([&engine, changes, tapeChanged, places, trailing] {
        for (auto [setting, value] : changes)
            engine.setPreference(setting, value);
        if (tapeChanged)
            engine.setTapeDecimals(places >= 0 ? places : engine.tapeDecimalPlaces(), trailing);
        // Exponent and float preferences change how the value shown reads.
        engine.refreshDisplay();
    });
    // Closes the dialog after handing off the changes; with the default inTurn they are already
    // applied.
    QDialog::accept();
}

void PreferencesDialog::restoreCalculatorDefaults() {
    // Only Yes goes on; No and Cancel leave the dialog open with its controls as they were.
    if (options_.ask("Reset preferences?") != QMessageBox::Yes) return;
    // The controls are set to first-run values before accept(), which then reads them like user
    // edits.
    accuracy_->button(firstRunInt(Setting::PermanentDenominatorAccuracy))->setChecked(true);
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i]->setCurrentIndex(
            units_[i]->findData(firstRunInt(preferredUnitSetting(static_cast<int>(i) + 1))));
    for (size_t i = 0; i < kChecks.size(); ++i)
        checks_[i]->setChecked(firstRunBool(kChecks[i].setting) != kChecks[i].inverted);
    // Makes accept() store every calculator control even where it matches shown_; edits on the
    // tape page still go in only where changed, since restoring_.tape stays false.
    restoring_.calculator = true;
    accept();
}

void PreferencesDialog::restoreTapeDefaults() {
    if (options_.ask("Reset tape preferences?") != QMessageBox::Yes) return;
    tapeDecimals_->button(firstRunInt(Setting::TapeDecimalPlaces))->setChecked(true);
    trailingZero_->setChecked(firstRunBool(Setting::TapeTrailingZero));
    // The tape pair is stored regardless, while calculator-page edits go in only where they differ
    // from shown_.
    restoring_.tape = true;
    accept();
}

} // namespace rafterline::ui
