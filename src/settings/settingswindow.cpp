// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settingswindow.h"

#include "app/context.h"
#include "app/settings.h"
#include "chart/chartsurface.h"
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
// togglePlaying tells on from off by comparing the button's text with StopCaption, so the captions
// must stay distinct.
const QString StopCaption = QStringLiteral("&S停止");
const QString PlayCaption = QStringLiteral("&P播放");
} // namespace

// Builds the controls, wires them, then loads the settings. load must come after the connections
// and widgets exist, since it calls the handlers.
SettingsWindow::SettingsWindow(ProgramContext &context, ChartSurface *surface, QWidget *parent)
    : QWidget(parent), m_context(context), m_surface(surface)
{
    setObjectName(QStringLiteral("setting"));
    setWindowTitle(QStringLiteral("设置"));

    // Design layout in twips; the boxes' controls are placed inside them.
    m_titleLabel = makeControl<QLabel>(this, "Label1_11", {120, 120, 3960, 420}, QStringLiteral("设置"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLabel->font();
    // The title is one and a half times the default size, in bold: 10 points become 15.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);

    m_musicBox = makeControl<QGroupBox>(this, "Frame1", {120, 660, 3960, 900}, QStringLiteral("音乐"));
    m_changeMusicButton =
        makeControl<QPushButton>(m_musicBox, "Command3", {240, 360, 1620, 420}, QStringLiteral("&M换音乐"));
    // Starts as StopCaption; load replaces it to match the stored state.
    m_playButton = makeControl<QPushButton>(m_musicBox, "Command4", {2100, 360, 1620, 420}, StopCaption);

    m_curveBox = makeControl<QGroupBox>(this, "Frame2", {120, 1680, 3960, 1380}, QStringLiteral("曲线"));
    m_speedLabel = makeControl<QLabel>(m_curveBox, "Label2", {240, 420, 1260, 300}, QStringLiteral("画线速度"));
    m_speedEdit = makeControl<QLineEdit>(m_curveBox, "Text2", {1560, 360, 1080, 360});
    m_speedSpinner = makeControl<Spinner>(m_curveBox, "VScroll2", {2700, 300, 255, 480});
    m_thicknessLabel = makeControl<QLabel>(m_curveBox, "Label1_0", {240, 900, 1260, 300}, QStringLiteral("曲线粗细"));
    m_thicknessEdit = makeControl<QLineEdit>(m_curveBox, "Text1", {1560, 840, 1080, 360});
    m_thicknessSpinner = makeControl<Spinner>(m_curveBox, "VScroll1", {2700, 780, 255, 480});
    // Both boxes are read-only and show what the spinners hold.
    for (QLineEdit *t : {m_thicknessEdit, m_speedEdit}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignCenter);
    }
    // Speed is limited to 1..10, thickness to 1..100.
    m_speedSpinner->setSpinRange(1, 10);
    m_thicknessSpinner->setSpinRange(1, 100);
    m_speedSpinner->drive(m_speedEdit);
    m_thicknessSpinner->drive(m_thicknessEdit);
    m_speedSpinner->setAccessibleNames(m_speedLabel->text());
    m_thicknessSpinner->setAccessibleNames(m_thicknessLabel->text());

    m_backgroundBox = makeControl<QGroupBox>(this, "Frame3", {120, 3180, 3960, 780}, QStringLiteral("背景"));
    m_blackOption =
        makeControl<QRadioButton>(m_backgroundBox, "Option1", {480, 360, 1380, 300}, QStringLiteral("黑色"));
    m_whiteOption =
        makeControl<QRadioButton>(m_backgroundBox, "Option2", {2340, 360, 1380, 300}, QStringLiteral("白色"));

    m_returnButton = makeControl<QPushButton>(this, "Command1", {1320, 4140, 1560, 420}, QStringLiteral("&R返回"));
    // Fixed at 4200 by 4740 twips. The return button, lowest of the controls, ends at 4140 + 420 =
    // 4560.
    setFixedSize(twipsRect(0, 0, 4200, 4740, this).size());

    // Returning only closes the window; the settings were already changed in place.
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_changeMusicButton, &QPushButton::clicked, this, &SettingsWindow::chooseMusic);
    connect(m_playButton, &QPushButton::clicked, this, &SettingsWindow::togglePlaying);
    // As with an option button, selecting one (by the user or by the code) runs its handler.
    connect(m_blackOption, &QRadioButton::toggled, this, [this](bool on) {
        // Unchecking the other option emits toggled(false), which is ignored, so each switch runs
        // one handler.
        if (on)
            chooseBlack();
    });
    connect(m_whiteOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseWhite();
    });
    connect(m_thicknessSpinner, &Spinner::spinChanged, this, &SettingsWindow::setThickness);
    connect(m_speedSpinner, &Spinner::spinChanged, this, &SettingsWindow::setSpeed);

    load();
}

void SettingsWindow::load()
{
    // Values read from speed.txt are not range-checked; out of range they
    // are brought to the nearest end, as the spinner can show no other.
    m_thicknessSpinner->setSpinValue(m_context.speed.thickness);
    m_speedSpinner->setSpinValue(m_context.speed.speed);
    // Re-reading the clamped values through the handlers stores them: a stored speed of 0 becomes
    // 1 in both the box and the settings.
    setThickness(m_thicknessSpinner->spinValue());
    setSpeed(m_speedSpinner->spinValue());
    m_playButton->setText(m_context.music.playing ? StopCaption : PlayCaption);
    // The option of the stored scheme; it is applied only when it is not
    // already in force, since applying erases the chart's curves.
    const bool black = m_context.speed.scheme == ColourScheme::Black;
    QRadioButton *option = black ? m_blackOption : m_whiteOption;
    // No surface means no curves to lose, and the context already carries the scheme, so nothing
    // is applied.
    const bool inForce = !m_surface || m_surface->scene().scheme.kind == m_context.speed.scheme;
    {
        // Checked with signals blocked, so the chooseBlack or chooseWhite connected to toggled
        // does not run here.
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    if (!inForce)
        black ? chooseBlack() : chooseWhite();
}

void SettingsWindow::chooseMusic()
{
    m_context.requestRedraw();
    // Parented to the surface's top-level window when there is one. The filters offer .mid, .avi
    // and .wav files, starting in the program's folder.
    const QString chosen = m_context.desktop.openFileName(
        m_surface ? m_surface->window() : this, QStringLiteral("选择MID文件"),
        QStringLiteral("MID Files (*.mid);;AVI Files (*.avi);;WAV Files (*.wav)"), m_context.folder);
    // Cancelling, or a name of only spaces, leaves the music and the settings as they were.
    if (chosen.trimmed().isEmpty())
        return;
    if (!musicPathStorable(chosen.trimmed())) {
        // Stored as it is, the path would be read back cut off and the music would stop.
        m_context.desktop.message(this, QStringLiteral("输入错误"),
                                  QStringLiteral("音乐文件的路径 %1 含有不能保存的字符（如双引号），请换一个文件")
                                      .arg(QDir::toNativeSeparators(chosen.trimmed())));
        return;
    }
    // The trimmed path is stored; the check above used the same trimmed text.
    m_context.music.file = chosen.trimmed();
    // The button shows the music as on, so the record says so too; otherwise
    // quitting would store it as stopped while the new piece is playing.
    m_context.music.playing = true;
    // Written at once. On failure the error is shown, yet the new piece still plays and stays in
    // memory.
    const WriteResult written = writeMusic(m_context.folder, m_context.music);
    if (written.ok)
        m_context.settingsFileWritten(MusicFile);
    else
        m_context.desktop.message(this, ProgramContext::caption(), written.error);
    m_playButton->setText(StopCaption);
    // playMusic closes the previous piece first, so the new one starts at its beginning.
    playMusic(m_context);
}

void SettingsWindow::togglePlaying()
{
    // Any text other than StopCaption means stopped. Clearing music.playing on stop also keeps the
    // background loop from replaying the piece.
    if (m_playButton->text() != StopCaption) {
        m_playButton->setText(StopCaption);
        m_context.music.playing = true;
        playMusic(m_context);
    } else {
        m_playButton->setText(PlayCaption);
        m_context.music.playing = false;
        stopMusic(m_context);
    }
}

void SettingsWindow::chooseBlack()
{
    // The surface applies the scheme when present; otherwise only the stored choice is set.
    if (m_surface)
        m_surface->applyBlackScheme();
    else
        m_context.speed.scheme = ColourScheme::Black;
}

void SettingsWindow::chooseWhite()
{
    if (m_surface)
        m_surface->applyWhiteScheme();
    else
        m_context.speed.scheme = ColourScheme::White;
}

void SettingsWindow::setThickness(int value)
{
    // Keeps the box and the setting equal; nothing is saved to disk here.
    m_thicknessEdit->setText(QString::number(value));
    m_context.speed.thickness = value;
}

void SettingsWindow::setSpeed(int value)
{
    m_speedEdit->setText(QString::number(value));
    m_context.speed.speed = value;
}

} // namespace revo
