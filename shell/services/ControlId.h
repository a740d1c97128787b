// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every control of our windows carries the id of its dialog template under
// this property; F1 and the tests find a control's help context by it.

namespace radio {

inline constexpr char kControlId[] = "controlId";

} // namespace radio
