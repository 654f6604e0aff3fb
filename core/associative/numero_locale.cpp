#include "core/associative/numero_locale.h"

#include <limits>

namespace {

// The blanks a locale may group digits with, and the plain one a pupil types.
bool spazioDiGruppo(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

// Separators that a keyboard cannot type easily stand for the one it can:
// a French pupil types a plain blank where the locale groups with a narrow
// no-break space.
QString conSeparatoreDelLocale(QStringView testo, const QString &separatore)
{
    QString risultato = testo.toString();
    if (separatore.size() != 1)
        return risultato;
    const QChar s = separatore.front();
    if (spazioDiGruppo(s)) {
        for (QChar &c : risultato) {
            if (spazioDiGruppo(c))
                c = s;
        }
    } else if (s == u'\u2019') {
        risultato.replace(u'\'', s);
    }
    return risultato;
}

// Removes a leading sign; true when it was a minus.
bool togliSegno(QStringView &testo, const QLocale &locale)
{
    const QString meno = locale.negativeSign();
    const QString piu = locale.positiveSign();
    if (!meno.isEmpty() && testo.startsWith(meno)) {
        testo = testo.mid(meno.size());
        return true;
    }
    if (!piu.isEmpty() && testo.startsWith(piu)) {
        testo = testo.mid(piu.size());
        return false;
    }
    if (testo.startsWith(u'-') || testo.startsWith(u'\u2212')) {
        testo = testo.mid(1);
        return true;
    }
    if (testo.startsWith(u'+'))
        testo = testo.mid(1);
    return false;
}

} // namespace

NumeroLocale::NumeroLocale(const QLocale &locale)
    : m_locale(locale)
    , m_lettura(locale)
{
    m_lettura.setNumberOptions(locale.numberOptions() & ~QLocale::RejectGroupSeparator);
}

QString NumeroLocale::formatta(std::int64_t n) const
{
    return m_locale.toString(static_cast<qlonglong>(n));
}

std::optional<Decimale> NumeroLocale::leggi(QStringView testo) const
{
    testo = testo.trimmed();
    const bool negativo = togliSegno(testo, m_locale);

    const QString virgola = m_locale.decimalPoint();
    const qsizetype posVirgola = testo.indexOf(virgola);
    const QStringView intera = posVirgola < 0 ? testo : testo.left(posVirgola);
    const QStringView decimali =
        posVirgola < 0 ? QStringView() : testo.mid(posVirgola + virgola.size());
    if (intera.isEmpty() && decimali.isEmpty())
        return std::nullopt;

    // The whole part: digits and grouping separators only, starting and
    // ending with a digit; the locale checks where the separators stand.
    std::uint64_t parteIntera = 0;
    if (!intera.isEmpty()) {
        const QString separatore = m_locale.groupSeparator();
        const QString normale = conSeparatoreDelLocale(intera, separatore);
        QString cifre = normale;
        if (!separatore.isEmpty())
            cifre.remove(separatore);
        const QList<uint> codici = normale.toUcs4();
        // Qt would take a blank separator at the end for trailing space.
        if (codici.isEmpty() || !QChar::isDigit(codici.front()) || !QChar::isDigit(codici.back()))
            return std::nullopt;
        for (const uint c : cifre.toUcs4()) {
            if (!QChar::isDigit(c))
                return std::nullopt;
        }
        bool ok = false;
        parteIntera = m_lettura.toULongLong(normale, &ok);
        if (!ok)
            return std::nullopt;
    }

    // The decimal part: digits only. The first four make the ten-thousandths;
    // the fifth rounds them, and a non-zero digit past the fourth marks the
    // value rounded.
    std::uint64_t frazione = 0;
    int posti = 0;
    bool arrotondato = false;
    bool arrotondaSu = false;
    // The same digits as the whole part: those the locale writes, not any
    // script's.
    const QList<uint> zero = m_locale.zeroDigit().toUcs4();
    const uint primaCifra = zero.isEmpty() ? uint(u'0') : zero.front();
    for (const uint c : decimali.toUcs4()) {
        if (c < primaCifra || c > primaCifra + 9)
            return std::nullopt;
        const int cifra = static_cast<int>(c - primaCifra);
        if (posti < 4) {
            frazione = frazione * 10 + static_cast<unsigned>(cifra);
        } else {
            if (posti == 4)
                arrotondaSu = cifra >= 5;
            arrotondato = arrotondato || cifra != 0;
        }
        ++posti;
    }
    for (; posti < 4; ++posti)
        frazione *= 10;

    // The magnitude must fit the signed 64-bit count, one more for a minus.
    const std::uint64_t limite =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negativo ? 1 : 0);
    const std::uint64_t unita = Decimale::Unita;
    if (parteIntera > limite / unita)
        return std::nullopt;
    std::uint64_t grandezza = parteIntera * unita;
    const std::uint64_t aggiunta = frazione + (arrotondaSu ? 1 : 0);
    if (grandezza > limite - aggiunta)
        return std::nullopt;
    grandezza += aggiunta;

    // Two's complement wrap-around is defined for this conversion since C++20.
    const std::uint64_t bits = negativo ? ~grandezza + 1 : grandezza;
    return Decimale{static_cast<std::int64_t>(bits), arrotondato};
}
