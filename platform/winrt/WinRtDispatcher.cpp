/*
 * Keeps a queue of work that other threads may fill and drains it from the Qt event loop.
 * KvDispatcherRunAsync appends an item and posts one wake-up, and KvDispatcherRunPending then runs
 * items until the queue is empty. One mutex guards both the queue and the scheduled flag.
 */
#include "platform/winrt/WinRtDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <deque>
#include <mutex>

namespace kvDispatcher {

std::mutex g_mutex;
std::deque<std::function<void()>>& rQueue()
{
    static std::deque<std::function<void()>> s_queue;
    return s_queue;
}
bool g_bScheduled = false;

// Call with g_mutex held. Without an application object nothing is posted, and the work waits for
// a later call or a direct drain.
void vScheduleLocked()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (g_bScheduled || !pApp)
        return;
    g_bScheduled = true;
    QMetaObject::invokeMethod(pApp, [] { KvDispatcherRunPending(); }, Qt::QueuedConnection);
}

} // namespace kvDispatcher

void KvDispatcherRunAsync(std::function<void()> fnWork)
{
    if (!fnWork)
        return;
    std::lock_guard<std::mutex> lock(kvDispatcher::g_mutex);
    kvDispatcher::rQueue().push_back(std::move(fnWork));
    kvDispatcher::vScheduleLocked();
}

size_t KvDispatcherRunPending()
{
    size_t nRun = 0;
    for (;;) {
        std::function<void()> fn;
        {
            // The lock ends before fn runs, so the work may queue more work without deadlocking on
            // the mutex.
            std::lock_guard<std::mutex> lock(kvDispatcher::g_mutex);
            kvDispatcher::g_bScheduled = false;
            if (kvDispatcher::rQueue().empty())
                return nRun;
            fn = std::move(kvDispatcher::rQueue().front());
            kvDispatcher::rQueue().pop_front();
        }
        fn();
        ++nRun;
    }
}

bool KvDispatcherHasThreadAccess()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    return !pApp || QThread::currentThread() == pApp->thread();
}
