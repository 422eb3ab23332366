// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/paneltable.h"

#include "platform/desktop.h"

#include <cmath>

namespace revo {

// Holds the default panel geometry, builds panel page addresses and picks which panels one
// rotation shows. A rotation step depends only on the row's mode and a page number, and the
// small-screen rules move a row's frames in place.
PanelTable defaultPanelTable()
{
    PanelTable table{};
    for (int w = DayWindow; w <= PartnerWindow; ++w) {
        PanelRow &row = table[static_cast<size_t>(w)];
        // Only rows 3 to 5 get this starting geometry; the other rows keep zero rectangles.
        row.browserNew = row.frameNew = {0, 0, 4245, 8175};
        row.browserDef = row.frameDef = {0, 0, 2325, 8175};
    }
    return table;
}

QString panelPageAddress(const QString &base, int window, PanelKind kind, int page)
{
    return base + QString::number(window) + (kind == PanelKind::New ? QStringLiteral("New") : QStringLiteral("Def")) +
        QString::number(page) + QStringLiteral(".html");
}

RotationStep rotationStep(int mode, int page)
{
    RotationStep step;
    // Example: with mode 3, page 2 is below 3 and shows New with the name labels; page 4 shows
    // Def. Mode 8 shows both panels and no labels.
    if (mode == 9)
        step.showNameLabels = true;
    else if (mode == 8)
        step.showNew = step.showDef = true;
    else if (page < mode)
        step.showNew = step.showNameLabels = true;
    else
        step.showDef = step.showNameLabels = true;
    return step;
}

void adjustForSmallScreen(PanelRow &row, int window, QSize screen, int formWidth, int buttonBottom)
{
    if (screen.width() < 1024) {
        if (window == StripWindow) {
            // Centres each frame in the strip: width 9000 and frame width 4245 give
            // lround(2377.5), so left is 2378.
            row.frameNew.left = static_cast<int>(std::lround((formWidth - row.frameNew.width) / 2.0));
            row.frameDef.left = static_cast<int>(std::lround((formWidth - row.frameDef.width) / 2.0));
        } else {
            row.frameNew.left = row.frameDef.left = 0;
        }
    }
    if (isSmallScreen(screen)) {
        // The strip's frames go to top 10; the chart's go just below its button.
        const int top = window == StripWindow ? 10 : buttonBottom;
        row.frameNew.top = row.frameDef.top = top;
    }
}

} // namespace revo
