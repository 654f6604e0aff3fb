#pragma once

#include "shell/esercizio.h"

class FormEsercizio;
struct Contesto;

// A new exercise screen of the kind asked for.
FormEsercizio *creaEsercizio(Esercizio esercizio, Contesto &contesto);
