#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>
#include <vector>

#include <sys/types.h>

// parec on a PulseAudio source, such as a null sink's monitor, as 16-bit mono
// samples at 44100 Hz, read without ever waiting; for the sound tests and the
// sound benchmark. While it runs, an idle null sink renders in small blocks, so
// what is played reaches us soon.
class MonitorRecorder
{
public:
    MonitorRecorder() = default;
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;
    ~MonitorRecorder() { stop(); }

    // parec's latency sets how small the blocks are that reach us.
    bool start(const QByteArray &source, int latencyMs = 10);
    void stop();
    // Takes in whatever parec has written so far.
    void drain();

    qsizetype size() const { return qsizetype(m_samples.size()); }
    std::span<const std::int16_t> since(qsizetype from) const
    {
        return std::span<const std::int16_t>(m_samples).subspan(std::size_t(from));
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    std::vector<std::int16_t> m_samples;
    int m_pendingByte = -1;
};
