// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"

#include <QWidget>

#include <array>

class QLabel;
class QProgressBar;

namespace revo {

class ChartPanel;

// "两人合拍度": how well the cycles of the panel's chosen man and woman match,
// a bar and a percent per cycle and their average. It follows the panel's
// choice while it is open.
class MatchWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MatchWindow(const ChartPanel &panel, QWidget *parent = nullptr);

    // Reads the panel's man and woman anew.
    void refresh();

private:
    const ChartPanel &m_panel;
    QLabel *m_manLine;   // "男：name（birth date）"
    QLabel *m_womanLine; // "女：…"
    QLabel *m_daysApart;
    // Intellectual, emotional, physical, average (the readouts' R, Y, B, A).
    std::array<QProgressBar *, 4> m_bars{};
    std::array<QLabel *, 4> m_percents{};
};

} // namespace revo
