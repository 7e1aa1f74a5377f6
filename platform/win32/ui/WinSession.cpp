// The desktop's log-out as the system's end of a session: the session
// manager's request to save (which the toolkit hands over as a commit-data
// request) asks every top-level window with WM_QUERYENDSESSION, and any one
// of them may refuse, which cancels the log-out; once every program agreed,
// the session manager's order to end arrives as the toolkit's quit, and the
// windows hear WM_ENDSESSION.
#include "platform/win32/ui/WinWindow_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include <vector>

namespace kvui {
namespace {

// Set once the program agreed to end the session; a cancelled log-out is
// answered with another request before its end comes.
bool g_bSessionEnding = false;

std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> aWindows;
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&aWindows));
    return aWindows;
}

void sendToAll(const std::vector<HWND>& aWindows, UINT nMsg, WPARAM wParam)
{
    for (HWND h : aWindows)
        if (IsWindow(h))
            SendMessage(h, nMsg, wParam, LPARAM(ENDSESSION_LOGOFF));
}

class SessionEndFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        if (pObj != QCoreApplication::instance() || e->type() != QEvent::Quit || !g_bSessionEnding)
            return false;
        // The toolkit would close each window, and every changed document
        // would ask once more; the session's end closes them as it is.
        g_bSessionEnding = false;
        sendToAll(topLevelWindows(), WM_ENDSESSION, TRUE);
        PostQuitMessage(0);
        return true;
    }
};

void commitData(QSessionManager& manager)
{
    // The questions need the session manager's leave to be shown; they are
    // asked even without it, as losing the work would be worse.
    manager.allowsInteraction();
    g_bSessionEnding = false;
    const std::vector<HWND> aWindows = topLevelWindows();
    bool bAgreed = true;
    for (HWND h : aWindows)
        if (IsWindow(h) && !SendMessage(h, WM_QUERYENDSESSION, 0, LPARAM(ENDSESSION_LOGOFF))) {
            bAgreed = false;
            break;
        }
    if (bAgreed) {
        g_bSessionEnding = true;
    } else {
        manager.cancel();
        sendToAll(aWindows, WM_ENDSESSION, FALSE);
    }
    manager.release();
}

} // namespace

void installSessionBridge()
{
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    static QGuiApplication* s_pInstalled = nullptr;
    if (!pApp || s_pInstalled == pApp)
        return;
    s_pInstalled = pApp;
    QObject::connect(pApp, &QGuiApplication::commitDataRequest, pApp, &commitData, Qt::DirectConnection);
    pApp->installEventFilter(new SessionEndFilter(pApp));
}

} // namespace kvui
