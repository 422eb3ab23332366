// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/matchwindow.h"

#include "chart/chartpanel.h"
#include "chart/drawing/chartpainter.h"
#include "model/calendar.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cstdlib>

namespace revo {

namespace {

// Object-name suffixes of the four bar rows, in their order; the last is the average row.
constexpr char Suffixes[] = {'R', 'Y', 'B', 'A'};

// Yields for example "男：name（date）"; the bracketed date is left out when the birth is invalid.
QString personLine(const QString &sex, const QString &name, const QDate &birth)
{
    return sex + QStringLiteral("：") + name +
        (birth.isValid() ? QStringLiteral("（") + longChineseDate(birth) + QStringLiteral("）") : QString());
}

} // namespace

MatchWindow::MatchWindow(const ChartPanel &panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    setObjectName(QStringLiteral("match"));
    setWindowTitle(QStringLiteral("两人合拍度"));
    auto *grid = new QGridLayout(this);
    // The window takes its layout's size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    m_manLine = new QLabel(this);
    m_manLine->setObjectName(QStringLiteral("LabelMan"));
    m_womanLine = new QLabel(this);
    m_womanLine->setObjectName(QStringLiteral("LabelWoman"));
    m_daysApart = new QLabel(this);
    m_daysApart->setObjectName(QStringLiteral("LabelApart"));
    // Room for long names, since the window keeps the size it opens with.
    const int lineWidth = m_manLine->fontMetrics().horizontalAdvance(QStringLiteral("男：") + QString(8, u'名') +
                                                                     QStringLiteral("（2000年12月31日）"));
    m_manLine->setMinimumWidth(lineWidth);
    m_womanLine->setMinimumWidth(lineWidth);
    grid->addWidget(m_manLine, 0, 0, 1, 3);
    grid->addWidget(m_womanLine, 1, 0, 1, 3);
    grid->addWidget(m_daysApart, 2, 0, 1, 3);

    std::array<QColor, 4> colours = curveColours(blackScheme());
    colours[3] = QColor(128, 128, 128); // the average curve's white would not show as a bar
    for (size_t i = 0; i < m_bars.size(); ++i) {
        // The first AllCycles.size() rows show one cycle each; any row past them shows the average
        // caption.
        const QString caption = i < AllCycles.size() ? cycleCaption(AllCycles[i]) : averageCaption();
        const QColor &colour = colours[i];
        // Rows 3 to 6 sit under the three text lines; the return button goes below them in row 7.
        const int row = 3 + static_cast<int>(i);
        auto *head = new QLabel(caption, this);
        head->setObjectName(QStringLiteral("LabelCycle") + QLatin1Char(Suffixes[i]));
        m_bars[i] = new QProgressBar(this);
        m_bars[i]->setObjectName(QStringLiteral("Bar") + QLatin1Char(Suffixes[i]));
        m_bars[i]->setRange(0, 100);
        m_bars[i]->setTextVisible(false);
        m_bars[i]->setMinimumWidth(180);
        m_bars[i]->setAccessibleName(caption + QStringLiteral("合拍度"));
        QPalette p = m_bars[i]->palette();
        p.setColor(QPalette::Highlight, colour);
        m_bars[i]->setPalette(p);
        m_percents[i] = new QLabel(this);
        m_percents[i]->setObjectName(QStringLiteral("Percent") + QLatin1Char(Suffixes[i]));
        m_percents[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Fits the widest value, "100％", plus 4 pixels, so the column does not shift as the values
        // change.
        m_percents[i]->setMinimumWidth(m_percents[i]->fontMetrics().horizontalAdvance(QStringLiteral("100％")) + 4);
        // Ties each caption to its bar, so the bar is the control the caption labels.
        head->setBuddy(m_bars[i]);
        grid->addWidget(head, row, 0);
        grid->addWidget(m_bars[i], row, 1);
        grid->addWidget(m_percents[i], row, 2);
    }

    auto *returnButton = new QPushButton(QStringLiteral("&R返回"), this);
    returnButton->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(returnButton, 7, 0, 1, 3, Qt::AlignRight);
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);

    // A new choice in the panel shows up in its name list and its birth boxes.
    connect(&panel, &ChartPanel::chosenPeopleEdited, this, &MatchWindow::refresh);
    // Filled once here, then again on each chosenPeopleEdited.
    refresh();
    grid->activate(); // fixed at its size from the start, for the tool window around it
}

void MatchWindow::refresh()
{
    const ChartInputs in = m_panel.chartInputs();
    m_manLine->setText(personLine(QStringLiteral("男"), in.manName, in.manBirth));
    m_womanLine->setText(personLine(QStringLiteral("女"), in.womanName, in.womanBirth));
    // Both births are needed; with either missing, every bar is emptied and every percent reads
    // "XXX".
    if (!in.manBirth.isValid() || !in.womanBirth.isValid()) {
        // As the readouts: not computed.
        m_daysApart->setText(QStringLiteral("生日相差：XXX"));
        for (size_t i = 0; i < m_bars.size(); ++i) {
            m_bars[i]->setValue(0);
            m_percents[i]->setText(QStringLiteral("XXX"));
        }
        return;
    }
    // abs shows the gap as an unsigned number of days, whichever of the two births is earlier.
    m_daysApart->setText(QStringLiteral("生日相差：%1天").arg(std::abs(DayCount(in.manBirth, in.womanBirth))));
    const CycleMatch match = matchBirths(in.manBirth, in.womanBirth);
    for (size_t i = 0; i < m_bars.size(); ++i) {
        // Rows past match.percents take the average, as the captions laid out in the constructor
        // do.
        const int percent = i < match.percents.size() ? match.percents[i] : match.average;
        m_bars[i]->setValue(percent);
        m_percents[i]->setText(QString::number(percent) + QStringLiteral("％"));
    }
}

} // namespace revo
