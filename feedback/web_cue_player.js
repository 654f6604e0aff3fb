// The page's half of the browser's cue player, whose program's half is
// web_cue_player.cpp: the cues fetched from the folder beside the page,
// decoded once and played through Web Audio. The build appends it to the
// page's script (packaging/web/pagina.js): one file for the page to fetch.
// The program finds it on the page's global object.
window.numbrilloSuoni = (() => {
    'use strict';

    // Browsers let a page start sound only from the pupil's own gesture:
    // these events are such gestures.
    const gesti = ['mousedown', 'pointerup', 'touchend', 'keydown'];
    const Contesto = window.AudioContext || window.webkitAudioContext;
    let contesto = null;
    let cartella = 'suoni';
    const caricati = new Map();
    let inCorso = null;
    let ultimo = 0;

    function audio() {
        if (!contesto && Contesto)
            contesto = new Contesto();
        return contesto;
    }

    // A context made before the pupil's first gesture starts suspended; it
    // resumes within that gesture, before the program answers it, so the
    // first cue is not lost.
    function sblocca() {
        const c = audio();
        if (c && c.state === 'suspended')
            c.resume().catch(() => {});
    }
    for (const gesto of gesti)
        window.addEventListener(gesto, sblocca, true);

    // Fetched and decoded once; a file that could not be had is asked for
    // again next time (the network may be back, the school may have put it).
    function carica(nome) {
        if (!caricati.has(nome)) {
            const c = audio();
            const promessa = fetch(`${cartella}/${nome}`)
                .then((risposta) => {
                    if (!risposta.ok)
                        throw new Error(`${risposta.status} ${nome}`);
                    return risposta.arrayBuffer();
                })
                .then((dati) => c.decodeAudioData(dati))
                .catch((errore) => {
                    console.warn(`numbrillo: suono non disponibile (${errore.message || errore})`);
                    caricati.delete(nome);
                    return null;
                });
            caricati.set(nome, promessa);
        }
        return caricati.get(nome);
    }

    function ferma() {
        if (inCorso) {
            try {
                inCorso.stop();
            } catch (e) {
                // Already ended.
            }
            inCorso.disconnect();
            inCorso = null;
        }
    }

    function avvia(sorgente, durata) {
        ferma();
        sorgente.connect(contesto.destination);
        sorgente.onended = () => {
            if (inCorso === sorgente)
                inCorso = null;
        };
        if (durata === undefined)
            sorgente.start();
        else
            sorgente.start(0, 0, durata);
        inCorso = sorgente;
    }

    // The short alert sound in place of a cue that cannot be played.
    function allarme() {
        const c = audio();
        const tono = c.createOscillator();
        const volume = c.createGain();
        tono.type = 'square';
        tono.frequency.value = 880;
        volume.gain.value = 0.15;
        tono.connect(volume);
        ferma();
        volume.connect(c.destination);
        tono.onended = () => {
            volume.disconnect();
            if (inCorso === tono)
                inCorso = null;
        };
        tono.start();
        tono.stop(c.currentTime + 0.15);
        inCorso = tono;
    }

    return {
        // The folder beside the page and its files, fetched ahead of the
        // first cue.
        prepara(folder, files) {
            cartella = folder;
            if (!audio())
                return;
            for (const nome of files)
                carica(nome);
        },
        // A newer cue cuts off the one still playing, even one still loading.
        suona(nome) {
            if (!audio())
                return;
            const numero = ++ultimo;
            ferma();
            carica(nome).then((buffer) => {
                if (numero !== ultimo)
                    return;
                if (buffer) {
                    const sorgente = contesto.createBufferSource();
                    sorgente.buffer = buffer;
                    avvia(sorgente);
                } else {
                    allarme();
                }
            });
        },
    };
})();
