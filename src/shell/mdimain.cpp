#include "shell/mdimain.h"

#include "app/context.h"

#include <QMdiArea>

namespace revo {

MDImain::MDImain(ProgramContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MDImain"));
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
}

void MDImain::startUp()
{
    setWindowTitle(ProgramContext::caption());
    m_context.readSettings();
    m_context.loadRegister(Sex::Man);
    m_context.loadRegister(Sex::Woman);
}

} // namespace revo
