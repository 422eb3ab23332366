#include "chart/form2.h"

#include "app/context.h"
#include "chart/formcurve.h"
#include "model/calendar.h"
#include "lunar/lunarlookup.h"
#include "platform/geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <vector>

namespace revo {

namespace {

template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void colour(QWidget *w, const QColor &text, const QColor &background = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = named<QLabel>(parent, name);
    l->setText(text);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

Spinner *spinner(QWidget *parent, const char *name, int lowest, int highest)
{
    auto *s = named<Spinner>(parent, name);
    s->setSpinRange(lowest, highest);
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

QLineEdit *dateBox(QWidget *parent, const char *name, int maxLength, const QColor &background, bool centred)
{
    auto *t = named<QLineEdit>(parent, name);
    t->setReadOnly(true);
    t->setMaxLength(maxLength);
    t->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    t->setFocusPolicy(Qt::ClickFocus);
    colour(t, Qt::white, background);
    return t;
}

int boxNumber(const QLineEdit *box)
{
    bool ok = false;
    const int n = wholeNumber(box->text(), &ok);
    return ok ? n : 0;
}

struct TwipsBox
{
    double left, top, width, height;
};

} // namespace

Form2::Form2(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form2"));
    setMouseTracking(true);
    build();
    applyDesignLayout();
    applyScheme(context.speed.greyLevel == 255 ? 255 : 0);

    TimerScreenSize = new QTimer(this);
    TimerScreenSize->setObjectName(QStringLiteral("TimerScreenSize"));
    TimerScreenSize->setSingleShot(true);
    TimerScreenSize->setInterval(200);
    connect(TimerScreenSize, &QTimer::timeout, this, &Form2::TimerScreenSize_Timer);
    TimerScreenSize->start();

    connect(&m_context, &ProgramContext::registerLoaded, this, &Form2::fillList);
    connect(&m_context, &ProgramContext::chartDateHandedBack, this, [this](const QDate &date) {
        setChartDate(date);
        m_context.redrawPending = true;
    });
    connect(&m_context, &ProgramContext::personHandedBack, this, [this](Sex sex, int position) {
        const Person &p = m_context.registerOf(sex).at(position);
        if (p.name.isEmpty())
            return;
        showPerson(sex, position);
        syncSpinners();
        m_context.redrawPending = true;
    });
}

void Form2::build()
{
    Frame1 = named<QFrame>(this, "Frame1");
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setMouseTracking(true);
    QWidget *f = Frame1;

    Command3 = named<QPushButton>(f, "Command3");
    Command3->setText(QStringLiteral("&A关于"));
    Command4 = named<QPushButton>(f, "Command4");
    Command4->setText(QStringLiteral("&H帮助"));

    Check1 = named<QCheckBox>(f, "Check1");
    Check1->setText(QStringLiteral("男"));
    Check2 = named<QCheckBox>(f, "Check2");
    Check2->setText(QStringLiteral("女"));
    Command6 = named<QPushButton>(f, "Command6");
    Command6->setText(QStringLiteral("&G增加"));
    Command8 = named<QPushButton>(f, "Command8");
    Command8->setText(QStringLiteral("&B增加"));

    Combo1 = named<QComboBox>(f, "Combo1");
    Combo2 = named<QComboBox>(f, "Combo2");

    const QColor olive(128, 128, 0), purple(128, 0, 128);
    Text5 = dateBox(f, "Text5", 4, olive, false);
    Text6 = dateBox(f, "Text6", 2, olive, false);
    Text7 = dateBox(f, "Text7", 2, olive, false);
    Text1 = dateBox(f, "Text1", 4, olive, false);
    Text2 = dateBox(f, "Text2", 4, olive, false);
    Text3 = dateBox(f, "Text3", 2, olive, false);
    VScroll1 = spinner(f, "VScroll1", PanelBirthYears.first, PanelBirthYears.last);
    VScroll2 = spinner(f, "VScroll2", 1, 12);
    VScroll3 = spinner(f, "VScroll3", 1, 31);
    VScroll9 = spinner(f, "VScroll9", PanelBirthYears.first, PanelBirthYears.last);
    VScroll10 = spinner(f, "VScroll10", 1, 12);
    VScroll11 = spinner(f, "VScroll11", 1, 31);
    for (int i = 0; i < 2; ++i) {
        Label16[i] = label(f, "Label16", QStringLiteral("年"));
        Label18[i] = label(f, "Label18", QStringLiteral("月"));
        Label17[i] = label(f, "Label17", QStringLiteral("日"));
        for (QLabel *l : {Label16[i], Label17[i], Label18[i]})
            l->setProperty("Index", i);
    }

    Label9 = label(f, "Label9", QStringLiteral("当前日期："));
    Text8 = dateBox(f, "Text8", 4, purple, true);
    Text9 = dateBox(f, "Text9", 2, purple, true);
    Text10 = dateBox(f, "Text10", 2, purple, true);
    VScroll4 = spinner(f, "VScroll4", PanelChartYears.first, PanelChartYears.last);
    VScroll5 = spinner(f, "VScroll5", 1, 12);
    VScroll6 = spinner(f, "VScroll6", 1, 31);
    Label6 = label(f, "Label6", QStringLiteral("年"));
    Label7 = label(f, "Label7", QStringLiteral("月"));
    Label8 = label(f, "Label8", QStringLiteral("日"));

    const QColor grey(128, 128, 128);
    LabelIndex = label(f, "LabelIndex", QStringLiteral("当前指数"), Qt::AlignHCenter);
    colour(LabelIndex, QColor(255, 0, 0));
    LabelZhiLi = label(f, "LabelZhiLi", QStringLiteral("智力"), Qt::AlignHCenter);
    LabelQingXu = label(f, "LabelQingXu", QStringLiteral("情绪"), Qt::AlignHCenter);
    LabelTiLi = label(f, "LabelTiLi", QStringLiteral("体力"), Qt::AlignHCenter);
    LabelPingJun = label(f, "LabelPingJun", QStringLiteral("平均"), Qt::AlignHCenter);
    colour(LabelZhiLi, QColor(255, 0, 0), grey);
    colour(LabelQingXu, QColor(255, 255, 0), grey);
    colour(LabelTiLi, QColor(0, 0, 192), grey);
    colour(LabelPingJun, QColor(255, 255, 255), grey);
    LabelManIndex = label(f, "LabelManIndex", QStringLiteral("男"), Qt::AlignHCenter);
    LabelWomenIndex = label(f, "LabelWomenIndex", QStringLiteral("女"), Qt::AlignHCenter);
    const QString design = QStringLiteral("100");
    LManIndexR = label(f, "LManIndexR", design, Qt::AlignHCenter);
    LManIndexY = label(f, "LManIndexY", design, Qt::AlignHCenter);
    LManIndexB = label(f, "LManIndexB", design, Qt::AlignHCenter);
    LManIndexA = label(f, "LManIndexA", design, Qt::AlignHCenter);
    LWomenIndexR = label(f, "LWomenIndexR", design, Qt::AlignHCenter);
    LWomenIndexY = label(f, "LWomenIndexY", design, Qt::AlignHCenter);
    LWomenIndexB = label(f, "LWomenIndexB", design, Qt::AlignHCenter);
    LWomenIndexA = label(f, "LWomenIndexA", design, Qt::AlignHCenter);
    colour(LManIndexR, QColor(255, 0, 0), grey);
    colour(LManIndexY, QColor(255, 255, 0), grey);
    colour(LManIndexB, QColor(0, 0, 192), grey);
    colour(LManIndexA, QColor(224, 224, 224), grey);
    colour(LWomenIndexR, QColor(255, 0, 0), grey);
    colour(LWomenIndexY, QColor(255, 255, 0), grey);
    colour(LWomenIndexB, QColor(0, 0, 255), grey);
    colour(LWomenIndexA, QColor(255, 255, 255), grey);
    Label12 = label(f, "Label12", QStringLiteral("％"));
    Label13 = label(f, "Label13", QStringLiteral("％"));

    Command12 = named<QPushButton>(f, "Command12");
    Command12->setText(QStringLiteral("&R查询综合指数较高的日期"));
    Command10 = named<QPushButton>(f, "Command10");
    Command10->setText(QStringLiteral("&C阴阳转阳历"));
    Command9 = named<QPushButton>(f, "Command9");
    Command9->setText(QStringLiteral("&L婚姻优生"));
    Command5 = named<QPushButton>(f, "Command5");
    Command5->setText(QStringLiteral("&M找对象"));
    Command11 = named<QPushButton>(f, "Command11");
    Command11->setText(QStringLiteral("&S音乐、背景"));
    Command1 = named<QPushButton>(f, "Command1");
    Command1->setText(QStringLiteral("&D画曲线"));
    Command7 = named<QPushButton>(f, "Command7");
    Command7->setText(QStringLiteral("&P打印曲线"));
    Command2 = named<QPushButton>(f, "Command2");
    Command2->setText(QStringLiteral("&Q退出"));

    LabelSiteName = label(f, "LabelSiteName", QStringLiteral("Tamsoft"), Qt::AlignHCenter);
    LabelStudioName = label(f, "LabelStudioName", QStringLiteral("dorid"), Qt::AlignHCenter);

    // Lists: choose from the list only; typed keys are discarded.
    for (QComboBox *c : {Combo1, Combo2}) {
        c->setEditable(false);
        c->installEventFilter(this);
    }
    connect(Combo1, &QComboBox::activated, this, &Form2::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form2::Combo2_Click);

    connect(Check1, &QCheckBox::clicked, this, &Form2::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &Form2::Check2_Click);

    connect(VScroll1, &Spinner::spinChanged, this, &Form2::VScroll1_Change);
    connect(VScroll2, &Spinner::spinChanged, this, &Form2::VScroll2_Change);
    connect(VScroll3, &Spinner::spinChanged, this, &Form2::VScroll3_Change);
    connect(VScroll4, &Spinner::spinChanged, this, &Form2::VScroll4_Change);
    connect(VScroll5, &Spinner::spinChanged, this, &Form2::VScroll5_Change);
    connect(VScroll6, &Spinner::spinChanged, this, &Form2::VScroll6_Change);
    connect(VScroll9, &Spinner::spinChanged, this, &Form2::VScroll9_Change);
    connect(VScroll10, &Spinner::spinChanged, this, &Form2::VScroll10_Change);
    connect(VScroll11, &Spinner::spinChanged, this, &Form2::VScroll11_Change);
    VScroll3->installEventFilter(this);

    // Pointer movement over these (and the bare panel) performs a pending redraw;
    // over the spinners, boxes and buttons it does not.
    m_moveRedraws = {Check1, Check2, Label9, Label12, Label6, Label7, Label8, Label16[0], Label16[1],
                     Label17[0], Label17[1], Label18[0], Label18[1]};
    for (QWidget *w : std::as_const(m_moveRedraws)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Clicks on these only bring open tool windows forward.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Text1, Text2, Text3, Text5, Text6, Text7, Text8,
                                                       Text9, Text10, Label6, Label7, Label8, Label16[0], Label16[1],
                                                       Label17[0], Label17[1], Label18[0], Label18[1]})
        w->installEventFilter(this);
    Command2->installEventFilter(this);
    for (QWidget *w : Frame1->findChildren<QWidget *>())
        w->setMouseTracking(true);

    auto open = [this](ToolWindow w) { return [this, w] { m_context.openToolWindow(w); }; };
    connect(Command6, &QPushButton::clicked, this, open(ToolWindow::addm));
    connect(Command8, &QPushButton::clicked, this, open(ToolWindow::addw));
    connect(Command12, &QPushButton::clicked, this, open(ToolWindow::okdate3));
    connect(Command10, &QPushButton::clicked, this, open(ToolWindow::calendar));
    connect(Command9, &QPushButton::clicked, this, open(ToolWindow::baby4));
    connect(Command5, &QPushButton::clicked, this, open(ToolWindow::friends5));
    connect(Command11, &QPushButton::clicked, this, open(ToolWindow::setting));
    connect(Command3, &QPushButton::clicked, this, [this] {
        setCursor(Qt::ArrowCursor);
        m_context.openToolWindow(ToolWindow::about);
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (onHelp)
            onHelp();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (onPrint)
            onPrint();
    });
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

void Form2::applyDesignLayout()
{
    // Design positions in twips inside Frame1 (2595 x 8655).
    const std::vector<std::pair<QWidget *, TwipsBox>> design = {
        {Frame1, {0, 0, 2595, 8655}},
        {Command3, {120, 0, 1125, 375}},       {Command4, {1350, 0, 1125, 375}},
        {Check1, {120, 480, 555, 255}},        {Command6, {690, 400, 585, 375}},
        {Check2, {1380, 480, 555, 255}},       {Command8, {1950, 400, 585, 375}},
        {Combo1, {120, 840, 1155, 315}},       {Combo2, {1380, 840, 1155, 315}},
        {Text5, {120, 1200, 735, 375}},        {VScroll1, {855, 1200, 210, 375}},
        {Label16[0], {1080, 1260, 180, 255}},  {Text1, {1380, 1200, 735, 375}},
        {VScroll9, {2115, 1200, 210, 375}},    {Label16[1], {2340, 1260, 180, 255}},
        {Text6, {120, 1560, 735, 375}},        {VScroll2, {855, 1560, 210, 375}},
        {Label18[0], {1080, 1620, 180, 255}},  {Text2, {1380, 1560, 735, 375}},
        {VScroll10, {2115, 1560, 210, 375}},   {Label18[1], {2340, 1620, 180, 255}},
        {Text7, {120, 1920, 735, 375}},        {VScroll3, {855, 1920, 210, 375}},
        {Label17[0], {1080, 1980, 180, 255}},  {Text3, {1380, 1920, 735, 375}},
        {VScroll11, {2115, 1920, 210, 375}},   {Label17[1], {2340, 1980, 180, 255}},
        {Label9, {120, 2400, 1500, 255}},
        {Text8, {60, 2640, 600, 375}},         {VScroll4, {660, 2640, 180, 375}},
        {Label6, {855, 2700, 180, 255}},       {Text9, {1050, 2640, 360, 375}},
        {VScroll5, {1410, 2640, 180, 375}},    {Label7, {1605, 2700, 180, 255}},
        {Text10, {1800, 2640, 360, 375}},      {VScroll6, {2160, 2640, 180, 375}},
        {Label8, {2355, 2700, 165, 255}},
        {LabelIndex, {120, 3105, 2355, 255}},
        {LabelZhiLi, {405, 3360, 450, 240}},   {LabelQingXu, {870, 3360, 450, 240}},
        {LabelTiLi, {1335, 3360, 450, 240}},   {LabelPingJun, {1800, 3360, 450, 240}},
        {LabelManIndex, {60, 3600, 330, 240}}, {LManIndexR, {405, 3600, 450, 240}},
        {LManIndexY, {870, 3600, 450, 240}},   {LManIndexB, {1335, 3600, 450, 240}},
        {LManIndexA, {1800, 3600, 450, 240}},  {Label12, {2370, 3600, 210, 240}},
        {LabelWomenIndex, {60, 3840, 330, 240}}, {LWomenIndexR, {405, 3860, 450, 240}},
        {LWomenIndexY, {870, 3860, 450, 240}}, {LWomenIndexB, {1335, 3860, 450, 240}},
        {LWomenIndexA, {1800, 3860, 450, 240}}, {Label13, {2370, 3840, 210, 240}},
        {Command12, {120, 4120, 2355, 375}},   {Command10, {120, 4580, 2355, 375}},
        {Command9, {120, 5040, 1125, 375}},    {Command5, {1350, 5040, 1125, 375}},
        {Command11, {120, 5520, 1125, 375}},   {Command1, {1350, 5520, 1125, 375}},
        {Command7, {120, 6000, 1125, 375}},    {Command2, {1350, 6000, 1125, 375}},
        {LabelSiteName, {600, 6600, 1395, 255}}, {LabelStudioName, {600, 6960, 1395, 255}},
    };
    for (const auto &[w, b] : design) {
        w->setProperty("designTwips", QRectF(b.left, b.top, b.width, b.height));
        placeTwips(w, b.left, b.top, b.width, b.height);
    }
}

void Form2::TimerScreenSize_Timer()
{
    TimerScreenSize->stop();
    if (m_context.desktop.screenSize().height() < 768 && !m_compacted) {
        m_compacted = true;
        struct Rule
        {
            std::vector<QWidget *> widgets;
            double left;              // moved by this much, or placed here when absolute
            std::optional<double> top;
            std::optional<double> height;
            double widthChange = 0;
            bool absolute = false;
        };
        const std::vector<Rule> rules = {
            {{Frame1}, 0, 0, {}, 0, true},
            {{Command3}, -60, {}, 300},
            {{Command4}, -200, {}, 300},
            {{Command6}, -120, 300, 300},
            {{Command8}, -200, 300, 300},
            {{Check1, Check2}, -120, 320, {}},
            {{Combo1, Combo2}, -120, 600, {}},
            {{Text5, Text1, VScroll1, VScroll9}, -120, 900, 300},
            {{Label16[0], Label16[1]}, -120, 960, {}},
            {{Text6, Text2, VScroll2, VScroll10}, -120, 1200, 300},
            {{Label18[0], Label18[1]}, -120, 1260, {}},
            {{Text7, Text3, VScroll3, VScroll11}, -120, 1500, 300},
            {{Label17[0], Label17[1]}, -120, 1560, {}},
            {{Label9}, -120, 1800, {}},
            {{Text8, Text9, Text10, VScroll4, VScroll5, VScroll6}, -120, 2010, 300},
            {{Label6, Label7, Label8}, -120, 2070, {}},
            {{LabelIndex}, -120, 2310, {}},
            {{LabelZhiLi, LabelQingXu, LabelTiLi, LabelPingJun}, -120, 2520, {}},
            {{LabelManIndex}, -60, 2730, {}},
            {{LManIndexR, LManIndexY, LManIndexB, LManIndexA}, -120, 2730, {}},
            {{Label12}, -220, 2730, {}},
            {{LabelWomenIndex}, -60, 2940, {}},
            {{LWomenIndexR, LWomenIndexY, LWomenIndexB, LWomenIndexA}, -120, 2940, {}},
            {{Label13}, -220, 2940, {}},
            {{Command12}, -120, 3150, 300, -60},
            {{Command10}, -120, 3450, 300, -60},
            {{Command9}, -120, 3750, 300},
            {{Command5}, -200, 3750, 300},
            {{Command11}, -120, 4050, 300},
            {{Command1}, -200, 4050, 300},
            {{Command7}, -120, 4350, 300},
            {{Command2}, -200, 4350, 300},
            {{LabelSiteName}, 500, 5200, {}, 0, true},
            {{LabelStudioName}, 0, 5800, {}, 0, true},
        };
        for (const Rule &rule : rules) {
            for (QWidget *w : rule.widgets) {
                QRectF b = w->property("designTwips").toRectF();
                b.moveLeft(rule.absolute ? rule.left : b.left() + rule.left);
                if (rule.top)
                    b.moveTop(*rule.top);
                if (rule.height)
                    b.setHeight(*rule.height);
                b.setWidth(b.width() + rule.widthChange);
                placeTwips(w, b.left(), b.top(), b.width(), b.height());
            }
        }
    }
    if (m_surface)
        m_surface->placePrintCaptions(static_cast<int>(pixelsToTwips(height(), this)));
}

void Form2::Form_Resize()
{
    const QSize screen = m_context.desktop.screenSize();
    QRect g = Frame1->geometry();
    if (screen.height() > 768)
        g.moveTop((height() - g.height()) / 2);
    if (screen.width() >= 1024)
        g.moveLeft((width() - g.width()) / 2);
    Frame1->setGeometry(g);
}

void Form2::resizeEvent(QResizeEvent *)
{
    Form_Resize();
    // The print captions follow the panel's height.
    if (m_surface && !TimerScreenSize->isActive())
        m_surface->placePrintCaptions(static_cast<int>(pixelsToTwips(height(), this)));
}

// --- People -----------------------------------------------------------------

void Form2::fillList(Sex sex)
{
    const Register &reg = m_context.registerOf(sex);
    QComboBox *list = sex == Sex::Man ? Combo1 : Combo2;
    list->clear();
    for (const Person &p : reg.people())
        list->addItem(p.name);
    showPerson(sex, reg.count() > 1 ? 1 : 0);
    syncSpinners();
    m_context.redrawPending = true;
}

// The list's text, the birth boxes and the current position of one person;
// that person is also the one a refused selection returns to.
void Form2::showPerson(Sex sex, int position)
{
    const bool man = sex == Sex::Man;
    const Person &p = m_context.registerOf(sex).at(position);
    QComboBox *list = man ? Combo1 : Combo2;
    const int row = list->findText(p.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        list->setCurrentIndex(row);
    (man ? m_context.currentManIndex : m_context.currentWomanIndex) = position;
    (man ? Text5 : Text1)->setText(p.year);
    (man ? Text6 : Text2)->setText(p.month);
    (man ? Text7 : Text3)->setText(p.day);
    m_previousName[man ? 0 : 1] = p.name;
}

void Form2::selectPerson(Sex sex, int position)
{
    QComboBox *list = sex == Sex::Man ? Combo1 : Combo2;
    list->setCurrentIndex(position - 1);
    personClicked(sex);
}

void Form2::Combo1_Click()
{
    personClicked(Sex::Man);
}

void Form2::Combo2_Click()
{
    personClicked(Sex::Woman);
}

void Form2::personClicked(Sex sex)
{
    const bool man = sex == Sex::Man;
    const Register &reg = m_context.registerOf(sex);
    const QString name = (man ? Combo1 : Combo2)->currentText();
    const QString previous = m_previousName[man ? 0 : 1];
    const int position = reg.find(name);
    const QDate chart = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    const QString refusal = selectionRefusal(name, reg.at(position), chart);
    if (refusal.isEmpty()) {
        showPerson(sex, position);
    } else {
        m_context.desktop.message(this, ProgramContext::caption(), refusal);
        showPerson(sex, reg.find(previous));
    }
    syncSpinners(true);
    redraw();
}

// --- Spinners ---------------------------------------------------------------

void Form2::syncSpinners(bool includeWoman)
{
    auto set = [](Spinner *s, QLineEdit *box) {
        const QSignalBlocker block(s);
        s->setSpinValue(boxNumber(box));
    };
    auto setDay = [](Spinner *s, QLineEdit *year, QLineEdit *month, QLineEdit *day) {
        const QSignalBlocker block(s);
        const int top = DaysInMonth(boxNumber(year), boxNumber(month));
        s->setSpinRange(1, top > 0 ? top : 31);
        s->setSpinValue(boxNumber(day));
    };
    set(VScroll1, Text5);
    set(VScroll2, Text6);
    setDay(VScroll3, Text5, Text6, Text7);
    set(VScroll4, Text8);
    set(VScroll5, Text9);
    setDay(VScroll6, Text8, Text9, Text10);
    if (includeWoman) {
        set(VScroll9, Text1);
        set(VScroll10, Text2);
        setDay(VScroll11, Text1, Text2, Text3);
    }
}

// Year or month of a date row: the day's top becomes the month length, and a
// day beyond it comes down to it.
static void clampDay(QLineEdit *year, QLineEdit *month, QLineEdit *day, Spinner *daySpinner)
{
    const int length = DaysInMonth(boxNumber(year), boxNumber(month));
    if (length <= 0)
        return;
    {
        const QSignalBlocker block(daySpinner);
        daySpinner->setSpinRange(1, length);
    }
    if (length < boxNumber(day)) {
        day->setText(QString::number(length));
        const QSignalBlocker block(daySpinner);
        daySpinner->setSpinValue(length);
    }
}

void Form2::birthYearOrMonthChanged(Sex sex, Spinner *spinner, QLineEdit *box)
{
    box->setText(QString::number(spinner->spinValue()));
    if (sex == Sex::Man)
        clampDay(Text5, Text6, Text7, VScroll3);
    else
        clampDay(Text1, Text2, Text3, VScroll11);
    m_context.redrawPending = true;
}

void Form2::birthDayChanged(Sex sex)
{
    const bool man = sex == Sex::Man;
    Spinner *s = man ? VScroll3 : VScroll11;
    const int length = DaysInMonth(boxNumber(man ? Text5 : Text1), boxNumber(man ? Text6 : Text2));
    if (length > 0) {
        const QSignalBlocker block(s);
        s->setSpinRange(1, length);
    }
    (man ? Text7 : Text3)->setText(QString::number(s->spinValue()));
    m_context.redrawPending = true;
}

void Form2::VScroll1_Change() { birthYearOrMonthChanged(Sex::Man, VScroll1, Text5); }
void Form2::VScroll2_Change() { birthYearOrMonthChanged(Sex::Man, VScroll2, Text6); }
void Form2::VScroll3_Change() { birthDayChanged(Sex::Man); }
void Form2::VScroll9_Change() { birthYearOrMonthChanged(Sex::Woman, VScroll9, Text1); }
void Form2::VScroll10_Change() { birthYearOrMonthChanged(Sex::Woman, VScroll10, Text2); }
void Form2::VScroll11_Change() { birthDayChanged(Sex::Woman); }

void Form2::chartYearOrMonthChanged(Spinner *spinner, QLineEdit *box)
{
    box->setText(QString::number(spinner->spinValue()));
    clampDay(Text8, Text9, Text10, VScroll6);
    chartDateChanged();
}

void Form2::VScroll4_Change() { chartYearOrMonthChanged(VScroll4, Text8); }
void Form2::VScroll5_Change() { chartYearOrMonthChanged(VScroll5, Text9); }

void Form2::VScroll6_Change()
{
    Text10->setText(QString::number(VScroll6->spinValue()));
    chartDateChanged();
}

void Form2::chartDateChanged()
{
    m_context.chartDate = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    m_context.dateAxisPending = true;
    m_context.redrawPending = true;
}

void Form2::setChartDate(const QDate &wanted)
{
    if (!wanted.isValid())
        return;
    const QDate date = std::clamp(wanted, QDate(PanelChartYears.first, 1, 1), QDate(PanelChartYears.last, 12, 31));
    Text8->setText(QString::number(date.year()));
    Text9->setText(QString::number(date.month()));
    Text10->setText(QString::number(date.day()));
    syncSpinners(false);
    m_context.chartDate = date;
    m_context.dateAxisPending = true;
}

// --- Check boxes, buttons, redraw -------------------------------------------

void Form2::Check1_Click()
{
    m_context.selection.showMan = Check1->isChecked() ? 1 : 0;
    m_context.redrawPending = true;
    showForm();
}

void Form2::Check2_Click()
{
    m_context.selection.showWoman = Check2->isChecked() ? 1 : 0;
    m_context.redrawPending = true;
    showForm();
}

void Form2::Command1_Click()
{
    redraw();
}

void Form2::Command2_Click()
{
    if (onQuit)
        onQuit();
}

void Form2::storeSelection()
{
    m_context.selection.showMan = Check1->isChecked() ? 1 : 0;
    m_context.selection.showWoman = Check2->isChecked() ? 1 : 0;
}

WriteResult Form2::WriteManWomenFile()
{
    storeSelection();
    return writeSelection(m_context.folder, m_context.selection);
}

void Form2::Form_Activate()
{
    syncSpinners(false);
    Check1->setChecked(m_context.selection.showMan != 0);
    Check2->setChecked(m_context.selection.showWoman != 0);
}

ChartInputs Form2::chartInputs() const
{
    ChartInputs in;
    in.showMan = Check1->isChecked();
    in.showWoman = Check2->isChecked();
    in.manName = Combo1->currentText();
    in.womanName = Combo2->currentText();
    in.manBirth = dateFromFields(Text5->text(), Text6->text(), Text7->text());
    in.womanBirth = dateFromFields(Text1->text(), Text2->text(), Text3->text());
    in.chartDate = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    return in;
}

void Form2::clearReadouts()
{
    for (QLabel *l : {LManIndexR, LManIndexY, LManIndexB, LManIndexA, LWomenIndexR, LWomenIndexY, LWomenIndexB,
                      LWomenIndexA})
        l->setText(QStringLiteral("XXX"));
}

void Form2::showReadouts(Sex sex, const PersonReading &reading)
{
    const bool man = sex == Sex::Man;
    const std::array<QLabel *, 3> cycles = man ? std::array<QLabel *, 3>{LManIndexR, LManIndexY, LManIndexB}
                                               : std::array<QLabel *, 3>{LWomenIndexR, LWomenIndexY, LWomenIndexB};
    for (size_t i = 0; i < 3; ++i) {
        if (reading.indices[i])
            cycles[i]->setText(QString::number(*reading.indices[i]));
    }
    if (reading.average)
        (man ? LManIndexA : LWomenIndexA)->setText(QString::number(*reading.average));
}

void Form2::applyScheme(int greyLevel)
{
    const QColor ink = greyLevel == 255 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    for (QLabel *l : {LabelPingJun, LManIndexA, LWomenIndexA}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ink);
        l->setPalette(p);
    }
}

void Form2::redraw()
{
    if (m_surface)
        m_surface->Redraw();
}

void Form2::redrawIfPending()
{
    setCursor(Qt::ArrowCursor);
    if (m_context.redrawPending)
        redraw();
}

void Form2::showForm()
{
    if (onShowForm)
        onShowForm();
}

void Form2::mouseMoveEvent(QMouseEvent *)
{
    redrawIfPending();
}

void Form2::mousePressEvent(QMouseEvent *)
{
    showForm();
}

void Form2::mouseDoubleClickEvent(QMouseEvent *)
{
    showForm();
}

QString Form2::chartDateToolTip() const
{
    const std::optional<LunarDay> lunar = lunarDayOf(m_context.path(QLatin1String(CalendarFileName)),
                                                     dateFromFields(Text8->text(), Text9->text(), Text10->text()));
    return lunar ? lunarDayText(*lunar) : QString();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (watched == Text8 || watched == Text9 || watched == Text10) {
            const QString text = chartDateToolTip();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, static_cast<QWidget *>(watched));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == Combo1 || watched == Combo2) {
            // Names come from the list only: typed characters are dropped.
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        break;
    case QEvent::KeyRelease:
        if (watched == VScroll3 && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            redraw();
        break;
    case QEvent::FocusIn:
        if (watched == Combo1)
            m_previousName[0] = Combo1->currentText();
        else if (watched == Combo2)
            m_previousName[1] = Combo2->currentText();
        break;
    case QEvent::MouseMove:
        if (watched == Command2) {
            if (m_surface)
                m_surface->setCursor(Qt::ArrowCursor);
        } else if (watched == Frame1) {
            // Moves reach the frame from its children too: only its bare background counts.
            const auto *move = static_cast<QMouseEvent *>(event);
            QWidget *under = Frame1->childAt(move->position().toPoint());
            if (!under || m_moveRedraws.contains(under))
                redrawIfPending();
            return true;
        } else if (m_moveRedraws.contains(qobject_cast<QWidget *>(watched))) {
            redrawIfPending();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (qobject_cast<QLabel *>(watched) || qobject_cast<QLineEdit *>(watched) || watched == Frame1)
            showForm();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace revo
