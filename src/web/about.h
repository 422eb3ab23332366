// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace revo {

class ProgramContext;

// "关于": product, version and the maker's links.
class about : public QWidget
{
    Q_OBJECT

public:
    explicit about(ProgramContext &context, QWidget *parent = nullptr);

    QLabel *Label1[4] = {};   // title, version line, "更新站点：", "电子邮件："
    QLabel *Label4 = nullptr; // the site
    QLabel *Label5 = nullptr; // the maker's name
    QLabel *Label2 = nullptr; // the e-mail address
    QPushButton *Command2 = nullptr;

    void Command2_Click();
    void Label4_Click();
    void Label5_Click();
    void Label2_Click();

private:
    ProgramContext &m_context;
};

} // namespace revo
