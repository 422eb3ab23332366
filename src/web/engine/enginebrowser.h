// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace revo {

class WebPanels;

// Lets the panels build their browsers on the real engine.
void installBrowserEngine(WebPanels &web);

} // namespace revo
