// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/navigationfilter.h"

namespace revo {

bool isOnSite(const QString &url, const QString &site)
{
    if (site.isEmpty() || !url.startsWith(site))
        return false;
    if (url.size() == site.size() || site.endsWith(u'/'))
        return true;
    const QChar next = url.at(site.size());
    return next == u'/' || next == u'?' || next == u'#';
}

static bool isBrowserResource(const QString &url)
{
    // The browser's own pages, "res://a:" to "res://z:".
    const QString head = url.left(8).toLower();
    return head.size() == 8 && head.startsWith(u"res://") && head.at(6) >= u'a' && head.at(6) <= u'z' &&
        head.at(7) == u':';
}

NavigationAction navigationAction(const QString &url, const QString &lastSent, const SiteConfig &site, bool loaded)
{
    if (url.size() <= 10 || url == u"about:blank" || url == lastSent || isOnSite(url, site.primary) ||
        isOnSite(url, site.second) || isBrowserResource(url))
        return NavigationAction::Proceed;
    if (!loaded)
        return NavigationAction::Proceed;
    const QString lower = url.toLower();
    // A script link runs inside the panel; it never leaves the program.
    if (lower.startsWith(u"javascript") || lower.startsWith(u"vbscript"))
        return NavigationAction::Proceed;
    // Only web addresses leave the program (no file:, ftp:, mailto:, ...).
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://"))
        return NavigationAction::OpenOutside;
    return NavigationAction::Drop;
}

} // namespace revo
