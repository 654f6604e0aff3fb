#include "shell/navigatore.h"

#include "shell/form_avvio.h"
#include "shell/form_esercizio.h"
#include "shell/form_menu.h"
#include "shell/impaginazione.h"

Navigatore::Navigatore(Contesto &contesto, Fabbrica fabbrica, QObject *parent)
    : QObject(parent)
    , m_contesto(contesto)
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
    m_aperta = avvio;
    mostraATuttoSchermo(avvio);
}

void Navigatore::mostraMenu()
{
    auto *menu = new FormMenu(m_contesto);
    connect(menu, &FormMenu::esercizioScelto, this, &Navigatore::apriEsercizio);
    connect(menu, &FormMenu::uscitaConfermata, this, &Navigatore::fineProgramma);
    m_aperta = menu;
    mostraATuttoSchermo(menu);
}

void Navigatore::apriEsercizio(Esercizio esercizio)
{
    FormEsercizio *schermata = m_fabbrica ? m_fabbrica(esercizio, m_contesto) : nullptr;
    if (!schermata)
        return;
    connect(schermata, &FormEsercizio::ritornoAlMenu, this, &Navigatore::tornaAlMenu);
    QWidget *menu = m_aperta;
    m_aperta = schermata;
    mostraATuttoSchermo(schermata);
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
