#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

class Navigatore;
class QApplication;

// What the program does as it starts and ends that differs by platform, one
// file for each, chosen by the build as the sound players are:
// avvio_piattaforma_linux.cpp, _windows.cpp (with _desktop.cpp, what the two
// share) and _web.cpp.
namespace AvvioPiattaforma {

// What the platform does before Qt starts, while Qt connects to a display:
// on Linux the font configuration is read (the longest step before the first
// frame, and it needs no display) and the Qt platform chosen; a page sizes the
// canvas Qt reads as it starts. Finished by finisci(), or as it goes.
class PrimaDiQt
{
public:
    PrimaDiQt();
    ~PrimaDiQt();
    PrimaDiQt(const PrimaDiQt &) = delete;
    PrimaDiQt &operator=(const PrimaDiQt &) = delete;

    void finisci();

private:
    struct Lavoro;
    std::unique_ptr<Lavoro> m_lavoro;
};

// Qt's scale factor is fixed when it starts, and the display is known only
// then: the QT_SCALE_FACTOR to start again at (`adatta` as on the command
// line), or nothing. A page's factor follows its canvas instead.
std::optional<QByteArray> scalaDaRiavviare(bool adatta);

// After Qt has started, before the first screen.
void preparaDopoQt(QApplication &app);

// The program ends when `navigatore` ends it.
void terminaCon(const Navigatore &navigatore, QApplication &app);

// The seed a test asks for, so that its boards come again: in a page,
// `?seme=N` on its address (a pupil's link has none); none on a desktop.
std::optional<std::uint64_t> semeDiProva();

// Before the program writes to `stream` itself (--help, a mistake on the
// command line): where the text is to go.
void preparaScrittura(std::FILE *stream);

} // namespace AvvioPiattaforma
