// The title every window and message box of the program carries: the name of
// the model the calculator is now.
#pragma once

#include "Model.h"

#include <QString>

namespace rafterline::ui {

inline QString titleOf(Model model) {
    const std::string_view name = productName(model);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace rafterline::ui
