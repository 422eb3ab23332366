#pragma once

#include <QMainWindow>

class QMdiArea;

namespace revo {

class ProgramContext;

// The main frame: start-up, the permanent children, the quit sequence.
class MDImain : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDImain(ProgramContext &context, QWidget *parent = nullptr);

    // Reads or creates the settings and registers.
    void startUp();

    QMdiArea *mdiArea() const { return m_area; }

private:
    ProgramContext &m_context;
    QMdiArea *m_area = nullptr;
};

} // namespace revo
