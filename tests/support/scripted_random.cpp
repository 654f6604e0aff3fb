/*
 * Hands out the queued draws in order and reports both a shortage and a surplus as test failures.
 */
#include "support/scripted_random.h"

#include <QString>
#include <QTest>

ScriptedRandom::ScriptedRandom(std::initializer_list<double> draws)
    : m_draws(draws)
{}

void ScriptedRandom::push(std::initializer_list<double> draws)
{
    m_draws.insert(m_draws.end(), draws.begin(), draws.end());
}

double ScriptedRandom::next()
{
    if (m_position >= m_draws.size()) {
        QTest::qFail("the scripted random source ran out of draws", __FILE__, __LINE__);
        // qFail does not stop the caller, so it still needs a number; the position stays put,
        // keeping remaining() at 0.
        return 0.0;
    }
    return m_draws[m_position++];
}

void verifyEveryDrawTaken(const ScriptedRandom &random)
{
    // A test that failed early often leaves draws behind, and a second message would only hide the
    // cause.
    if (random.remaining() == 0 || random.leftoverAllowed() || QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(QStringLiteral("%1 of %2 scripted draws were never taken")
                                .arg(random.remaining())
                                .arg(random.remaining() + random.used())),
                 __FILE__, __LINE__);
}
