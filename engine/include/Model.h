// The two calculators the program emulates, as every part of it names them:
// the settings store their model numbers, the windows their names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace rafterline {

enum class Model { Pro, ProTrig };
inline constexpr std::array<Model, 2> kModels{Model::Pro, Model::ProTrig};

// "7315", "7355": the model number the settings store and the keys carry.
constexpr std::string_view modelNumber(Model model) {
    return model == Model::Pro ? "7315" : "7355";
}

// "Rafterline Pro", "Rafterline Pro Trig".
constexpr std::string_view productName(Model model) {
    return model == Model::Pro ? "Rafterline Pro" : "Rafterline Pro Trig";
}

// The model a model number names, blanks around it allowed; none for any other text.
constexpr std::optional<Model> modelNamed(std::string_view number) {
    while (!number.empty() && number.front() == ' ')
        number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ')
        number.remove_suffix(1);
    for (Model model : kModels)
        if (modelNumber(model) == number) return model;
    return std::nullopt;
}

} // namespace rafterline
