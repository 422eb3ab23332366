// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace revo {

class ChartSurface;
class ProgramContext;
class Spinner;

// "设置": background music, drawing speed, line thickness and chart background.
// Changes go to the program's settings in place; only the music file is
// written at once, the rest at quit.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    // surface: the chart surface, whose colour schemes the options apply.
    SettingsWindow(ProgramContext &context, ChartSurface *surface, QWidget *parent = nullptr);

public slots:
    void chooseMusic();
    void togglePlaying();
    void chooseBlack();
    void chooseWhite();
    void setThickness(int value);
    void setSpeed(int value);

private:
    void load();

    QGroupBox *m_musicBox = nullptr;
    QPushButton *m_changeMusicButton = nullptr;
    QPushButton *m_playButton = nullptr;
    QGroupBox *m_curveBox = nullptr;
    QLabel *m_speedLabel = nullptr;
    QLineEdit *m_speedEdit = nullptr;
    Spinner *m_speedSpinner = nullptr;
    QLabel *m_thicknessLabel = nullptr;
    QLineEdit *m_thicknessEdit = nullptr;
    Spinner *m_thicknessSpinner = nullptr;
    QGroupBox *m_backgroundBox = nullptr;
    QRadioButton *m_blackOption = nullptr;
    QRadioButton *m_whiteOption = nullptr;
    QPushButton *m_returnButton = nullptr;
    QLabel *m_titleLabel = nullptr;

    ProgramContext &m_context;
    ChartSurface *m_surface;
};

} // namespace revo
