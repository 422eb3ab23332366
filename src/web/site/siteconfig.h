// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace revo {

// The maker's addresses, from the optional site.txt in the program's folder:
// one record "primary site","second site","e-mail","author".
struct SiteConfig
{
    QString primary; // scheme and host, without a trailing '/'
    QString second;
    QString email;
    QString author = QStringLiteral("Zuzidizirivo");

    // Without a primary site the program makes no network request at all.
    bool enabled() const { return !primary.isEmpty(); }
    // The primary site + an absolute path; empty when there is no site.
    QString page(const QString &path) const;
    // The maker's home page, shown on the printout, in result files and in
    // the about window; empty when there is no site.
    QString makerPage() const;
};

inline const QString MakerPagePath = QStringLiteral("/cn");

inline const QString SiteFileName = QStringLiteral("site.txt");

SiteConfig readSiteConfig(const QString &folder);
// True for a plain e-mail address ("name@host"): nothing a mail program
// would take as headers or attachments (no '?', '%', blanks or line breaks).
bool isPlainMailAddress(const QString &address);
// A site address as the browser reports it: host in lower case, no trailing '/'.
QString normalisedSite(const QString &address);

} // namespace revo
