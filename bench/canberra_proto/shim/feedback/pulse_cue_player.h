#pragma once
// Builds bench_sound and the real-audio tests unchanged against the prototype.
#include "canberra_cue_player.h"
using PulseCuePlayer = CanberraCuePlayer;
