#include "search/searchwindowparts.h"

#include "model/calendar.h"
#include "platform/spinner.h"
#include "search/resultlistmodel.h"
#include "search/searchengine.h"
#include "web/webpanels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>

namespace revo {

namespace {
Spinner *spinner(QWidget *parent, const QString &name, int lowest, int highest)
{
    auto *s = new Spinner(parent);
    s->setObjectName(name);
    s->setSpinRange(lowest, highest);
    s->setFixedSize(17, 24);
    return s;
}
} // namespace

DateSpinners::DateSpinners(QWidget *parent, const QStringList &fieldNames, const QStringList &spinnerNames,
                           int firstYear, int lastYear)
{
    year = readOnlyField(parent, fieldNames.at(0), 4);
    month = readOnlyField(parent, fieldNames.at(1), 2);
    day = readOnlyField(parent, fieldNames.at(2), 2);
    yearSpinner = spinner(parent, spinnerNames.at(0), firstYear, lastYear);
    monthSpinner = spinner(parent, spinnerNames.at(1), 1, 12);
    daySpinner = spinner(parent, spinnerNames.at(2), 1, 31);
    QObject::connect(yearSpinner, &Spinner::spinChanged, parent, [this](int v) {
        year->setText(QString::number(v));
        yearOrMonthChanged();
    });
    QObject::connect(monthSpinner, &Spinner::spinChanged, parent, [this](int v) {
        month->setText(QString::number(v));
        yearOrMonthChanged();
    });
    QObject::connect(daySpinner, &Spinner::spinChanged, parent, [this](int v) { day->setText(QString::number(v)); });
}

void DateSpinners::yearOrMonthChanged()
{
    bool okY = false, okM = false, okD = false;
    const int limit = DaysInMonth(wholeNumber(year->text(), &okY), wholeNumber(month->text(), &okM));
    if (!okY || !okM || limit == 0)
        return;
    daySpinner->setSpinRange(1, limit);
    if (wholeNumber(day->text(), &okD) > limit)
        day->setText(QString::number(limit));
}

void DateSpinners::setDate(int y, int m, int d)
{
    yearSpinner->setSpinValue(y);
    monthSpinner->setSpinValue(m);
    daySpinner->setSpinValue(d);
    year->setText(QString::number(yearSpinner->spinValue()));
    month->setText(QString::number(monthSpinner->spinValue()));
    day->setText(QString::number(daySpinner->spinValue()));
    yearOrMonthChanged();
}

DateFields DateSpinners::fields() const
{
    return {year->text(), month->text(), day->text()};
}

QDate DateSpinners::date() const
{
    return dateFromFields(year->text(), month->text(), day->text());
}

QLineEdit *readOnlyField(QWidget *parent, const QString &name, int widthChars)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setReadOnly(true);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(widthChars, u'0')) + 12);
    return f;
}

QLabel *plainLabel(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

QListView *resultView(QWidget *parent, ResultListModel *model)
{
    auto *view = new QListView(parent);
    view->setObjectName(QStringLiteral("List1"));
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::SinglePass);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(model);
    // Blanks as wide as digits, so the numbers line up at their right edge.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return view;
}

void setOption(QAbstractButton *button, bool on)
{
    if (button->isChecked() == on)
        return;
    const QSignalBlocker block(button);
    QButtonGroup *group = button->group();
    const bool exclusive = group && group->exclusive();
    if (!on && exclusive)
        group->setExclusive(false);
    button->setChecked(on);
    if (!on && exclusive)
        group->setExclusive(true);
}

QWidget *mainFrame(const QWidget *self)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != self && w->objectName() == QLatin1String("MDImain"))
            return w;
    }
    return nullptr;
}

ResultFooter resultFooter(ProgramContext &context)
{
    const SiteConfig &site = WebPanels::of(context).site;
    return {ProgramContext::caption(), site.author, site.primary};
}

QDate chosenDate(const QString &text, const QDate &today)
{
    const QDate d = parseLongChineseDate(text);
    return d.isValid() ? d : today;
}

SearchBusy::SearchBusy(QList<QAbstractButton *> buttons)
{
    for (QAbstractButton *b : buttons) {
        b->setEnabled(false);
        m_buttons << b;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

SearchBusy::~SearchBusy()
{
    QApplication::restoreOverrideCursor();
    for (const auto &b : m_buttons) {
        if (b)
            b->setEnabled(true);
    }
}

} // namespace revo
