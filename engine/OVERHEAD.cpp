// Engine initialisation and the calculator's board: the jumpers select the
// model.
#include "Engine.h"

namespace rafterline {

namespace {
bool knownModel(const std::string& m) {
    return m == "7315" || m == "7355";
}
} // namespace

void Engine::initialise() {
    // The board leaves the factory with JP2, JP5 and the one-second message hold.
    chkCalcJumper = {};
    chkCalcJumper[jp::JP2] = chkCalcJumper[jp::JP5] = chkCalcJumper[jp::OneSecondDisplay] = true;
    CrLf = "\r\n";
    RecordOn = false;
    buildKeyTable();
    initUnitTable();
    ModelType = 0;
    CalcModel = readSetting("Calc").value_or("");
    // Anything but a model number reads as a first run, rather than filing the
    // settings under a key no model reads.
    if (!knownModel(CalcModel)) CalcModel.clear();
    if (CalcModel.empty()) {
        writeModelDefaults("7315");
        writeModelDefaults("7355");
        modelSetUp(0);
    } else {
        modelSetUp(1);
    }
    PowerOn = false;
    updateDisplay();
}

int Engine::modelIndex() const {
    return (chkCalcJumper[jp::JP1] ? 1 : 0) + (chkCalcJumper[jp::JP2] ? 2 : 0) +
           (chkCalcJumper[jp::JP3] ? 4 : 0) + (chkCalcJumper[jp::JP5] ? 8 : 0);
}

void Engine::jumpersToModel() {
    int index = modelIndex();
    Jumper4 = false;
    if (index == 0)
        ModelType = 0;
    else
        ModelType = (index == 2 || CalcModel == "7355") ? 1 : 0;
    ModelFlags = ModelType;
    Jumper4 = chkCalcJumper[jp::JP4];
    if (ports.host) ports.host->jumpersChanged();
}

} // namespace rafterline
