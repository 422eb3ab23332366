// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/site/siteconfig.h"

#include "storage/records.h"
#include "storage/textfile.h"
#include "web/site/sitelog.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace revo {

QString SiteConfig::page(const QString &path) const
{
    // The path is appended as it is and no '/' is added, so it must start with one, as
    // MakerPagePath does.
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
    // StrictMode rejects malformed input, and a missing host also rejects schemeless text such as
    // a bare host name.
    const QUrl url(trimmed, QUrl::StrictMode);
    // Only web addresses are sites; anything else would never match a page.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {};
    // Query and fragment are dropped; the loop then removes every trailing '/', so a path ending
    // in "//" loses both slashes.
    QString text = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

bool isPlainMailAddress(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    // Requires exactly one '@' with something on both sides, so "@h", "a@" and "a@b@c" are all
    // false; an empty string gives -1 and is false too.
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1)
        return false;
    return std::none_of(address.begin(), address.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"?%&<>\"\\,;:/#").contains(c);
    });
}

SiteConfig readSiteConfig(const QString &folder)
{
    SiteConfig site;
    const QString path = QDir(folder).filePath(SiteFileName);
    const ReadResult file = readTextLines(path);
    // A missing file is silent. A file that exists but cannot be read, or a symlink, is logged;
    // the symlink check also catches a dangling link, which exists() reports as absent.
    if (!file.ok) {
        // No site.txt is the usual case: no maker's site.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            qCWarning(lcSite, "%s is not used, so no maker's site is shown: %s", qUtf8Printable(path),
                      qUtf8Printable(file.cause));
        return site;
    }
    // Blank lines are skipped, and the break means only the first non-blank record is used.
    for (const QString &line : file.lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = parseRecord(line);
        const auto siteField = [&](int i) {
            const QString address = normalisedSite(fields.value(i));
            // Warns only when the field had text but was not a web address; an empty field is left
            // out without a warning.
            if (address.isEmpty() && !fields.value(i).trimmed().isEmpty())
                qCWarning(lcSite, "%s: \"%s\" is not an http or https address and is left out", qUtf8Printable(path),
                          qUtf8Printable(fields.value(i).trimmed()));
            return address;
        };
        site.primary = siteField(0);
        site.second = siteField(1);
        site.email = fields.value(2).trimmed();
        // The author keeps its default unless the fourth field has text; the e-mail is only
        // trimmed and is not checked here.
        if (!fields.value(3).trimmed().isEmpty())
            site.author = fields.value(3).trimmed();
        break;
    }
    return site;
}

} // namespace revo
