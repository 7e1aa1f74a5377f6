// Messages: sending, the posted-message queue on the Qt event loop, timers,
// registered messages, the default window procedure and the explicit
// message loop functions.
#include "platform/win32/ui/WinWindow_p.h"

#include "platform/win32/WinError.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/afx/ui/AfxDC_p.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>


namespace kvui {

namespace {

// Carries posted messages from a locked queue to window procedures on the Qt event loop. Posting
// appends to g_queue and schedules one Pump::drain, which passes each message through the hooks,
// preTranslate and DispatchMessage. GetMessage, PeekMessage and WaitMessage raise g_nPeekDepth
// while they process events, so that drain leaves the queue to them. SendMessage bypasses the
// queue, and timers are dispatched straight from their QTimer. ensureMessageQueue must run on the
// user-interface thread before anything is delivered. The mutex guards g_queue and
// g_bDrainScheduled and is not held while handlers run.
std::mutex g_queueMutex;
// In order of posting. A WM_QUIT lies in it like any other message, so what was posted earlier is
// handled first.
std::deque<MSG> g_queue;
// Set from the scheduling of a drain until that drain starts, so a burst of posts costs one queued
// call.
bool g_bDrainScheduled = false;
// Number of explicit loop functions now processing events, nested ones included. Raise and lower
// it in pairs, or drain stays switched off.
int g_nPeekDepth = 0;
// The window whose drag the innermost GetMessage loop is: it held the mouse
// and was handling a message when the loop began to wait.
HWND g_hLoopCapture = nullptr;
// Stays set once a WM_QUIT has been taken, and runMainLoop then returns at once, until resetQuit
// clears it.
bool g_bQuit = false;
int g_nQuitCode = 0;
// Zero until ensureMessageQueue has run; PostMessage treats callers up to then as being on the
// user-interface thread.
DWORD g_nUiThreadId = 0;
int g_nSendDepth = 0;
// The message of the innermost SendMessage, which restores the outer one on return. GetMessage
// reads its window to recognise a drag loop.
MSG g_currentMsg{};

// The get-message hooks, newest first.
struct GetMessageHook
{
    HOOKPROC pfn = nullptr;
};
// Owns the hooks. The pointers double as the HHOOK handles given out, and UnhookWindowsHookEx
// deletes them.
std::vector<GetMessageHook*> g_getMessageHooks;

// Starts at the first call, so message times are milliseconds since then; cast to a DWORD they
// wrap after about 49 days.
QElapsedTimer& msgClock()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}

// A QObject to aim queued calls at: they run on the thread that created it, which is how other
// threads reach the user-interface thread.
class Pump : public QObject
{
public:
    void drain();
};

Pump* g_pPump = nullptr;

// The caller must hold g_queueMutex; locking it here again would deadlock. Without a pump nothing
// is scheduled, and ensureMessageQueue catches up on what was queued before.
void scheduleDrainLocked()
{
    if (g_bDrainScheduled || !g_pPump)
        return;
    g_bDrainScheduled = true;
    QMetaObject::invokeMethod(g_pPump, [] { g_pPump->drain(); }, Qt::QueuedConnection);
}

// Finds the first message that passes both filters. A window filter also accepts the window's
// children, and nMin and nMax both 0 accept every message. With a range of 5 to 9 and 3, 7, 8
// queued, 7 is returned and 3 stays at the front.
bool popMessage(MSG& msg, HWND hFilter, UINT nMin, UINT nMax, bool bRemove)
{
    std::lock_guard<std::mutex> lock(g_queueMutex);
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (hFilter && it->hwnd != hFilter && !IsChild(hFilter, it->hwnd))
            continue;
        if ((nMin || nMax) && (it->message < nMin || it->message > nMax))
            continue;
        msg = *it;
        if (bRemove)
            g_queue.erase(it);
        return true;
    }
    return false;
}

// Dispatches the posted messages in their order, up to a WM_QUIT.
void dispatchPosted()
{
    MSG msg;
    // The lock is held for the pop alone, so handlers can post freely; what they post is
    // dispatched in this same pass.
    while (popMessage(msg, nullptr, 0, 0, true)) {
        if (msg.message == WM_QUIT) {
            g_bQuit = true;
            g_nQuitCode = int(msg.wParam);
            // Ends the running Qt loop. Messages behind the WM_QUIT remain queued.
            QCoreApplication::exit(g_nQuitCode);
            return;
        }
        // Done before dispatching, so that an idle round follows even if the message changes
        // nothing else.
        noteNonIdleMessage();
        // A hook may rewrite the message; the steps below work with the changed one.
        callGetMessageHooks(&msg, PM_REMOVE);
        if (preTranslate(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void Pump::drain()
{
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        // Cleared first, so that a message posted from now on schedules a new drain. The block
        // ends the lock before dispatchPosted takes the same mutex.
        g_bDrainScheduled = false;
    }
    // An explicit message loop (GetMessage / PeekMessage) takes the messages
    // itself.
    if (g_nPeekDepth > 0)
        return;
    dispatchPosted();
}

struct TimerKey
{
    HWND hWnd;
    UINT_PTR nId;
    // Orders by window and then id, so equal ids in two windows are two timers.
    bool operator<(const TimerKey& o) const { return hWnd != o.hWnd ? hWnd < o.hWnd : nId < o.nId; }
};
std::map<TimerKey, QTimer*> g_timers;
// Incremented before use: the first timer without a window gets 0x7001.
UINT_PTR g_nNextTimerId = 0x7000;

// Ids of registered messages: equal names give equal ids in every process
// (a hash of the name folded to lower case), so two processes agree.
// Function statics: messages are registered during static initialisation.
std::map<std::string, UINT>& registeredByName()
{
    static std::map<std::string, UINT> m;
    return m;
}
std::map<UINT, std::string>& registeredById()
{
    static std::map<UINT, std::string> m;
    return m;
}

// Folds only A to Z, independent of the locale: "MyMsg" becomes "mymsg". Null gives an empty
// string.
std::string foldName(const char* psz)
{
    std::string s = psz ? psz : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool (*g_pfnIdle)(LONG) = nullptr;
// Set when an idle round starts and cleared by noteNonIdleMessage, so a loop that merely wakes and
// blocks again does not repeat the idle work.
bool g_bIdleDone = false;
LONG g_nIdleCount = 0;
bool g_bIdleConnected = false;
// Raised by enterModal and lowered by leaveModal; idle work rests while it is above 0.
int g_nModalDepth = 0;
bool g_bInRunLoop = false;

// Runs the idle hook until it returns false or a message waits. A hook that wants two more calls
// is called with 0, 1 and 2 and returns false at 2. If a message breaks the round off, its
// dispatch resets the count and allows a new round.
void runIdle()
{
    if (!g_pfnIdle || g_bIdleDone || !g_bInRunLoop || g_nModalDepth > 0)
        return;
    // Set before the hook is called, so that an event loop run inside the hook does not start a
    // second round.
    g_bIdleDone = true;
    while (g_pfnIdle(g_nIdleCount++)) {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (!g_queue.empty())
            break;
    }
}

} // namespace

DWORD uiThreadId() { return g_nUiThreadId; }

void ensureMessageQueue()
{
    if (g_pPump)
        return;
    // The calling thread becomes the user-interface thread for good, since later calls return
    // above.
    g_nUiThreadId = GetCurrentThreadId();
    g_pPump = new Pump;
    // Messages posted before the pump existed could not be scheduled then and are picked up here.
    std::lock_guard<std::mutex> lock(g_queueMutex);
    if (!g_queue.empty())
        scheduleDrainLocked();
}

void forgetWindowTimers(HWND hWnd)
{
    for (auto it = g_timers.begin(); it != g_timers.end();) {
        if (it->first.hWnd == hWnd) {
            it->second->stop();
            // The call may come from the timer's own timeout, so the object is deleted later, not
            // under its running signal.
            it->second->deleteLater();
            it = g_timers.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops what is still queued for the window, so that no loop takes a message for it afterwards.
void forgetWindowMessages(HWND hWnd)
{
    std::lock_guard<std::mutex> lock(g_queueMutex);
    for (auto it = g_queue.begin(); it != g_queue.end();)
        it = it->hwnd == hWnd ? g_queue.erase(it) : it + 1;
}

// Allows a new idle round, counted from 0. Posted messages and timers call it before they are
// dispatched.
void noteNonIdleMessage()
{
    g_bIdleDone = false;
    g_nIdleCount = 0;
}

void setIdleHook(bool (*pfnIdle)(LONG))
{
    g_pfnIdle = pfnIdle;
    // Connected once, and only when the thread has a dispatcher; later calls just exchange the
    // hook. Before each wait the dispatcher gives idle work its chance.
    if (!g_bIdleConnected && QAbstractEventDispatcher::instance()) {
        g_bIdleConnected = true;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         [] { runIdle(); });
    }
}

int runMainLoop()
{
    ensureToolkit();
    ensureMessageQueue();
    // A quit already taken, say by a GetMessage loop, must not be followed by a loop that nothing
    // ends.
    if (g_bQuit)
        return g_nQuitCode;
    bool bOld = g_bInRunLoop;
    g_bInRunLoop = true;
    noteNonIdleMessage();
    // Queued, so the first idle round happens inside exec even if the loop does not block right
    // away.
    QTimer::singleShot(0, [] { runIdle(); });
    int n = QCoreApplication::exec();
    // Restores the outer value, as main loops may be nested.
    g_bInRunLoop = bOld;
    return g_bQuit ? g_nQuitCode : n;
}

void runOnUiThread(const std::function<void()>& fn)
{
    // On the user-interface thread a blocking queued call would wait for itself, so fn runs
    // directly. Other threads wait until fn has finished, which keeps what it captures by
    // reference alive.
    if (!g_pPump || isUiThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(g_pPump, fn, Qt::BlockingQueuedConnection);
}

bool quitRequested() { return g_bQuit; }

void resetQuit()
{
    g_bQuit = false;
    g_nQuitCode = 0;
}

// True while GetMessage waits in a drag loop and the same window still holds the mouse; losing the
// capture ends it at once.
bool dragLoopTakesInput()
{
    return g_hLoopCapture != nullptr && g_hLoopCapture == ::GetCapture();
}

void enterModal() { ++g_nModalDepth; }
void leaveModal() { --g_nModalDepth; }
int modalDepth() { return g_nModalDepth; }

// Dispatches the queue now, ahead of the scheduled drain, which then finds it empty. An explicit
// loop keeps its messages to itself.
void dispatchPostedBeforeInput()
{
    if (g_nPeekDepth > 0 || !g_pPump)
        return;
    dispatchPosted();
}

void processPendingMessages()
{
    ensureToolkit();
    ensureMessageQueue();
    // Goes on until nothing is queued and no drain is pending. The limit of 100 rounds keeps
    // handlers that post again each time from holding the caller forever.
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::lock_guard<std::mutex> lock(g_queueMutex);
        if (g_queue.empty() && !g_bDrainScheduled)
            break;
    }
}

// Gives the spelling of the first registration, or an empty string for an unknown id.
std::string registeredMessageName(UINT nMsg)
{
    auto it = registeredById().find(nMsg);
    return it == registeredById().end() ? std::string() : it->second;
}

const MSG& currentMessage() { return g_currentMsg; }

void callGetMessageHooks(MSG* pMsg, UINT wRemove)
{
    // Calls the newest hook only; older ones hear the message if it passes it on with
    // CallNextHookEx.
    if (!g_getMessageHooks.empty())
        g_getMessageHooks.front()->pfn(HC_ACTION, wRemove, (LPARAM)pMsg);
}

} // namespace kvui

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId)
{
    // Only the user-interface thread takes messages from a queue here.
    if (idHook != WH_GETMESSAGE || !lpfn || (dwThreadId != 0 && g_nUiThreadId != 0 && dwThreadId != g_nUiThreadId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* pHook = new GetMessageHook{lpfn};
    // Inserted at the front, so the newest hook is called first and the next entry is the next
    // older one.
    g_getMessageHooks.insert(g_getMessageHooks.begin(), pHook);
    return reinterpret_cast<HHOOK>(pHook);
}

BOOL UnhookWindowsHookEx(HHOOK hhk)
{
    // The handle is searched for, not dereferenced, so an unknown or already removed one fails
    // cleanly with an error.
    auto it = std::find(g_getMessageHooks.begin(), g_getMessageHooks.end(), reinterpret_cast<GetMessageHook*>(hhk));
    if (it == g_getMessageHooks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete *it;
    g_getMessageHooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam)
{
    auto it = std::find(g_getMessageHooks.begin(), g_getMessageHooks.end(), reinterpret_cast<GetMessageHook*>(hhk));
    // An unknown handle and the oldest hook both end the chain with 0.
    if (it == g_getMessageHooks.end() || ++it == g_getMessageHooks.end())
        return 0;
    return (*it)->pfn(nCode, wParam, lParam);
}

using namespace kvui;

LRESULT CallWindowProc(WNDPROC pfn, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!pfn)
        return 0;
    return pfn(hWnd, msg, wParam, lParam);
}

// Calls the window procedure and returns its result. A remote window is served by remoteSend, and
// a call from another thread is run on the user-interface thread while the caller waits.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRec* p = rec(hWnd);
    if (!p) {
        SetLastError(1400);
        return 0;
    }
    if (p->bRemote)
        return remoteSend(p, msg, wParam, lParam);
    if (g_pPump && !isUiThread()) {
        LRESULT r = 0;
        // Blocking, so the lambda may write r and read the arguments by reference.
        QMetaObject::invokeMethod(
            g_pPump, [&] { r = SendMessage(hWnd, msg, wParam, lParam); }, Qt::BlockingQueuedConnection);
        return r;
    }
    // Handlers send further messages, so the outer message is put back afterwards. The record p is
    // not used after the call, as the handler may have destroyed the window.
    MSG saved = g_currentMsg;
    g_currentMsg = {hWnd, msg, wParam, lParam, GetMessageTime(), {0, 0}};
    ++g_nSendDepth;
    LRESULT r = p->pfnProc ? p->pfnProc(hWnd, msg, wParam, lParam) : DefWindowProc(hWnd, msg, wParam, lParam);
    --g_nSendDepth;
    g_currentMsg = saved;
    return r;
}

BOOL InSendMessage() { return g_nSendDepth > 0; }

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Each local top-level window gets its own queued copy; remote ones are left out. The result
    // is TRUE even when there is none.
    if (hWnd == HWND_BROADCAST) {
        for (HWND h : topLevelWindows())
            if (WindowRec* p = rec(h); p && !p->bRemote)
                PostMessage(h, msg, wParam, lParam);
        return TRUE;
    }
    // A worker thread must not read the window table the user-interface
    // thread changes: its messages are checked when they are delivered, and
    // a window that has gone by then does not get them.
    const bool bUiThread = g_nUiThreadId == 0 || GetCurrentThreadId() == g_nUiThreadId;
    // Null on a worker thread as well, so that only the handle is queued from there and
    // SendMessage looks it up at delivery.
    WindowRec* p = bUiThread ? rec(hWnd) : nullptr;
    // A null hWnd is allowed: such a message reaches hooks and preTranslate, but DispatchMessage
    // drops it unless it is a timer with a procedure.
    if (bUiThread && hWnd && !p) {
        SetLastError(1400);
        return FALSE;
    }
    if (p && p->bRemote)
        return remotePost(p, msg, wParam, lParam);
    MSG m{hWnd, msg, wParam, lParam, GetMessageTime(), {0, 0}};
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(m);
    scheduleDrainLocked();
    return TRUE;
}

BOOL PostThreadMessage(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only the user-interface thread keeps a message queue.
    if (idThread != g_nUiThreadId || !g_pPump) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return PostMessage(nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode)
{
    // Queued behind the messages already posted, so these are still handled before the loop ends.
    MSG m{nullptr, WM_QUIT, (WPARAM)nExitCode, 0, GetMessageTime(), {0, 0}};
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(m);
    scheduleDrainLocked();
}

int KvGetQuitCode() { return g_nQuitCode; }

BOOL PeekMessage(LPMSG pMsg, HWND hWnd, UINT nMin, UINT nMax, UINT wRemove)
{
    ensureToolkit();
    ensureMessageQueue();
    ++g_nPeekDepth;
    // Lets Qt deliver input and events first, since they may post messages. With the depth raised,
    // a drain that runs meanwhile leaves the queue untouched.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --g_nPeekDepth;
    MSG m;
    bool bGot = popMessage(m, hWnd, nMin, nMax, (wRemove & PM_REMOVE) != 0);
    // The hook runs before the copy to pMsg, so the caller receives what the hook made of the
    // message.
    if (bGot)
        callGetMessageHooks(&m, wRemove & PM_REMOVE);
    if (bGot && pMsg)
        *pMsg = m;
    // A WM_QUIT that is only looked at stays queued and does not count as taken.
    if (bGot && m.message == WM_QUIT && (wRemove & PM_REMOVE)) {
        g_bQuit = true;
        g_nQuitCode = int(m.wParam);
    }
    std::lock_guard<std::mutex> lock(g_queueMutex);
    // A drain that fired during processEvents cleared its flag without dispatching. Without a new
    // one, the remaining messages would wait for the next post.
    if (!g_queue.empty())
        scheduleDrainLocked();
    return bGot;
}

// Returns FALSE for WM_QUIT, after recording the exit code, and TRUE for anything else. It does
// not return without a message.
BOOL GetMessage(LPMSG pMsg, HWND hWnd, UINT nMin, UINT nMax)
{
    ensureToolkit();
    ensureMessageQueue();
    for (;;) {
        MSG m;
        // The queue is looked at before waiting, so a message already there is returned at once.
        if (popMessage(m, hWnd, nMin, nMax, true)) {
            callGetMessageHooks(&m, PM_REMOVE);
            if (pMsg)
                *pMsg = m;
            if (m.message == WM_QUIT) {
                g_bQuit = true;
                g_nQuitCode = int(m.wParam);
                return FALSE;
            }
            return TRUE;
        }
        ++g_nPeekDepth;
        const HWND hOuterCapture = g_hLoopCapture;
        // Only a loop of the window that holds the mouse, run from its own
        // message handling (a press that starts a drag), is such a drag.
        const HWND hCapture = ::GetCapture();
        g_hLoopCapture = hCapture != nullptr && hCapture == g_currentMsg.hwnd ? hCapture : nullptr;
        // The drain scheduled by a post does no dispatching here, but its queued event wakes this
        // wait, also when a worker thread posted.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Handlers run during the wait can enter loops of their own; each puts back the capture it
        // found.
        g_hLoopCapture = hOuterCapture;
        --g_nPeekDepth;
    }
}

BOOL WaitMessage()
{
    ensureToolkit();
    ++g_nPeekDepth;
    // Any Qt event ends the wait, so the caller has to look whether a message came.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --g_nPeekDepth;
    return TRUE;
}

BOOL TranslateMessage(const MSG*)
{
    // Characters are produced where key events enter (WinEvents.cpp).
    return FALSE;
}

LRESULT DispatchMessage(const MSG* pMsg)
{
    if (!pMsg)
        return 0;
    // A timer with a procedure carries it in lParam and is called directly, which also works
    // without a window.
    if (pMsg->message == WM_TIMER && pMsg->lParam) {
        auto pfn = (TIMERPROC)pMsg->lParam;
        pfn(pMsg->hwnd, WM_TIMER, pMsg->wParam, GetMessageTime());
        return 0;
    }
    if (!pMsg->hwnd)
        return 0;
    return SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

DWORD GetMessageTime() { return DWORD(msgClock().elapsed()); }

DWORD GetMessagePos()
{
    POINT pt;
    GetCursorPos(&pt);
    // The position at the time of this call, x in the low word and y in the high: 300, 200 gives
    // 200 * 65536 + 300 = 13107500.
    return DWORD(MAKELONG(wordOf((pt.x)), wordOf((pt.y))));
}

BOOL GetInputState()
{
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return !g_queue.empty();
}

UINT RegisterWindowMessage(LPCSTR lpString)
{
    if (!lpString || !*lpString) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string key = foldName(lpString);
    auto it = registeredByName().find(key);
    if (it != registeredByName().end())
        return it->second;
    // Depends on the bytes of the folded name alone; the unsigned 32-bit multiplication wraps the
    // same way everywhere.
    uint32_t h = 2166136261u;
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    // The remainder is 0 to 0x3FFE, so ids run from 0xC000 to 0xFFFE; a remainder of 0x10 gives
    // 0xC010.
    UINT id = 0xC000 + (h % 0x3FFF);
    // Two names can hash alike. The later one moves to the next free id, going round from 0xFFFE
    // to 0xC000.
    while (registeredById().count(id))
        id = id == 0xFFFE ? 0xC000 : id + 1;
    registeredByName()[key] = id;
    registeredById()[id] = lpString;
    return id;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfn)
{
    ensureToolkit();
    ensureMessageQueue();
    if (hWnd && !rec(hWnd)) {
        SetLastError(1400);
        return 0;
    }
    // Without a window the id passed in is ignored; the caller needs the returned one for
    // KillTimer.
    if (!hWnd)
        nIDEvent = ++g_nNextTimerId;
    TimerKey key{hWnd, nIDEvent};
    // A reference to the map entry, null if new. Setting an existing timer again reuses its
    // object, so it gets a new interval and procedure but no second connection.
    QTimer*& t = g_timers[key];
    if (!t) {
        t = new QTimer;
        // The pointer is captured by value, not as the reference into the map, whose entry
        // KillTimer may erase.
        QObject::connect(t, &QTimer::timeout, [key, t] {
            auto it = g_timers.find(key);
            // The entry may have been removed, or replaced by a new timer under the same key,
            // while this object still awaits deletion.
            if (it == g_timers.end() || it->second != t)
                return;
            // The procedure is read when the timer fires, so the latest SetTimer decides which one
            // is called.
            MSG msg{key.hWnd, WM_TIMER, key.nId, (LPARAM)t->property("kvProc").value<quintptr>(),
                    GetMessageTime(), {0, 0}};
            noteNonIdleMessage();
            if (preTranslate(&msg))
                return;
            DispatchMessage(&msg);
        });
    }
    t->setProperty("kvProc", QVariant::fromValue<quintptr>((quintptr)pfn));
    // Intervals below 10 ms are raised to 10, so 0 does not fire on every pass of the event loop.
    t->start(int(std::max<UINT>(uElapse, 10)));
    return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR nId)
{
    auto it = g_timers.find({hWnd, nId});
    if (it == g_timers.end())
        return FALSE;
    it->second->stop();
    // A timer may kill itself from its own timeout, so its object must outlive the running signal.
    it->second->deleteLater();
    g_timers.erase(it);
    return TRUE;
}

// The default answer for messages a window leaves alone: text, icon and font are kept in the
// window's record or widget, some messages climb to the parent, and plain input goes to
// passToToolkit. An unknown window gives 0.
LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return 0;
    bool bChild = (p->dwStyle & WS_CHILD) != 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT: {
        // Stored before the title, caption and impl are told, as they show the new text. A null
        // lParam clears it.
        p->strText = lParam ? (const char*)lParam : "";
        if (p->widget && p->widget->isWindow())
            p->widget->setWindowTitle(toQt(p->strText));
        else if (p->widget && isMdiChild(p))
            p->widget->update();  // the caption shows the text
        if (p->impl)
            p->impl->textChanged(p);
        return TRUE;
    }
    case WM_GETTEXT: {
        if (!lParam || wParam == 0)
            return 0;
        // wParam counts the terminating null and is not 0 here, so the subtraction cannot wrap.
        // With wParam 4, "Hello" gives "Hel" and 3.
        size_t n = std::min(p->strText.size(), size_t(wParam) - 1);
        memcpy((char*)lParam, p->strText.data(), n);
        ((char*)lParam)[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(p->strText.size());
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
        // A window that does not answer lets the session end.
        return TRUE;
    case WM_NCACTIVATE:
        // A document window's caption shows whether it is the active one.
        if (p->widget) {
            p->widget->setProperty("kvNcActive", wParam != 0);
            p->widget->update();
        }
        return TRUE;
    case WM_SYSCOMMAND:
        // The mask drops the low four bits, which Windows reserves for itself. Document windows
        // get a first try at all commands but closing, which always goes on as WM_CLOSE.
        if ((wParam & 0xFFF0) != SC_CLOSE && mdiChildSysCommand(hWnd, UINT(wParam & 0xFFF0)))
            return 0;
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hWnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hWnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hWnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hWnd, SW_RESTORE);
            return 0;
        }
        return 0;
    case WM_ERASEBKGND:
        eraseBackground(hWnd);
        return 1;
    case WM_RBUTTONUP:
        noteRightButtonUpDefault();
        passToToolkit();
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Each parent that does not handle the message passes it on in turn, until a window that
        // is no child hands it to the toolkit.
        if (bChild && rec(p->hParent))
            return SendMessage(p->hParent, msg, wParam, lParam);
        passToToolkit();
        return 0;
    case WM_SETCURSOR:
        // Parents are asked first, and a nonzero answer keeps this window from setting its class
        // cursor over theirs.
        if (bChild && rec(p->hParent) && SendMessage(p->hParent, msg, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && p->pClass && p->pClass->hCursor) {
            SetCursor(p->pClass->hCursor);
            return TRUE;
        }
        return FALSE;
    case WM_HELP:
        if (bChild && rec(p->hParent))
            return SendMessage(p->hParent, msg, wParam, lParam);
        return 0;
    case WM_SETREDRAW:
        if (p->widget)
            p->widget->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_SETFONT:
        if (p->widget) {
            // Kept even when no widget font is found for the handle, so that WM_GETFONT returns
            // what was set.
            p->widget->setProperty("kvFont", QVariant::fromValue<quintptr>((quintptr)wParam));
            // The control draws its text in the font it was given, so that
            // what the program measured with that font fits.
            QFont font;
            if (wParam && kvdc::widgetFontOf((HGDIOBJ)wParam, font))
                p->widget->setFont(font);
            if (lParam)
                p->widget->update();
        }
        return 0;
    case WM_GETFONT:
        return p->widget ? (LRESULT)p->widget->property("kvFont").value<quintptr>() : 0;
    case WM_SETICON: {
        // Read before the line below overwrites it. A nonzero wParam means the large icon, 0 the
        // small one.
        HICON hOld = wParam ? p->hIconBig : p->hIconSmall;
        (wParam ? p->hIconBig : p->hIconSmall) = (HICON)lParam;
        // A top-level window's icon is the one the desktop shows in its
        // title bar and task list; the large one wins when both are given.
        if (p->widget && p->widget->isWindow() && (wParam || !p->hIconBig))
            if (QImage* pImage = kvui::imageOfHandle((HANDLE)lParam))
                p->widget->setWindowIcon(QIcon(QPixmap::fromImage(*pImage)));
        // A document window draws its icon in its own caption.
        if (kvui::isMdiChild(p))
            p->widget->update();
        return (LRESULT)hOld;
    }
    case WM_GETICON:
        return (LRESULT)(wParam ? p->hIconBig : p->hIconSmall);
    case WM_MOUSEACTIVATE:
        // A child lets its parents answer first; none answering activates.
        if (bChild && rec(p->hParent))
            if (LRESULT r = SendMessage(p->hParent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        return MA_ACTIVATE;
    case WM_GETDLGCODE:
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 asks the top-level window to close, as its close box does,
        // whichever of its windows has the focus; a desktop that binds the
        // keys itself sends the close request instead.
        if (wParam == VK_F4) {
            if (HWND hRoot = GetAncestor(hWnd, GA_ROOT))
                SendMessage(hRoot, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        passToToolkit();
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        passToToolkit();
        return 0;
    }
    return 0;
}
