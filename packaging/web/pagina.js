// The page around Numbrillo: the canvas the program sizes to its window, the
// browser's own full screen from the pupil's first click, touch or key, what a
// screen reader hears, the page shown when the program ends, and the files
// kept for use with no network. The cues through Web Audio are the cue
// player's own half, feedback/web_cue_player.js, which the build appends.
'use strict';

// Browsers let a page take the full screen only from the pupil's own gesture.
// It is taken as the gesture ends (still within its permission): the canvas,
// centred again in the larger window between a press and its release, would
// move the pupil's click.
const numbrilloFineGesti = ['mouseup', 'pointerup', 'touchend', 'keyup'];

// A screen reader reads a live region with no punctuation at all (Orca
// does): the signs of a sum or of a score below zero, which are the point of
// what is said, go in as the words a voice says for them.
function aParole(testo) {
    return testo
        .replace(/\s*\+\s*/g, ' più ')
        .replace(/\s*=\s*/g, ' uguale ')
        .replace(/(^|[\s(])-(?=\d)/g, '$1meno ');
}

// The program finds it on the page's global object.
window.numbrilloPagina = (() => {
    let finito = false;
    let caricamento = null;
    let mosse = 0;
    const elemento = (id) => document.getElementById(id);

    // One request for each gesture: a request uses up the gesture's permission,
    // and one gesture ends with several events (a finger's pointerup, touchend
    // and the mouse's events made from them).
    let richiesta = null;
    function schermoIntero() {
        if (finito || richiesta || document.fullscreenElement || !document.fullscreenEnabled)
            return;
        // Not every key is a gesture that may ask (Escape, which leaves the
        // full screen, is not): the browser would refuse, and say so.
        if (navigator.userActivation && !navigator.userActivation.isActive)
            return;
        richiesta = document.documentElement.requestFullscreen({ navigationUI: 'hide' })
            .catch(() => {})
            .finally(() => {
                richiesta = null;
            });
    }

    function mostra(id) {
        for (const parte of ['attesa', 'schermo', 'fine'])
            elemento(parte).hidden = parte !== id;
    }

    return {
        // The canvas's size in CSS pixels, as the program's scale for the
        // browser's window sets it (before Qt reads it, and at every change).
        dimensiona(larghezza, altezza) {
            const canvas = elemento('schermo');
            canvas.style.width = `${larghezza}px`;
            canvas.style.height = `${altezza}px`;
        },

        get canvas() {
            return elemento('schermo');
        },

        // What the program tells a screen reader (an answer judged, the
        // counts, the next question), read from a polite live region without
        // moving the focus. Emptied first, so the same words again are read.
        annuncia(testo) {
            const annunci = elemento('annunci');
            annunci.textContent = '';
            setTimeout(() => {
                annunci.textContent = aParole(testo);
            }, 50);
        },

        // The control with the program's focus, by its role and name (and a
        // question's words): the canvas's active descendant, one of two in
        // turn, so that a screen reader hears every move. Each is made anew,
        // and made active a moment later: Chromium keeps an element's first
        // role for the screen reader (a text box turned into a button was
        // still read as a text box), and an element made active as it was
        // added was now and then read without its role.
        fuoco(ruolo, nome, descrizione) {
            const canvas = elemento('schermo');
            const [prossimo, ultimo] = canvas.getAttribute('aria-activedescendant') === 'fuoco0'
                ? ['fuoco1', 'fuoco0'] : ['fuoco0', 'fuoco1'];
            const controllo = document.createElement('div');
            controllo.id = prossimo;
            controllo.setAttribute('role', ruolo);
            controllo.setAttribute('aria-label', nome);
            if (descrizione)
                controllo.setAttribute('aria-description', descrizione);
            elemento(prossimo).replaceWith(controllo);
            const mossa = ++mosse;
            setTimeout(() => {
                if (mossa !== mosse)
                    return;
                canvas.setAttribute('aria-activedescendant', prossimo);
                // The control left behind is no longer there for the reader.
                const lasciato = document.createElement('div');
                lasciato.id = ultimo;
                elemento(ultimo).replaceWith(lasciato);
            }, 50);
        },

        // The program has ended: the page says so and offers to start again.
        termina() {
            finito = true;
            if (document.fullscreenElement)
                document.exitFullscreen().catch(() => {});
            mostra('fine');
            elemento('ricomincia').focus();
        },

        get finito() {
            return finito;
        },

        // The program's memory in bytes, as the browser gave it (it only
        // grows): what a long lesson costs the pupil's device.
        get memoria() {
            const modulo = caricamento && caricamento.module();
            return modulo && modulo.HEAP8 ? modulo.HEAP8.length : 0;
        },

        avvia() {
            // Back into the full screen on the next gesture after the pupil leaves it.
            for (const gesto of numbrilloFineGesti)
                window.addEventListener(gesto, schermoIntero, true);
            elemento('ricomincia').addEventListener('click', () => window.location.reload());
            const canvas = elemento('schermo');
            const stato = elemento('stato');
            caricamento = QtLoader({
                canvasElements: [canvas],
                showLoader() {
                    mostra('attesa');
                },
                showError(testo) {
                    stato.textContent = `Numbrillo non può partire in questo browser (${testo}).`;
                    mostra('attesa');
                },
                showExit() {
                    if (!finito) {
                        stato.textContent = 'Numbrillo si è fermato per un errore.';
                        mostra('attesa');
                    }
                },
                showCanvas() {
                    if (finito)
                        return;
                    mostra('schermo');
                    canvas.focus();
                    // The files kept for use with no network (only where the
                    // page is served securely, or from this machine), once the
                    // program has drawn its first screen: the copies are not
                    // fetched beside the first download.
                    if ('serviceWorker' in navigator) {
                        setTimeout(() => navigator.serviceWorker.register('sw.js')
                            .catch(() => {}), 1500);
                    }
                },
            });
            caricamento.loadEmscriptenModule('numbrillo');
        },
    };
})();
