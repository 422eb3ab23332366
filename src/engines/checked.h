// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <variant>

namespace revo {

// What a check of typed input gives: the value to go on with, or the refusal that says
// why not. The searches refuse with their message; revo-calc's refusal adds an exit code.
template<typename T, typename Refusal = QString>
using Checked = std::variant<T, Refusal>;

template<typename T, typename Refusal>
const Refusal *refusalOf(const std::variant<T, Refusal> &checked)
{
    return std::get_if<Refusal>(&checked);
}
// A refusal read from a temporary would dangle: hold the result in a variable first.
template<typename T, typename Refusal>
const Refusal *refusalOf(std::variant<T, Refusal> &&checked) = delete;

} // namespace revo
