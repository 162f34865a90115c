// Engine initialisation and the calculator's board: the jumpers select the
// model.
#include "Engine.h"

namespace rafterline {

namespace {
std::string withoutBlanks(const std::string& text) {
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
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
    std::string stored = withoutBlanks(readSetting("Calc").value_or(""));
    CalcModel = (stored == "7315" || stored == "7355") ? stored : std::string();
    if (stored.empty()) {
        writeModelDefaults("7315");
        writeModelDefaults("7355");
        modelSetUp(0);
    } else {
        // A stored model that names neither calculator is no first run: both
        // models' memories and preferences stay as they are, and the model
        // chosen next loads its own.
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
