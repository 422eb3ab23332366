// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/site/siteconfig.h"

#include "storage/records.h"
#include "storage/textfile.h"

#include <QDir>
#include <QUrl>

#include <algorithm>

namespace revo {

QString SiteConfig::page(const QString &path) const
{
    return enabled() ? primary + path : QString();
}

QString SiteConfig::makerPage() const
{
    return page(MakerPagePath);
}

QString normalisedSite(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed, QUrl::StrictMode);
    // Only web addresses are sites; anything else would never match a page.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {};
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

bool isPlainMailAddress(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1)
        return false;
    return std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"?%&<>\"\\,;:/#").contains(c);
    });
}

SiteConfig readSiteConfig(const QString &folder)
{
    SiteConfig site;
    const ReadResult file = readTextLines(QDir(folder).filePath(SiteFileName));
    if (!file.ok)
        return site;
    for (const QString &line : file.lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = parseRecord(line);
        site.primary = normalisedSite(fields.value(0));
        site.second = normalisedSite(fields.value(1));
        site.email = fields.value(2).trimmed();
        if (!fields.value(3).trimmed().isEmpty())
            site.author = fields.value(3).trimmed();
        break;
    }
    return site;
}

} // namespace revo
