#pragma once

// Qt 6.4's AT-SPI bridge sends the object itself where the new name belongs
// when a name or description changes, and a screen reader passes such a
// change on only for the focused object: there it fails on it, and speaks
// nothing more. So a change to the focused control is held back until the
// focus has left it; an unfocused object's goes out at once, as before. A
// screen reader reads the focused control's new name when the focus comes
// back, and the screen tells what changed in its own words meanwhile.
void differisciRinominaDelFuoco();
