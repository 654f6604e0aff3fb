#include "shell/navigatore.h"

#include "shell/finestra.h"
#include "shell/form_avvio.h"
#include "shell/form_esercizio.h"
#include "shell/form_menu.h"

#include <QPixmapCache>

Navigatore::Navigatore(Contesto &contesto, Fabbrica fabbrica)
    : m_contesto(contesto)
    , m_fabbrica(std::move(fabbrica))
{}

void Navigatore::avvia()
{
    auto *avvio = new FormAvvio(m_contesto);
    connect(avvio, &FormAvvio::avvioRichiesto, this, [this] {
        QWidget *titolo = m_aperta;
        mostraMenu();
        titolo->close();
    });
    connect(avvio, &FormAvvio::uscitaConfermata, this, &Navigatore::fineProgramma);
    mostra(avvio);
}

void Navigatore::mostraMenu()
{
    auto *menu = new FormMenu(m_contesto);
    connect(menu, &FormMenu::esercizioScelto, this, &Navigatore::apriEsercizio);
    connect(menu, &FormMenu::uscitaConfermata, this, &Navigatore::fineProgramma);
    mostra(menu);
}

void Navigatore::apriEsercizio(Esercizio esercizio)
{
    FormEsercizio *schermata = m_fabbrica(esercizio, m_contesto);
    connect(schermata, &FormEsercizio::ritornoAlMenu, this, &Navigatore::tornaAlMenu);
    QWidget *menu = m_aperta;
    mostra(schermata);
    schermata->attiva();
    menu->close();
}

void Navigatore::tornaAlMenu()
{
    chiudiAperta();
    mostraMenu();
}

void Navigatore::chiudiAperta()
{
    if (m_aperta)
        m_aperta->close();
    m_aperta = nullptr;
}

void Navigatore::mostra(QWidget *schermata)
{
    // A screen draws its own pictures again in a fraction of a frame; kept for
    // the screens to come, those of every screen would stay in memory for the
    // rest of the program, a megabyte at its peak.
    QPixmapCache::clear();
    m_aperta = schermata;
    // A screen gone with none in its place (destroyed from outside) leaves no
    // way to go on: the program ends rather than run on without a window.
    connect(schermata, &QObject::destroyed, this, [this, schermata] {
        if (m_aperta == schermata)
            emit fineProgramma();
    });
    mostraATuttoSchermo(schermata);
}
