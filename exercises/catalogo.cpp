#include "exercises/catalogo.h"

#include "exercises/drills/form_complemento.h"
#include "exercises/pair_grid/form_coppie.h"

FormEsercizio *creaEsercizio(Esercizio esercizio, Contesto &contesto) {
    switch (esercizio) {
    case Esercizio::Form1:
        return new Form1(contesto);
    case Esercizio::Form3:
        return new Form3(contesto);
    case Esercizio::Form5:
        return new Form5(contesto);
    case Esercizio::Form6:
        return new Form6(contesto);
    case Esercizio::Form8:
        return new Form8(contesto);
    case Esercizio::Form2:
    case Esercizio::Form4:
    case Esercizio::Form7:
        break;
    }
    return nullptr;
}
