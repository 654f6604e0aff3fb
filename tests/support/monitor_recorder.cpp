#include "support/monitor_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

bool MonitorRecorder::start(const QByteArray &source, int latencyMs)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const QByteArray device = "--device=" + source;
    const QByteArray latency = "--latency-msec=" + QByteArray::number(latencyMs);
    const char *argv[] = {
        "parec",        device.constData(),  "--raw", "--format=s16le", "--rate=44100",
        "--channels=1", latency.constData(), nullptr};
    const int spawned =
        posix_spawnp(&m_pid, "parec", &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        m_pid = -1;
        return false;
    }
    m_fd = fds[0];
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

void MonitorRecorder::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void MonitorRecorder::drain()
{
    unsigned char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            if (m_pendingByte < 0) {
                m_pendingByte = buffer[i];
            } else {
                m_samples.push_back(std::int16_t(std::uint16_t(m_pendingByte | (buffer[i] << 8))));
                m_pendingByte = -1;
            }
        }
    }
}
