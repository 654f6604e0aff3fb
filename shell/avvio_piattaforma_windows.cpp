#include "shell/avvio_piattaforma.h"

#include <windows.h>

namespace AvvioPiattaforma {

// Windows' fonts are the system's own: nothing to read ahead.
struct PrimaDiQt::Lavoro
{};

PrimaDiQt::PrimaDiQt() = default;
PrimaDiQt::~PrimaDiQt() = default;
void PrimaDiQt::finisci()
{}

// A Windows program with windows has no console of its own: unless its output
// goes to a file or a pipe, it writes to the console it was started from.
void preparaScrittura(std::FILE *stream)
{
    const DWORD handle = stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    if (GetFileType(GetStdHandle(handle)) != FILE_TYPE_UNKNOWN)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED)
        std::freopen("CONOUT$", "w", stream);
}

} // namespace AvvioPiattaforma
