#pragma once

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace revo {

class ProgramContext;
class VersionCheck;
struct VersionFile;

inline const QString UpdatePagePath = QStringLiteral("/cn/cyclora/update.html");
inline const QString HelpPagePath = QStringLiteral("/cn/cyclora/index.htm");

// The chart window's side of the version check: the one fetch a second
// after the window loads, and the blinking notice of a newer version that
// locks the window except for quit and about.
class VersionNotice : public QObject
{
    Q_OBJECT

public:
    // chart is the chart window; its controls are found by name.
    VersionNotice(ProgramContext &context, QWidget *chart);

    QTimer *CheckNewVersionTimer1 = nullptr;
    QTimer *TimerNewVersion = nullptr;
    QLabel *LabelNewVersion = nullptr;
    VersionCheck *check() const { return m_check; }

    void CheckNewVersionTimer1_Timer();
    void NewVersion();
    void TimerNewVersion_Timer();
    void LabelNewVersion_Click();

private:
    void received(const VersionFile &file);

    ProgramContext &m_context;
    QWidget *m_chart;
    VersionCheck *m_check = nullptr;
    bool m_quitting = false;
};

} // namespace revo
