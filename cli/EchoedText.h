// User text repeated in the driver's messages: a token, an option value or a
// file name goes to a terminal, and must not move its cursor or change its
// colours there.
#pragma once

#include <string>
#include <string_view>

namespace rafterline::cli {

// The text with every byte a terminal could act on written as an escape:
// "\n", "\t", "\r", other control characters and DEL as "\x1B", a backslash
// as "\\" (so that an escape in the message is always one), the C1 controls
// as "\u009B", and each byte that is not part of valid UTF-8 as "\xFF".
// Valid UTF-8 beyond ASCII ("×", "°") stays as it is.
std::string echoed(std::string_view text);

} // namespace rafterline::cli
