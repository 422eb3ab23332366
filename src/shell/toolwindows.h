#pragma once

namespace revo {

class MDImain;
class ProgramContext;

// Who builds each tool window the panel's buttons open.
void registerToolWindows(ProgramContext &context);
// Hooks of the frame other parts fill: printing, help, the music player.
void registerFrameHooks(MDImain &frame);

} // namespace revo
