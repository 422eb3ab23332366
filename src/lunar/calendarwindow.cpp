// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar/calendarwindow.h"

#include "app/context.h"
#include "lunar/lunarlookup.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace revo {

namespace {

// Makes a child of parent, so Qt's parent ownership deletes it with the window. The object name is
// the one passed, and an empty name leaves it unnamed.
template<typename T>
T *control(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The left, top, width and height are in twips and are placed by placeTwips. Most labels take the
// default height of 300.
QLabel *label(QWidget *parent, const char *name, const QString &text, double left, double top, double width,
              double height = 300)
{
    auto *l = control<QLabel>(parent, name);
    l->setText(text);
    placeTwips(l, left, top, width, height);
    return l;
}

// Every field is 330 twips tall. An output field is read-only, so only the three lunar-date fields
// accept typing.
QLineEdit *field(QWidget *parent, const char *name, double left, double top, double width, bool output)
{
    auto *t = control<QLineEdit>(parent, name);
    t->setReadOnly(output);
    placeTwips(t, left, top, width, 330);
    return t;
}

// All buttons sit on one row at 3960 twips, 420 high. Text longer than four characters widens the
// button: "&S开始查询" has 6 characters and gets 1500, while "&C清除" has 4 and gets 1200.
QPushButton *button(QWidget *parent, const char *name, const QString &text, double left)
{
    auto *b = control<QPushButton>(parent, name);
    b->setText(text);
    placeTwips(b, left, 3960, text.size() > 4 ? 1500 : 1200, 420);
    return b;
}

// The window's size in twips. FieldColumn is the left edge shared by the lunar year field and both
// solar year fields, so the columns line up.
constexpr double WidthTwips = 6000;
constexpr double HeightTwips = 5040;
constexpr double FieldColumn = 2040;

} // namespace

calendar::calendar(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("calendar"));
    setWindowTitle(QStringLiteral("阴阳转阳历"));
    // Fixed size, converted from twips for this widget, so the twip layout never has to reflow.
    setFixedSize(twipsToPixels(WidthTwips, this), twipsToPixels(HeightTwips, this));

    Label1 = label(this, "Label1", QStringLiteral("阴阳转阳历"), 0, 120, WidthTwips, 480);
    Label1->setAlignment(Qt::AlignCenter);
    QFont heading = Label1->font();
    // The heading is 1.6 times the inherited size: a 9-point font becomes 14.4 points.
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    Label1->setFont(heading);

    // Input row: year, month, day of the lunar date.
    Label2 = label(this, "Label2", QStringLiteral("阴历日期："), 240, 840, 1800);
    Text1 = field(this, "Text1", FieldColumn, 825, 900, false);
    Label4 = label(this, "Label4", QStringLiteral("年(4位)"), 3000, 840, 780);
    Text2 = field(this, "Text2", 3780, 825, 540, false);
    Label7 = label(this, "Label7", QStringLiteral("月"), 4380, 840, 300);
    Text3 = field(this, "Text3", 4680, 825, 540, false);
    Label8 = label(this, "Label8", QStringLiteral("日"), 5280, 840, 300);

    // Message lines and the leap-month hint.
    Text10 = field(this, "Text10", 240, 1320, 5520, true);
    Text11 = field(this, "Text11", 240, 1680, 5520, true);
    Label5 = label(this, "Label5", QString(), 240, 2100, 5520);
    Label5->setStyleSheet(QStringLiteral("color: #c00000"));

    // The two solar dates found.
    Label3 = label(this, "Label3", QStringLiteral("查询到的阳历日期："), 240, 2580, 1800);
    Text4 = field(this, "Text4", FieldColumn, 2565, 900, true);
    Text5 = field(this, "Text5", 3780, 2565, 540, true);
    Text6 = field(this, "Text6", 4680, 2565, 540, true);
    Text7 = field(this, "Text7", FieldColumn, 3000, 900, true);
    Text8 = field(this, "Text8", 3780, 3000, 540, true);
    Text9 = field(this, "Text9", 4680, 3000, 540, true);
    // The 年/月/日 captions for the two solar rows. They are not kept as members, because nothing
    // touches them after construction.
    for (double top : {2580.0, 3015.0}) {
        label(this, "", QStringLiteral("年"), 3000, top, 300);
        label(this, "", QStringLiteral("月"), 4380, top, 300);
        label(this, "", QStringLiteral("日"), 5280, top, 300);
    }

    Command2 = button(this, "Command2", QStringLiteral("&S开始查询"), 810);
    Command3 = button(this, "Command3", QStringLiteral("&C清除"), 2550);
    Command1 = button(this, "Command1", QStringLiteral("&R返回"), 3990);

    // The range line is computed once, from the calendar table file's path in the program folder.
    // It does not change while the window is open.
    Label6 = label(this, "Label6", rangeLabel(m_context.path(QLatin1String(CalendarFileName))), 0, 4560, WidthTwips);
    Label6->setAlignment(Qt::AlignCenter);

    const std::pair<QLineEdit *, const char *> names[] = {
        {Text1, "阴历年"},         {Text2, "阴历月"},         {Text3, "阴历日"},       {Text4, "查询到的阳历年"},
        {Text5, "查询到的阳历月"}, {Text6, "查询到的阳历日"}, {Text7, "第二个阳历年"}, {Text8, "第二个阳历月"},
        {Text9, "第二个阳历日"},   {Text10, "提示"},          {Text11, "提示"}};
    // Both message lines share the accessible name "提示".
    for (const auto &[field, name] : names)
        field->setAccessibleName(QString::fromUtf8(name));

    // Keyboard order runs through the three lunar fields, then search, clear and return.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);

    connect(Command1, &QPushButton::clicked, this, &calendar::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &calendar::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &calendar::Command3_Click);

    // Load: the message lines wait hidden.
    Text10->hide();
    Text11->hide();
    Label5->hide();
}

// The clear and return buttons are off and a wait cursor is shown while the table file is read.
// The cursor is restored before the messages are set, and the buttons come back at the end. Old
// results are emptied and hidden first, so a new lookup never shows stale dates.
void calendar::Command2_Click()
{
    Command3->setEnabled(false);
    Command1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    for (QLineEdit *t : {Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11})
        t->clear();
    Text10->hide();
    Text11->hide();
    Label5->hide();
    Text3->setFocus();

    // The three typed texts become one lookup key. The solar fields show whatever both lookup
    // results hold.
    const QString key = lunarKey(Text1->text(), Text2->text(), Text3->text());
    const LunarLookup found = lookupLunarDate(m_context.path(QLatin1String(CalendarFileName)), key);
    Text4->setText(found.first.year);
    Text5->setText(found.first.month);
    Text6->setText(found.first.day);
    Text7->setText(found.second.year);
    Text8->setText(found.second.month);
    Text9->setText(found.second.day);
    QApplication::restoreOverrideCursor();

    // answerFor decides the wording. The first message line is always shown, while the second line
    // and the red leap-month hint appear only when the answer asks for them.
    const LunarAnswer answer = answerFor(found);
    Text10->setText(answer.line1);
    Text10->show();
    Text11->setText(answer.line2);
    Text11->setVisible(answer.showLine2);
    Label5->setText(answer.hint);
    Label5->setVisible(answer.showHint);

    Command3->setEnabled(true);
    Command1->setEnabled(true);
}

// Unlike a search, this also empties the three lunar inputs and the hint label.
void calendar::Command3_Click()
{
    for (QLineEdit *t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11})
        t->clear();
    Label5->clear();
    Text10->hide();
    Text11->hide();
    Label5->hide();
}

// Return simply closes the window.
void calendar::Command1_Click()
{
    close();
}

void calendar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Each time the window appears, typing starts in the lunar year.
    Text1->setFocus();
}

// Focus moves to the lunar year on every activation, not only on the first show. The base class
// still handles the event and gives the result.
bool calendar::event(QEvent *e)
{
    // Activate: the lunar year is where the user starts typing.
    if (e->type() == QEvent::WindowActivate)
        Text1->setFocus();
    return QWidget::event(e);
}

} // namespace revo
