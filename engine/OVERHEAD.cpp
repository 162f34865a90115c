// Engine initialisation and the calculator's board: the jumpers select the
// model.
#include "OVERHEAD.h"

#include "DISPLAY.h"
#include "KEY.h"
#include "RESET.h"
#include "SCALE.h"
#include "SETTINGS.h"

namespace rafterline {

namespace {
std::string withoutBlanks(const std::string& text) {
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}
} // namespace

void initialise(Machine& m) {
    // The board leaves the factory with JP2, JP5 and the one-second message hold.
    m.board.chkCalcJumper = {};
    m.board.chkCalcJumper[jp::JP2] = m.board.chkCalcJumper[jp::JP5] =
        m.board.chkCalcJumper[jp::OneSecondDisplay] = true;
    m.board.RecordOn = false;
    buildKeyTable(m);
    initUnitTable(m);
    m.board.ModelType = model::Pro;
    const StoredSettings global(m.ports.settings);
    const std::string stored = withoutBlanks(global.storedText(Setting::Model).value_or(""));
    m.board.CalcModel = global.readText(Setting::Model);
    if (stored.empty()) {
        for (std::string_view model : settingRow(Setting::Model).choices)
            writeModelDefaults(m, std::string(model));
        modelSetUp(m, 0);
    } else {
        // A stored model that names neither calculator is no first run: both
        // models' memories and preferences stay as they are, and the model
        // chosen next loads its own.
        modelSetUp(m, 1);
    }
    m.key.PowerOn = false;
    updateDisplay(m);
}

int modelIndex(const Machine& m) {
    return (m.board.chkCalcJumper[jp::JP1] ? 1 : 0) + (m.board.chkCalcJumper[jp::JP2] ? 2 : 0) +
           (m.board.chkCalcJumper[jp::JP3] ? 4 : 0) + (m.board.chkCalcJumper[jp::JP5] ? 8 : 0);
}

void jumpersToModel(Machine& m) {
    int index = modelIndex(m);
    m.board.Jumper4 = false;
    if (index == 0)
        m.board.ModelType = model::Pro;
    else
        m.board.ModelType =
            (index == 2 || m.board.CalcModel == "7355") ? model::ProTrig : model::Pro;
    m.board.ModelFlags = m.board.ModelType;
    m.board.Jumper4 = m.board.chkCalcJumper[jp::JP4];
    if (m.ports.host) m.ports.host->jumpersChanged();
}

void storeModel(Machine& m, std::string_view model) {
    m.board.CalcModel = model;
    StoredSettings(m.ports.settings).writeText(Setting::Model, model);
}

void chooseModel(Machine& m, int command) {
    auto& jumpers = m.board.chkCalcJumper;
    for (int j : {jp::JP1, jp::JP2, jp::JP3, jp::JP5})
        jumpers[j] = false;
    if (command > 7) {
        jumpers[jp::JP5] = true;
        command -= 8;
    }
    jumpers[jp::JP1] = (command & 1) != 0;
    jumpers[jp::JP2] = (command & 2) != 0;
    jumpers[jp::JP3] = (command & 4) != 0;
    modelSetUp(m, 1);
    updateDisplay(m);
    loadModelSettings(m);
}

} // namespace rafterline
