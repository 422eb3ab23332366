// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "web/site/siteconfig.h"

#include <QString>

namespace revo {

enum class NavigationAction {
    Proceed,     // load it in the panel
    OpenOutside, // cancel; open it in the user's browser when the user asked for it
    Drop,        // not a web address: cancel, nothing else
};

// Decides what happens to a navigation of a panel. lastSent is the address
// the rotation last sent to that panel; loaded is true once its page has
// finished loading (so the navigation comes from the user).
NavigationAction navigationAction(const QString &url, const QString &lastSent, const SiteConfig &site, bool loaded);

// True when url lies on the site: the site address followed by the end or by
// a path, query or fragment ("http://a.b" must not admit "http://a.b.evil").
bool isOnSite(const QString &url, const QString &site);

} // namespace revo
