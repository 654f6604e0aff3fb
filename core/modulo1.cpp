#include "core/modulo1.h"

#include <limits>

bool Contatore::aggiungi(int delta)
{
    const long long result = static_cast<long long>(m_valore) + delta;
    if (result < std::numeric_limits<std::int16_t>::min()
        || result > std::numeric_limits<std::int16_t>::max())
        return false;
    m_valore = static_cast<std::int16_t>(result);
    return true;
}
