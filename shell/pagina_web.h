#pragma once

class QApplication;

// The program in a browser's page (pagina.js beside it draws the page).

// Before the application starts: the page sizes its canvas, centred, to the
// design area scaled by the largest eighth that fits the browser's window.
void preparaCanvas();

// After it starts, before the first screen: the faces and Qt's Italian
// captions the page carries, and Qt's scale for the canvas.
void preparaPagina(QApplication &app);

// The program ends as far as a page can: its windows close, the browser's full
// screen is left and the page says that Numbrillo has ended.
void terminaPagina();
