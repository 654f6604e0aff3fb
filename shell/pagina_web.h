#pragma once

#include <cstdint>
#include <optional>

class QApplication;

// The program in a browser's page (pagina.js beside it draws the page).

// Before the application starts: the canvas, centred on the page, sized by the
// page's scale for the browser's window (fattoreDellaPagina() in scala.h).
void preparaCanvas();

// After it starts, before the first screen: the faces and Qt's Italian
// captions the page carries, and Qt's scale for the canvas, kept to the
// browser's window as it changes; the mouse and the pen reach the window under
// them.
void preparaPagina(QApplication &app);

// The program ends as far as a page can: its windows close, the browser's full
// screen is left and the page says that Numbrillo has ended.
void terminaPagina();

// The seed the page's address asks for (`?seme=N`, decimal), for tests.
std::optional<std::uint64_t> semeDellaPagina();
