// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace revo {

class MainFrame;

// The tool windows: who builds each and where it opens.
void registerToolWindows(MainFrame &frame);
// What the frame's other parts need: printing, help, the music player, the web
// panels and the version check.
void registerFrameHooks(MainFrame &frame);

} // namespace revo
