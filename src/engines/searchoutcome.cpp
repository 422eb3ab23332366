// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/searchoutcome.h"

namespace revo {

QString searchBusyText()
{
    return QStringLiteral("正在找找，请稍候...");
}

QString foundDaysStatus(int days)
{
    return QStringLiteral("找到 %1 个日期").arg(days);
}

// The status line depends on two things: whether any day was found, and whether the match label is
// the all-six label. That gives one of four lines. For example, 5 days found in all six cycles
// gives "推荐以下5天为受孕日期". Any other label with 5 days gives the plain count line.
CoupleOutcome coupleOutcome(const SearchResult &result, std::optional<CycleState> manState,
                            std::optional<CycleState> womanState)
{
    const int found = static_cast<int>(result.offsets.size());
    const bool allSix = result.matchLabel == allSixLabel();
    CoupleOutcome outcome;
    if (found == 0)
        outcome.status = allSix ? QStringLiteral("没有可以推荐的日期！") : QStringLiteral("一天也没有找到！");
    else
        outcome.status = allSix ? QStringLiteral("推荐以下%1天为受孕日期").arg(found) : foundDaysStatus(found);
    // The man's state must be present, and equal to the woman's. Comparing the two optionals is
    // then true only when she holds the same value. For example, High and High passes, but High
    // against no state fails. Critical never counts as a shared state.
    const bool sameState = manState && manState == womanState && *manState != CycleState::Critical;
    if (allSix && sameState)
        outcome.verdict = coupleVerdict(found);
    return outcome;
}

QString coupleNames(const QString &man, const QString &woman)
{
    return man + u'和' + woman;
}

QString partnerSummary(int found)
{
    // Any count of zero or below gives the discouraging line instead of the count sentence.
    return found > 0 ? QStringLiteral("以上") + QString::number(found) + QStringLiteral("个日期出生的人符合要求")
                     : QStringLiteral("一个都没有找到，不要太挑剔了");
}

} // namespace revo
