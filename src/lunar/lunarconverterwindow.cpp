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

// Window size and the shared left edge of the year fields, all in twips.
constexpr double WidthTwips = 6000;
constexpr double HeightTwips = 5040;
constexpr double FieldColumn = 2040;

} // namespace

// Each control is built by makeControl with a {left, top, width, height} rectangle in twips and an
// object name. Only the controls read or changed later are kept as members, and the parent owns
// the rest.
LunarConverterWindow::LunarConverterWindow(ProgramContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("calendar"));
    setWindowTitle(QStringLiteral("阴阳转阳历"));
    setFixedSize(twipsToPixels(WidthTwips, this), twipsToPixels(HeightTwips, this));

    // Design layout in twips.
    auto *heading = makeControl<QLabel>(this, "Label1", {0, 120, WidthTwips, 480}, QStringLiteral("阴阳转阳历"));
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    // The heading is 1.6 times the inherited size, made bold: a 9-point font becomes 14.4 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // Input row: year, month, day of the lunar date.
    makeControl<QLabel>(this, "Label2", {240, 840, 1800, 300}, QStringLiteral("阴历日期："));
    m_lunarYearEdit = makeControl<QLineEdit>(this, "Text1", {FieldColumn, 825, 900, 330});
    makeControl<QLabel>(this, "Label4", {3000, 840, 780, 300}, QStringLiteral("年(4位)"));
    m_lunarMonthEdit = makeControl<QLineEdit>(this, "Text2", {3780, 825, 540, 330});
    makeControl<QLabel>(this, "Label7", {4380, 840, 300, 300}, QStringLiteral("月"));
    m_lunarDayEdit = makeControl<QLineEdit>(this, "Text3", {4680, 825, 540, 330});
    makeControl<QLabel>(this, "Label8", {5280, 840, 300, 300}, QStringLiteral("日"));

    // Message lines and the leap-month hint.
    m_messageLine = makeControl<QLineEdit>(this, "Text10", {240, 1320, 5520, 330});
    // The second message line and the hint start hidden and only appear when a lookup's answer
    // asks for them.
    m_secondMessageLine = makeControl<QLineEdit>(this, "Text11", {240, 1680, 5520, 330});
    m_leapHint = makeControl<QLabel>(this, "Label5", {240, 2100, 5520, 300});
    m_leapHint->setStyleSheet(QStringLiteral("color: #c00000"));

    // The two solar dates found.
    makeControl<QLabel>(this, "Label3", {240, 2580, 1800, 300}, QStringLiteral("查询到的阳历日期："));
    m_solarYearEdit = makeControl<QLineEdit>(this, "Text4", {FieldColumn, 2565, 900, 330});
    m_solarMonthEdit = makeControl<QLineEdit>(this, "Text5", {3780, 2565, 540, 330});
    m_solarDayEdit = makeControl<QLineEdit>(this, "Text6", {4680, 2565, 540, 330});
    m_secondSolarYearEdit = makeControl<QLineEdit>(this, "Text7", {FieldColumn, 3000, 900, 330});
    m_secondSolarMonthEdit = makeControl<QLineEdit>(this, "Text8", {3780, 3000, 540, 330});
    m_secondSolarDayEdit = makeControl<QLineEdit>(this, "Text9", {4680, 3000, 540, 330});
    // The eight result and message fields are made read-only here, after creation, so only the
    // three lunar fields take typing.
    for (QLineEdit *output : {m_messageLine, m_secondMessageLine, m_solarYearEdit, m_solarMonthEdit, m_solarDayEdit,
                              m_secondSolarYearEdit, m_secondSolarMonthEdit, m_secondSolarDayEdit})
        output->setReadOnly(true);
    // The 年/月/日 captions for the two solar rows, 435 twips apart, left to the parent to own.
    for (double top : {2580.0, 3015.0}) {
        makeControl<QLabel>(this, "", {3000, top, 300, 300}, QStringLiteral("年"));
        makeControl<QLabel>(this, "", {4380, top, 300, 300}, QStringLiteral("月"));
        makeControl<QLabel>(this, "", {5280, top, 300, 300}, QStringLiteral("日"));
    }

    // The search button is wider, 1500 twips, than the clear and return buttons at 1200, all on
    // one row at 3960.
    m_searchButton = makeControl<QPushButton>(this, "Command2", {810, 3960, 1500, 420}, QStringLiteral("&S开始查询"));
    m_clearButton = makeControl<QPushButton>(this, "Command3", {2550, 3960, 1200, 420}, QStringLiteral("&C清除"));
    m_returnButton = makeControl<QPushButton>(this, "Command1", {3990, 3960, 1200, 420}, QStringLiteral("&R返回"));

    // The range text comes from the lunar table held by the program context, so it matches the
    // table that lookups use.
    auto *range = makeControl<QLabel>(this, "Label6", {0, 4560, WidthTwips, 300}, m_context.lunarTable.rangeLabel());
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
    // Screen readers tell the fields apart by these names, and both message lines are announced as
    // "提示".
    for (const auto &[field, name] : names)
        field->setAccessibleName(QString::fromUtf8(name));

    // Keyboard order runs lunar year, month, day, then search, clear and return.
    setTabOrder(m_lunarYearEdit, m_lunarMonthEdit);
    setTabOrder(m_lunarMonthEdit, m_lunarDayEdit);
    setTabOrder(m_lunarDayEdit, m_searchButton);
    setTabOrder(m_searchButton, m_clearButton);
    setTabOrder(m_clearButton, m_returnButton);

    // Return goes straight to close, with no cleanup of its own.
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_searchButton, &QPushButton::clicked, this, &LunarConverterWindow::search);
    connect(m_clearButton, &QPushButton::clicked, this, &LunarConverterWindow::clear);

    // Load: the message lines wait hidden.
    m_messageLine->hide();
    m_secondMessageLine->hide();
    m_leapHint->hide();
}

// Clear and return are disabled and a wait cursor is set for the lookup. Old results are emptied
// and hidden before it starts, and the cursor is restored before the answer is written, so the
// messages appear with a normal cursor. Both buttons are enabled again only at the end.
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
    // Focus goes to the lunar day field, ready for the next date's day.
    m_lunarDayEdit->setFocus();

    const QString key = lunarKey(m_lunarYearEdit->text(), m_lunarMonthEdit->text(), m_lunarDayEdit->text());
    // The three typed texts are joined into a key and looked up in the context's table. Both
    // result dates are then written as given, second row included.
    const LunarLookup found = m_context.lunarTable.lookup(key);
    m_solarYearEdit->setText(found.first.year);
    m_solarMonthEdit->setText(found.first.month);
    m_solarDayEdit->setText(found.first.day);
    m_secondSolarYearEdit->setText(found.second.year);
    m_secondSolarMonthEdit->setText(found.second.month);
    m_secondSolarDayEdit->setText(found.second.day);
    QApplication::restoreOverrideCursor();

    // The first message line is always shown. The second line and the red hint follow the answer's
    // flags.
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

// Empties inputs, results, messages and hint alike, and hides the optional lines, leaving the
// state of a fresh window.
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
    // Typing starts in the lunar year each time the window is shown.
    m_lunarYearEdit->setFocus();
}

// Focus goes back to the lunar year on every activation. The event still goes on to the base
// class, whose result is returned.
bool LunarConverterWindow::event(QEvent *e)
{
    // Activate: the lunar year is where the user starts typing.
    if (e->type() == QEvent::WindowActivate)
        m_lunarYearEdit->setFocus();
    return QWidget::event(e);
}

} // namespace revo
