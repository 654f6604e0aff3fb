/*
 * Turns an exercise identifier into a newly allocated screen, passing the shared Contesto by
 * reference and no parent widget.
 */
#include "exercises/catalogo.h"

#include "exercises/associative/form7.h"
#include "exercises/drills/form_complemento.h"
#include "exercises/pair_grid/form_coppie.h"
#include "exercises/tiles/form_tessere.h"

#include <QtGlobal>

FormEsercizio *creaEsercizio(Esercizio esercizio, Contesto &contesto)
{
    switch (esercizio) {
    case Esercizio::Form1:
        return new Form1(contesto);
    case Esercizio::Form2:
        return new Form2(contesto);
    case Esercizio::Form3:
        return new Form3(contesto);
    case Esercizio::Form4:
        return new Form4(contesto);
    case Esercizio::Form5:
        return new Form5(contesto);
    case Esercizio::Form6:
        return new Form6(contesto);
    case Esercizio::Form7:
        return new Form7(contesto);
    case Esercizio::Form8:
        return new Form8(contesto);
    }
    // With no default label, the compiler can warn about an enumerator that lacks a case. Reaching
    // this point is undefined behaviour.
    Q_UNREACHABLE();
}
