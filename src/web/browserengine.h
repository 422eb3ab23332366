// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

namespace revo {

class BrowserPanel;
class BrowserView;
class WebPanels;

// The real browser behind the panels' views. It lives in a plugin of its own
// (web/engine), so a program that never shows a panel neither maps the
// browser engine nor makes the OpenGL context it needs.
class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;
    virtual BrowserView *createView(BrowserPanel &panel) = 0;
};

// Where the program looks for the engine: lib/revo/plugins beside its bin
// folder, in the build tree as where it is installed.
QString browserEnginePath();

// The panels build their views on the engine in pluginFile, loaded the first
// time a panel shows a real page. Without it the panels stay empty and the
// failure is logged once.
void installBrowserEngine(WebPanels &web, const QString &pluginFile = browserEnginePath());

} // namespace revo

#define RevoBrowserEngine_iid "io.github.lvdongtong.revo.BrowserEngine/1"
Q_DECLARE_INTERFACE(revo::BrowserEngine, RevoBrowserEngine_iid)
