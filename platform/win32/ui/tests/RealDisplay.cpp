/*
 * Forks a private Xvfb during static initialization and points DISPLAY and QT_QPA_PLATFORM at it,
 * so that Qt opens its windows there. The child reports its display number through a pipe, and the
 * constructor blocks until that line or end of file arrives. Available() then reports the outcome.
 */
#include "RealDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kvrealdisplay {
namespace {

// Starts "Xvfb -displayfd" before anything makes the application object
// and stops it when the program ends.
class XServer
{
public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", (char*)nullptr);
            // Reached when execlp fails; _exit skips the static destructors and exit handlers
            // copied from the parent.
            _exit(127);
        }
        // While the parent held this write end, the read below would never see end of file from an
        // Xvfb that failed.
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return;
        }
        std::string display;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty()) {
            stop();
            return;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_bUp = true;
    }
    ~XServer() { stop(); }
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    bool m_bUp = false;
    pid_t m_pid = -1;
};

XServer& server()
{
    static XServer s;
    return s;
}

// Up before main, so before any test makes a window.
const bool g_bStarted = server().m_bUp;

} // namespace

bool Available() { return g_bStarted && server().m_bUp; }

} // namespace kvrealdisplay
