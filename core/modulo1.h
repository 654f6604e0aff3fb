#pragma once

#include <cstdint>

// A 16-bit signed counter that never wraps around: a change that would leave
// −32,768 to 32,767 fails and leaves the value as it was.
class Contatore
{
public:
    std::int16_t valore() const { return m_valore; }
    [[nodiscard]] bool aggiungi(int delta);
    void azzera() { m_valore = 0; }

private:
    std::int16_t m_valore = 0;
};

// The values every screen shares, alive for the whole run and never saved.
struct Modulo1
{
    Contatore ContaEsatti;
    Contatore ContaErrati;

    void azzeraConteggi()
    {
        ContaEsatti.azzera();
        ContaErrati.azzera();
    }
};
