// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;

namespace revo {

class ProgramContext;

// "关于": product, version and the maker's links.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(ProgramContext &context, QWidget *parent = nullptr);

private:
    void openSite();
    void writeMail();

    QLabel *m_siteLink = nullptr;
    QLabel *m_authorLink = nullptr;
    QLabel *m_mailLink = nullptr;
    ProgramContext &m_context;
};

} // namespace revo
