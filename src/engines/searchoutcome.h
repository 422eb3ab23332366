// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/searchengine.h"

#include <QString>

#include <optional>

namespace revo {

// What the search windows show while a search runs and when it ends; revo-calc reports
// the same words.
QString searchBusyText();          // 正在找找，请稍候...
QString foundDaysStatus(int days); // 找到 N 个日期

// The couple search's status line and its verdict. The verdict is given only when the
// days were sought in all six cycles with both people in one state, high or low.
struct CoupleOutcome
{
    QString status;
    std::optional<QString> verdict;
};
CoupleOutcome coupleOutcome(const SearchResult &result, std::optional<CycleState> manState,
                            std::optional<CycleState> womanState);
// Whom the verdict is about: "甲和乙".
QString coupleNames(const QString &man, const QString &woman);

// The partner search's closing line.
QString partnerSummary(int found);

} // namespace revo
