#pragma once

#include "shell/esercizio.h"

class FormEsercizio;
struct Contesto;

// A new exercise screen of the kind asked for, or null while it is not
// available.
FormEsercizio *creaEsercizio(Esercizio esercizio, Contesto &contesto);
