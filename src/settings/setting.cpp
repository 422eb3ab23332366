// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setting.h"

#include "app/context.h"
#include "app/settings.h"
#include "chart/formcurve.h"
#include "platform/geometry.h"
#include "platform/spinner.h"
#include "settings/backgroundmusic.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace revo {

namespace {
// Command4_Click reads the music state from the button's caption, so the two captions must differ
// and the button must only ever show one of them.
const QString StopCaption = QStringLiteral("&S停止");
const QString PlayCaption = QStringLiteral("&P播放");

// Creates a child owned by parent and names it. Text is applied only where W has setText and text
// is non-empty, so a control made without text keeps its default.
template<typename W>
W *control(QWidget *parent, const char *name, const QString &text = {})
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if constexpr (requires { w->setText(text); }) {
        if (!text.isEmpty())
            w->setText(text);
    }
    return w;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    return f;
}
} // namespace

setting::setting(ProgramContext &context, FormCurve *formCurve, QWidget *parent)
    : QWidget(parent), m_context(context), m_formCurve(formCurve)
{
    setObjectName(QStringLiteral("setting"));
    setWindowTitle(QStringLiteral("设置"));

    Label1_11 = control<QLabel>(this, "Label1_11", QStringLiteral("设置"));
    Label1_11->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1_11->font();
    // Half as large again as the default: a 9-point font becomes 13.5 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label1_11->setFont(titleFont);

    Frame1 = frame(this, "Frame1", QStringLiteral("音乐"));
    Command3 = control<QPushButton>(Frame1, "Command3", QStringLiteral("&M换音乐"));
    Command4 = control<QPushButton>(Frame1, "Command4", StopCaption);

    Frame2 = frame(this, "Frame2", QStringLiteral("曲线"));
    Label2 = control<QLabel>(Frame2, "Label2", QStringLiteral("画线速度"));
    Text2 = control<QLineEdit>(Frame2, "Text2");
    VScroll2 = control<Spinner>(Frame2, "VScroll2");
    Label1_0 = control<QLabel>(Frame2, "Label1_0", QStringLiteral("曲线粗细"));
    Text1 = control<QLineEdit>(Frame2, "Text1");
    VScroll1 = control<Spinner>(Frame2, "VScroll1");
    // Read-only: the numbers change only through the spinners.
    for (QLineEdit *t : {Text1, Text2}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignCenter);
    }
    // Speed runs 1 to 10, thickness 1 to 100.
    VScroll2->setSpinRange(1, 10);
    VScroll1->setSpinRange(1, 100);
    VScroll2->drive(Text2);
    VScroll1->drive(Text1);
    VScroll2->setAccessibleNames(Label2->text());
    VScroll1->setAccessibleNames(Label1_0->text());

    Frame3 = frame(this, "Frame3", QStringLiteral("背景"));
    Option1 = control<QRadioButton>(Frame3, "Option1", QStringLiteral("黑色"));
    Option2 = control<QRadioButton>(Frame3, "Option2", QStringLiteral("白色"));

    Command1 = control<QPushButton>(this, "Command1", QStringLiteral("&R返回"));

    // Design layout in twips.
    placeTwips(Label1_11, 120, 120, 3960, 420);
    // Controls inside a frame are placed relative to that frame, their parent, so Command3 sits
    // 240 twips from Frame1's left edge.
    placeTwips(Frame1, 120, 660, 3960, 900);
    placeTwips(Command3, 240, 360, 1620, 420);
    placeTwips(Command4, 2100, 360, 1620, 420);
    placeTwips(Frame2, 120, 1680, 3960, 1380);
    placeTwips(Label2, 240, 420, 1260, 300);
    placeTwips(Text2, 1560, 360, 1080, 360);
    placeTwips(VScroll2, 2700, 300, 255, 480);
    placeTwips(Label1_0, 240, 900, 1260, 300);
    placeTwips(Text1, 1560, 840, 1080, 360);
    placeTwips(VScroll1, 2700, 780, 255, 480);
    placeTwips(Frame3, 120, 3180, 3960, 780);
    placeTwips(Option1, 480, 360, 1380, 300);
    placeTwips(Option2, 2340, 360, 1380, 300);
    placeTwips(Command1, 1320, 4140, 1560, 420);
    // The window is fixed at the design's 4200 by 4740 twips. This holds the lowest control,
    // Command1, which ends at 4140 + 420 = 4560.
    const QRect client = twipsRect(0, 0, 4200, 4740, this);
    setFixedSize(client.size());

    connect(Command1, &QPushButton::clicked, this, &setting::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &setting::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &setting::Command4_Click);
    // As with an option button, selecting one (by the user or by the code) runs its handler.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(VScroll1, &Spinner::spinChanged, this, &setting::VScroll1_Change);
    connect(VScroll2, &Spinner::spinChanged, this, &setting::VScroll2_Change);

    // Runs last, after every control and connection exists, so the handlers it triggers can reach
    // them.
    Form_Load();
}

void setting::Form_Load()
{
    // Values read from speed.txt are not range-checked; out of range they
    // are brought to the nearest end, as the spinner can show no other.
    VScroll1->setSpinValue(m_context.speed.thickness);
    VScroll2->setSpinValue(m_context.speed.speed);
    // Passing the spinners' values back through the handlers writes the clamped numbers into the
    // boxes and the settings: a stored thickness of 150 shows and is kept as 100.
    VScroll1_Change(VScroll1->spinValue());
    VScroll2_Change(VScroll2->spinValue());
    // The caption follows the stored state, not the StopCaption given at construction.
    Command4->setText(m_context.music.playing ? StopCaption : PlayCaption);
    // The option of the stored scheme; it is applied only when it is not
    // already in force, since applying erases the chart's curves.
    const bool black = m_context.speed.scheme == ColourScheme::Black;
    QRadioButton *option = black ? Option1 : Option2;
    // Without a chart nothing can be erased and the context already holds the scheme, so it counts
    // as in force.
    const bool inForce = !m_formCurve || m_formCurve->scene().scheme.kind == m_context.speed.scheme;
    {
        // The blocker keeps the check from firing toggled and thus the handler. It is released
        // before the explicit apply below.
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    if (!inForce)
        black ? Option1_Click() : Option2_Click();
}

void setting::Command1_Click()
{
    close();
}

void setting::Command3_Click()
{
    m_context.requestRedraw();
    // The dialog belongs to the chart's top-level window when there is a chart, and opens in the
    // program's folder.
    const QString chosen = m_context.desktop.openFileName(
        m_formCurve ? m_formCurve->window() : this, QStringLiteral("选择MID文件"),
        QStringLiteral("MID Files (*.mid);;AVI Files (*.avi);;WAV Files (*.wav)"), m_context.folder);
    // A cancelled dialog or a blank name changes nothing, and the current piece keeps playing.
    if (chosen.trimmed().isEmpty())
        return;
    if (!musicPathStorable(chosen.trimmed())) {
        // Stored as it is, the path would be read back cut off and the music would stop.
        m_context.desktop.message(this, QStringLiteral("输入错误"),
                                  QStringLiteral("音乐文件的路径 %1 含有不能保存的字符（如双引号），请换一个文件")
                                      .arg(QDir::toNativeSeparators(chosen.trimmed())));
        return;
    }
    // Only a trimmed, storable path reaches the settings.
    m_context.music.file = chosen.trimmed();
    // The button shows the music as on, so the record says so too; otherwise
    // quitting would store it as stopped while the new piece is playing.
    m_context.music.playing = true;
    // The music record is written at once. A failed write is reported, but the choice still holds
    // in memory and the piece still plays.
    const WriteResult written = writeMusic(m_context.folder, m_context.music);
    if (written.ok)
        m_context.settingsFileWritten(MusicFile);
    else
        m_context.desktop.message(this, ProgramContext::caption(), written.error);
    Command4->setText(StopCaption);
    // playMusic closes the old piece before opening the new one.
    playMusic(m_context);
}

void setting::Command4_Click()
{
    // Any caption other than StopCaption counts as stopped, so a click turns music on. With
    // StopCaption it turns off, and playing is cleared so the background loop does not restart it.
    if (Command4->text() != StopCaption) {
        Command4->setText(StopCaption);
        m_context.music.playing = true;
        playMusic(m_context);
    } else {
        Command4->setText(PlayCaption);
        m_context.music.playing = false;
        stopMusic(m_context);
    }
}

void setting::Option1_Click()
{
    // With a chart, the chart applies the scheme; without one, only the stored choice changes.
    if (m_formCurve)
        m_formCurve->applyBlackScheme();
    else
        m_context.speed.scheme = ColourScheme::Black;
}

void setting::Option2_Click()
{
    if (m_formCurve)
        m_formCurve->applyWhiteScheme();
    else
        m_context.speed.scheme = ColourScheme::White;
}

void setting::VScroll1_Change(int value)
{
    // The box and the setting move together; the value is not written to disk here.
    Text1->setText(QString::number(value));
    m_context.speed.thickness = value;
}

void setting::VScroll2_Change(int value)
{
    Text2->setText(QString::number(value));
    m_context.speed.speed = value;
}

} // namespace revo
