// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/lunarconverterwindow.h"

#include "app/context.h"
#include "lunar/table/lunarlookup.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace revo {

namespace {

template<typename T>
T *control(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
              double height = 300)
{
    auto *l = control<QLabel>(parent, name);
    l->setText(text);
    placeTwips(l, left, top, width, height);
    return l;
}

QLineEdit *field(QWidget *parent, const char *name, double left, double top, double width, bool output)
{
    auto *t = control<QLineEdit>(parent, name);
    t->setReadOnly(output);
    placeTwips(t, left, top, width, 330);
    return t;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, double left)
{
    auto *b = control<QPushButton>(parent, name);
    b->setText(text);
    placeTwips(b, left, 3960, text.size() > 4 ? 1500 : 1200, 420);
    return b;
}

constexpr double WidthTwips = 6000;
constexpr double HeightTwips = 5040;
constexpr double FieldColumn = 2040;

} // namespace

LunarConverterWindow::LunarConverterWindow(ProgramContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("calendar"));
    setWindowTitle(QStringLiteral("阴阳转阳历"));
    setFixedSize(twipsToPixels(WidthTwips, this), twipsToPixels(HeightTwips, this));

    QLabel *heading = label(this, "Label1", QStringLiteral("阴阳转阳历"), 0, 120, WidthTwips, 480);
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // Input row: year, month, day of the lunar date.
    label(this, "Label2", QStringLiteral("阴历日期："), 240, 840, 1800);
    m_lunarYearEdit = field(this, "Text1", FieldColumn, 825, 900, false);
    label(this, "Label4", QStringLiteral("年(4位)"), 3000, 840, 780);
    m_lunarMonthEdit = field(this, "Text2", 3780, 825, 540, false);
    label(this, "Label7", QStringLiteral("月"), 4380, 840, 300);
    m_lunarDayEdit = field(this, "Text3", 4680, 825, 540, false);
    label(this, "Label8", QStringLiteral("日"), 5280, 840, 300);

    // Message lines and the leap-month hint.
    m_messageLine = field(this, "Text10", 240, 1320, 5520, true);
    m_secondMessageLine = field(this, "Text11", 240, 1680, 5520, true);
    m_leapHint = label(this, "Label5", QString(), 240, 2100, 5520);
    m_leapHint->setStyleSheet(QStringLiteral("color: #c00000"));

    // The two solar dates found.
    label(this, "Label3", QStringLiteral("查询到的阳历日期："), 240, 2580, 1800);
    m_solarYearEdit = field(this, "Text4", FieldColumn, 2565, 900, true);
    m_solarMonthEdit = field(this, "Text5", 3780, 2565, 540, true);
    m_solarDayEdit = field(this, "Text6", 4680, 2565, 540, true);
    m_secondSolarYearEdit = field(this, "Text7", FieldColumn, 3000, 900, true);
    m_secondSolarMonthEdit = field(this, "Text8", 3780, 3000, 540, true);
    m_secondSolarDayEdit = field(this, "Text9", 4680, 3000, 540, true);
    for (double top : {2580.0, 3015.0}) {
        label(this, "", QStringLiteral("年"), 3000, top, 300);
        label(this, "", QStringLiteral("月"), 4380, top, 300);
        label(this, "", QStringLiteral("日"), 5280, top, 300);
    }

    m_searchButton = button(this, "Command2", QStringLiteral("&S开始查询"), 810);
    m_clearButton = button(this, "Command3", QStringLiteral("&C清除"), 2550);
    m_returnButton = button(this, "Command1", QStringLiteral("&R返回"), 3990);

    QLabel *range =
        label(this, "Label6", rangeLabel(m_context.path(QLatin1String(CalendarFileName))), 0, 4560, WidthTwips);
    range->setAlignment(Qt::AlignCenter);

    const std::pair<QLineEdit *, const char *> names[] = {{m_lunarYearEdit, "阴历年"},
                                                          {m_lunarMonthEdit, "阴历月"},
                                                          {m_lunarDayEdit, "阴历日"},
                                                          {m_solarYearEdit, "查询到的阳历年"},
                                                          {m_solarMonthEdit, "查询到的阳历月"},
                                                          {m_solarDayEdit, "查询到的阳历日"},
                                                          {m_secondSolarYearEdit, "第二个阳历年"},
                                                          {m_secondSolarMonthEdit, "第二个阳历月"},
                                                          {m_secondSolarDayEdit, "第二个阳历日"},
                                                          {m_messageLine, "提示"},
                                                          {m_secondMessageLine, "提示"}};
    for (const auto &[field, name] : names)
        field->setAccessibleName(QString::fromUtf8(name));

    setTabOrder(m_lunarYearEdit, m_lunarMonthEdit);
    setTabOrder(m_lunarMonthEdit, m_lunarDayEdit);
    setTabOrder(m_lunarDayEdit, m_searchButton);
    setTabOrder(m_searchButton, m_clearButton);
    setTabOrder(m_clearButton, m_returnButton);

    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_searchButton, &QPushButton::clicked, this, &LunarConverterWindow::search);
    connect(m_clearButton, &QPushButton::clicked, this, &LunarConverterWindow::clear);

    // Load: the message lines wait hidden.
    m_messageLine->hide();
    m_secondMessageLine->hide();
    m_leapHint->hide();
}

void LunarConverterWindow::search()
{
    m_clearButton->setEnabled(false);
    m_returnButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    for (QLineEdit *t : {m_solarYearEdit, m_solarMonthEdit, m_solarDayEdit, m_secondSolarYearEdit,
                         m_secondSolarMonthEdit, m_secondSolarDayEdit, m_messageLine, m_secondMessageLine})
        t->clear();
    m_messageLine->hide();
    m_secondMessageLine->hide();
    m_leapHint->hide();
    m_lunarDayEdit->setFocus();

    const QString key = lunarKey(m_lunarYearEdit->text(), m_lunarMonthEdit->text(), m_lunarDayEdit->text());
    const LunarLookup found = lookupLunarDate(m_context.path(QLatin1String(CalendarFileName)), key);
    m_solarYearEdit->setText(found.first.year);
    m_solarMonthEdit->setText(found.first.month);
    m_solarDayEdit->setText(found.first.day);
    m_secondSolarYearEdit->setText(found.second.year);
    m_secondSolarMonthEdit->setText(found.second.month);
    m_secondSolarDayEdit->setText(found.second.day);
    QApplication::restoreOverrideCursor();

    const LunarAnswer answer = answerFor(found);
    m_messageLine->setText(answer.line1);
    m_messageLine->show();
    m_secondMessageLine->setText(answer.line2);
    m_secondMessageLine->setVisible(answer.showLine2);
    m_leapHint->setText(answer.hint);
    m_leapHint->setVisible(answer.showHint);

    m_clearButton->setEnabled(true);
    m_returnButton->setEnabled(true);
}

void LunarConverterWindow::clear()
{
    for (QLineEdit *t :
         {m_lunarYearEdit, m_lunarMonthEdit, m_lunarDayEdit, m_solarYearEdit, m_solarMonthEdit, m_solarDayEdit,
          m_secondSolarYearEdit, m_secondSolarMonthEdit, m_secondSolarDayEdit, m_messageLine, m_secondMessageLine})
        t->clear();
    m_leapHint->clear();
    m_messageLine->hide();
    m_secondMessageLine->hide();
    m_leapHint->hide();
}

void LunarConverterWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_lunarYearEdit->setFocus();
}

bool LunarConverterWindow::event(QEvent *e)
{
    // Activate: the lunar year is where the user starts typing.
    if (e->type() == QEvent::WindowActivate)
        m_lunarYearEdit->setFocus();
    return QWidget::event(e);
}

} // namespace revo
