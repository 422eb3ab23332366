#include "platform/spinner.h"

namespace revo {

Spinner::Spinner(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit spinChanged(-v); });
}

void Spinner::setSpinRange(int lowest, int highest)
{
    setRange(-highest, -lowest);
}

void Spinner::setSpinValue(int v)
{
    setValue(-v);
}

} // namespace revo
