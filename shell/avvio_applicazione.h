#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Navigatore;
class QApplication;

// Starts Qt for the program, up to the first screen: the fonts read while Qt
// connects to a display, the platform, Qt's scale for the display (`adatta`
// as on the command line) and what the program sets up on the application.
// Keeps the arguments QApplication reads for as long as it runs.
class AvvioApplicazione
{
public:
    AvvioApplicazione(int argc, char *argv[], bool adatta);
    ~AvvioApplicazione();

    // The program ends when `navigatore` ends it.
    void terminaCon(const Navigatore &navigatore);

    // The seed a test asks for, so that its boards come again: in a page,
    // `?seme=N` on its address (a pupil's link has none); none on a desktop.
    static std::optional<std::uint64_t> semeDiProva();

private:
    int m_argc;
    std::vector<char *> m_argv;
    std::unique_ptr<QApplication> m_app;
};
