// The scenario driver (see AfxScenario.h). Input goes through QTest's window
// overloads, which hand mouse and key events to the toolkit's window-system
// queue as the X server's events are: the program sees them as a user's.
#include "platform/afx/ui/AfxScenario.h"

#include "platform/afx/ui/AfxBars.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxSandbox.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinDialog_p.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kvui;

std::atomic<bool> g_bScenarioEnded{false};
std::string g_strScenarioRoot;  // the child's temporary settings and folders
bool g_bWindowManager = false;  // openbox manages the scenario's display
int g_nSessionIn = -1;          // commands to the session manager
int g_nSessionOut = -1;         // its answers

// One line the session manager printed, waited for until the time is up;
// false when none came whole.
bool bSessionLine(std::string& strLine, DWORD nTimeoutMs)
{
    strLine.clear();
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        const auto nLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now()).count();
        pollfd p{g_nSessionOut, POLLIN, 0};
        char c;
        if (nLeft <= 0 || poll(&p, 1, int(nLeft)) <= 0 || read(g_nSessionOut, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        strLine.push_back(c);
    }
}

// The session manager of the scenario, its address in SESSION_MANAGER for
// the program to join.
bool kvStartSessionManager(std::string& strError)
{
    char szSelf[4096] = {};
    ssize_t n = readlink("/proc/self/exe", szSelf, sizeof(szSelf) - 1);
    std::string strProgram = n > 0 ? std::filesystem::path(szSelf).parent_path() / "kv_session_manager" : "";
    int in[2], out[2];
    if (strProgram.empty() || pipe(in) != 0 || pipe(out) != 0) {
        strError = "no session manager to start";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        strError = "the session manager could not be started";
        return false;
    }
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execl(strProgram.c_str(), strProgram.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    g_nSessionIn = in[1];
    g_nSessionOut = out[0];
    std::string strAddress;
    if (!bSessionLine(strAddress, 10000)) {
        strError = "the session manager (" + strProgram + ") gave no address";
        return false;
    }
    setenv("SESSION_MANAGER", strAddress.c_str(), 1);
    return true;
}

// Runs an X tool of the desktop (xdotool) on the scenario's display.
bool kvRunDesktopTool(const std::string& strCommand, std::string& strError)
{
    const int nStatus = system((strCommand + " >/dev/null 2>&1").c_str());
    if (nStatus != 0) {
        strError = "\"" + strCommand + "\" failed; is xdotool installed?";
        return false;
    }
    return true;
}

// The X server is not stopped here: the program's connection would see it
// die before the process ends. It dies with this process (its parent-death
// signal).
[[noreturn]] void kvScenarioExit(int nCode)
{
    fflush(stdout);
    fflush(stderr);
    if (!g_strScenarioRoot.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_strScenarioRoot, ec);
    }
    _exit(nCode);
}

std::string kvScenarioOutputDir()
{
    const char* psz = getenv("KV_SCENARIO_OUTPUT");
    std::string str = psz && *psz ? psz : "scenario-output";
    std::error_code ec;
    std::filesystem::create_directories(str, ec);
    return str;
}

QString kvLabel(const QString& strText)
{
    QString str = strText;
    int nTab = str.indexOf('\t');
    if (nTab >= 0)
        str.truncate(nTab);
    QString out;
    for (int i = 0; i < str.size(); ++i) {
        if (str[i] == '&') {
            if (i + 1 < str.size() && str[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += str[i];
    }
    return out;
}

Qt::KeyboardModifiers kvQtModifiers(UINT n)
{
    Qt::KeyboardModifiers m;
    if (n & KV_MOD_SHIFT)
        m |= Qt::ShiftModifier;
    if (n & KV_MOD_CTRL)
        m |= Qt::ControlModifier;
    if (n & KV_MOD_ALT)
        m |= Qt::AltModifier;
    return m;
}

Qt::MouseButton kvQtButton(EKvMouseButton e)
{
    switch (e) {
    case KV_BUTTON_RIGHT: return Qt::RightButton;
    case KV_BUTTON_MIDDLE: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::Key kvQtKey(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key(Qt::Key_A + int(vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return Qt::Key(Qt::Key_0 + int(vk - '0'));
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return Qt::Key(Qt::Key_F1 + int(vk - VK_F1));
    switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_SPACE: return Qt::Key_Space;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    }
    return Qt::Key_unknown;
}

// The window keys go to: an open menu, else the shown window with the
// keyboard focus; none while the focus is still on its way (a window that
// just closed hands it on asynchronously).
QWindow* kvKeyWindow()
{
    if (QWidget* p = QApplication::activePopupWidget())
        return p->isVisible() ? p->windowHandle() : nullptr;
    QWindow* w = QGuiApplication::focusWindow();
    return w && w->isVisible() && w->isExposed() ? w : nullptr;
}

bool kvShownAndExposed(QWidget* w)
{
    return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
}

// A click as the window system gives it: move there, press, release.
void kvClickWidget(QWidget* w, QPoint pt, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
{
    QWidget* pTop = w->window();
    QWindow* pWin = pTop->windowHandle();
    // A click posted to a window that closed before it came (the key before
    // it ended the dialog) finds nothing to land on.
    if (!pWin || !pWin->isVisible())
        return;
    QPoint p = w->mapTo(pTop, pt);
    QPointer<QWidget> guard(w);
    QTest::mouseMove(pWin, p);
    if (!guard)
        return;
    QTest::mouseClick(pWin, b, m, p);
}

// The modifier keys of a state, each with the state that holds once it is
// down (pressed in this order, let go in the reverse one).
std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> kvModifierKeys(Qt::KeyboardModifiers m)
{
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> aKeys;
    Qt::KeyboardModifiers held;
    for (const auto& [key, mod] : {std::pair {Qt::Key_Shift, Qt::ShiftModifier}, std::pair {Qt::Key_Control, Qt::ControlModifier},
                                   std::pair {Qt::Key_Alt, Qt::AltModifier}})
        if (m & mod) {
            held |= mod;
            aKeys.emplace_back(key, held);
        }
    return aKeys;
}

// A click posted behind the call that found its place, so that a modal
// loop the click opens does not hold up that call. Held modifier keys go
// down on the clicked window first, and the click carries them.
void kvPostClick(QWidget* pWidget, QPoint pt, Qt::KeyboardModifiers held = {})
{
    QPointer<QWidget> w = pWidget;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [w, pt, held] {
            if (!w)
                return;
            if (QWindow* pWin = w->window()->windowHandle())
                for (const auto& [key, state] : kvModifierKeys(held))
                    QTest::keyPress(pWin, key, state);
            if (w)
                kvClickWidget(w, pt, Qt::LeftButton, held);
        },
        Qt::QueuedConnection);
}

// A point of a button that the button takes as a hit: check boxes and radio
// buttons only answer on their box and label.
QPoint kvButtonPoint(QWidget* w)
{
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return QPoint(std::min(8, w->width() / 2), w->height() / 2);
    return w->rect().center();
}

// The control nID of a dialog and of the dialogs inside it (pages), the
// shown one first.
HWND kvFindControl(HWND hDlg, int nID)
{
    WindowRec* p = rec(hDlg);
    if (!p)
        return nullptr;
    HWND hHidden = nullptr;
    for (HWND h : p->children) {
        WindowRec* c = rec(h);
        if (!c)
            continue;
        if (int(c->nId) == nID) {
            if (IsWindowVisible(h))
                return h;
            if (!hHidden)
                hHidden = h;
        }
    }
    for (HWND h : p->children) {
        if (!IsWindowVisible(h))
            continue;
        if (HWND hFound = kvFindControl(h, nID); hFound && IsWindowVisible(hFound))
            return hFound;
    }
    return hHidden;
}

QMessageBox* kvShownMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

bool kvIsShownDialog(HWND h, UINT nTemplateId)
{
    return rec(h) && isDialogWindow(h) && IsWindowVisible(h) && !dialogEnded(h) && dialogTemplateId(h) == nTemplateId;
}

// A dialog whose template has the child style opens inside its owner (the
// main window's client, a sheet, a pane), so it is looked for below the
// shown windows as well.
HWND kvShownChildDialog(HWND hParent, UINT nTemplateId)
{
    WindowRec* p = rec(hParent);
    if (!p)
        return nullptr;
    for (HWND h : p->children) {
        if (!IsWindowVisible(h))
            continue;
        if (kvIsShownDialog(h, nTemplateId))
            return h;
        if (HWND hFound = kvShownChildDialog(h, nTemplateId))
            return hFound;
    }
    return nullptr;
}

HWND kvShownDialog(UINT nTemplateId)
{
    // A top-level dialog comes first: a sheet answers for its first page.
    for (HWND h : topLevelWindows())
        if (kvIsShownDialog(h, nTemplateId))
            return h;
    for (HWND h : topLevelWindows())
        if (rec(h) && IsWindowVisible(h))
            if (HWND hFound = kvShownChildDialog(h, nTemplateId))
                return hFound;
    return nullptr;
}

void kvCollectToolBars(HWND h, std::vector<CToolBar*>& out)
{
    WindowRec* p = rec(h);
    if (!p)
        return;
    for (HWND c : p->children) {
        if (auto* pBar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(c)))
            out.push_back(pBar);
        kvCollectToolBars(c, out);
    }
}

CString kvWindowName(HWND h)
{
    char sz[256] = {};
    GetWindowText(h, sz, int(sizeof(sz)));
    CString str;
    str.Format("window %u \"%s\"", unsigned(rec(h) ? rec(h)->nId : 0), sz);
    return str;
}

} // namespace

namespace
{
// The toolkit's event queue hands a posted call over under a lock of its
// own, which ThreadSanitizer cannot see (the toolkit is not built for it):
// everything the driver made for a call would show as a race with the
// program's thread that runs it. The call is posted under a lock of ours,
// which its receiver takes before the toolkit's dispatch touches the call.
class CHandOverReceiver : public QObject
{
public:
    static std::mutex& mutex()
    {
        static std::mutex s_mutex;
        return s_mutex;
    }
    bool event(QEvent* pEvent) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
        }
        return QObject::event(pEvent);
    }
};
} // namespace

struct CKvScenario::Impl
{
    // Posts fn to the program's thread without waiting: input that opens a
    // modal loop only returns when that loop ends.
    static void post(const std::function<void()>& fn)
    {
        static CHandOverReceiver* s_pReceiver = [] {
            auto* p = new CHandOverReceiver;
            p->moveToThread(QCoreApplication::instance()->thread());
            return p;
        }();
        std::lock_guard<std::mutex> lock(CHandOverReceiver::mutex());
        QMetaObject::invokeMethod(s_pReceiver, fn, Qt::QueuedConnection);
    }

    // One input action: posted, then a call behind it that is answered once
    // the action was handled or a loop it opened runs.
    static void input(CKvScenario& s, const std::function<void()>& fn)
    {
        post(fn);
        handled(s);
    }

    // After posting an action: fails with the error found before it, else
    // waits until the action was handled.
    static void settle(CKvScenario& s, const CString& strError)
    {
        if (!strError.IsEmpty())
            s.Fail(strError);
        handled(s);
    }

    // Any input may end the program (Exit, Alt+F4, the last box's OK): that
    // is no failure of the input itself; a later step that needs the program
    // fails by its own wait.
    static void handled(CKvScenario& s)
    {
        if (!g_bScenarioEnded)
            s.OnUi([] {}, true);
    }

    static void pause()
    {
        if (const char* p = getenv("KV_SCENARIO_PAUSE"))
            std::this_thread::sleep_for(std::chrono::milliseconds(atoi(p)));
    }
};

void CKvScenario::Step(LPCTSTR lpszWhat)
{
    if (m_nStep > 0)
        Impl::pause();
    ++m_nStep;
    m_strStep = lpszWhat;
    printf("[ scenario ] %s: step %d: %s\n", LPCTSTR(m_strName), m_nStep, lpszWhat);
    fflush(stdout);
}

void CKvScenario::Fail(LPCTSTR lpszWhy)
{
    fprintf(stderr, "SCENARIO FAILED: %s, step %d \"%s\": %s\n", LPCTSTR(m_strName), m_nStep, LPCTSTR(m_strStep),
            lpszWhy);
    if (!g_bScenarioEnded) {
        // The picture is taken on the program's thread; a program that no
        // longer answers gets none.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::string strPath = kvScenarioOutputDir() + "/" + std::string(LPCTSTR(m_strName)) + "-failed.png";
        Impl::post([done, strPath] {
            if (QScreen* pScreen = QGuiApplication::primaryScreen())
                pScreen->grabWindow(0).save(QString::fromStdString(strPath));
            *done = true;
        });
        for (int i = 0; i < 30 && !*done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (*done)
            fprintf(stderr, "SCENARIO FAILED: the screen is in %s\n", strPath.c_str());
    }
    kvScenarioExit(1);
}

void CKvScenario::OnUi(const std::function<void()>& fn, bool bEndingIsFine)
{
    struct Call
    {
        std::mutex m;
        std::condition_variable cv;
        bool bDone = false;
    };
    auto call = std::make_shared<Call>();
    if (g_bScenarioEnded)
        Fail("the program has ended");
    Impl::post([call, fn] {
        fn();
        std::lock_guard<std::mutex> lock(call->m);
        call->bDone = true;
        call->cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(call->m);
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!call->bDone) {
        if (call->cv.wait_until(lock, std::min(tEnd, std::chrono::steady_clock::now() + std::chrono::milliseconds(100))) ==
                std::cv_status::timeout &&
            !call->bDone) {
            if (g_bScenarioEnded) {
                if (bEndingIsFine)
                    return;
                lock.unlock();
                Fail("the program has ended");
            }
            if (std::chrono::steady_clock::now() >= tEnd) {
                lock.unlock();
                Fail("the program does not answer (its thread is busy or hangs)");
            }
        }
    }
}

void CKvScenario::WaitUntil(const std::function<bool()>& fnUi, LPCTSTR lpszWhat, DWORD nTimeoutMs)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        bool bYes = false;
        OnUi([&] { bYes = fnUi(); });
        if (bYes)
            return;
        if (std::chrono::steady_clock::now() >= tEnd) {
            CString str;
            str.Format("waited %u ms in vain: %s", unsigned(nTimeoutMs), lpszWhat);
            Fail(str);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

bool CKvScenario::HasEnded() const { return g_bScenarioEnded; }

void CKvScenario::WaitForExit(DWORD nTimeoutMs)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!g_bScenarioEnded) {
        if (std::chrono::steady_clock::now() >= tEnd)
            Fail("the program did not end");
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

void CKvScenario::Screenshot(LPCTSTR lpszName)
{
    std::string strPath = kvScenarioOutputDir() + "/" + std::string(LPCTSTR(m_strName)) + "-" + lpszName + ".png";
    OnUi([&] {
        if (QScreen* pScreen = QGuiApplication::primaryScreen())
            pScreen->grabWindow(0).save(QString::fromStdString(strPath));
    });
}

HWND CKvScenario::MainWindow()
{
    HWND h = nullptr;
    OnUi([&] {
        if (CWnd* p = AfxGetMainWnd())
            h = p->m_hWnd;
    });
    return h;
}

HWND CKvScenario::ActiveView()
{
    HWND h = nullptr;
    OnUi([&] {
        auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (!pFrame)
            return;
        CFrameWnd* pActive = pFrame->GetActiveFrame();
        if (CView* pView = pActive ? pActive->GetActiveView() : nullptr)
            h = pView->m_hWnd;
    });
    return h;
}

HWND CKvScenario::WaitForDialog(UINT nTemplateId, DWORD nTimeoutMs)
{
    HWND h = nullptr;
    CString str;
    str.Format("dialog %u is shown", nTemplateId);
    WaitUntil([&] { return (h = kvShownDialog(nTemplateId)) != nullptr && kvShownAndExposed(widgetOf(h)); }, str,
              nTimeoutMs);
    return h;
}

void CKvScenario::WaitForDialogGone(UINT nTemplateId, DWORD nTimeoutMs)
{
    CString str;
    str.Format("dialog %u closes", nTemplateId);
    WaitUntil([&] { return kvShownDialog(nTemplateId) == nullptr; }, str, nTimeoutMs);
}

CString CKvScenario::WaitForMessageBox(LPCTSTR lpszTextPart, DWORD nTimeoutMs)
{
    CString strText;
    CString strWhat = "a message box";
    if (lpszTextPart)
        strWhat += CString(" saying \"") + lpszTextPart + "\"";
    CString strSeen;
    WaitUntil(
        [&] {
            QMessageBox* box = kvShownMessageBox();
            if (!box || !kvShownAndExposed(box))
                return false;
            strText = fromQt(box->text()).c_str();
            strSeen = strText;
            return !lpszTextPart || strText.Find(lpszTextPart) >= 0;
        },
        strWhat, nTimeoutMs);
    return strText;
}

bool CKvScenario::MessageBoxShown(bool bEndingIsFine)
{
    bool b = false;
    OnUi([&] { b = kvShownMessageBox() != nullptr; }, bEndingIsFine);
    return b;
}

// Clicks the item of an open menu; strError says why it could not.
static void kvClickMenuItem(QMenu* pOpen, const QString& strMenu, const QString& strWant, bool bLast, CString& strError,
                            bool bClickLast = true, CKvScenario::EItemState* pState = nullptr,
                            Qt::KeyboardModifiers held = {})
{
    if (!pOpen) {
        strError = fromQt("the menu \"" + strMenu + "\" closed").c_str();
        return;
    }
    QAction* pFound = nullptr;
    QString strItems;
    for (QAction* a : pOpen->actions()) {
        if (a->isSeparator())
            continue;
        strItems += "\"" + kvLabel(a->text()) + "\" ";
        // Spaces at an end of an item's text are not seen on the screen. A
        // label ending in "*" stands for the items its text begins, such as
        // a recent file by its number.
        const QString strShown = kvLabel(a->text()).trimmed(), strLabel = strWant.trimmed();
        const bool bMatch = strLabel.endsWith('*') ? strShown.startsWith(strLabel.chopped(1)) : strShown == strLabel;
        if (bMatch && !pFound)
            pFound = a;
    }
    // Only a question about the last item may find it missing or greyed.
    const bool bAsked = bLast && pState != nullptr;
    if (bAsked)
        *pState = !pFound || !pFound->isVisible() ? CKvScenario::ITEM_ABSENT
                  : pFound->isEnabled()           ? CKvScenario::ITEM_OFFERED
                                                  : CKvScenario::ITEM_GREYED;
    if (bAsked && *pState == CKvScenario::ITEM_ABSENT)
        return;
    if (!pFound || !pFound->isVisible()) {
        strError = fromQt("the menu \"" + strMenu + "\" has no item \"" + strWant + "\"; it shows " + strItems).c_str();
        return;
    }
    if (!pFound->isEnabled() && !bAsked) {
        strError = fromQt("the item \"" + strMenu + " > " + strWant + "\" is disabled").c_str();
        return;
    }
    if (!bLast && !pFound->menu()) {
        strError = fromQt("the item \"" + strMenu + " > " + strWant + "\" opens no menu").c_str();
        return;
    }
    if (bLast && !bClickLast) {
        // The pointer comes to rest on the item, as a user reads its prompt.
        QPointer<QMenu> pMenu = pOpen;
        const QPoint pt = pOpen->actionGeometry(pFound).center();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pMenu, pt] {
                if (pMenu && pMenu->windowHandle())
                    QTest::mouseMove(pMenu->windowHandle(), pt);
            },
            Qt::QueuedConnection);
        return;
    }
    kvPostClick(pOpen, pOpen->actionGeometry(pFound).center(), bLast ? held : Qt::KeyboardModifiers());
}

void CKvScenario::ChooseMenu(LPCTSTR lpszPath, UINT nHeldModifiers)
{
    WorkMenu(lpszPath, true, nullptr, nHeldModifiers);
    if (nHeldModifiers == 0)
        return;
    // Let go where the keyboard is now (a box the command opened has it).
    Impl::input(*this, [nHeldModifiers] {
        auto aKeys = kvModifierKeys(kvQtModifiers(nHeldModifiers));
        QWindow* w = kvKeyWindow();
        // Each key's release leaves the keys pressed before it down.
        for (size_t i = aKeys.size(); w && i-- > 0;)
            QTest::keyRelease(w, aKeys[i].first, i > 0 ? aKeys[i - 1].second : Qt::KeyboardModifiers());
    });
}

void CKvScenario::PointAtMenu(LPCTSTR lpszPath) { WorkMenu(lpszPath, false); }

CKvScenario::EItemState CKvScenario::MenuItemState(LPCTSTR lpszPath)
{
    EItemState eState = ITEM_ABSENT;
    WorkMenu(lpszPath, false, &eState);
    // One Escape for each open menu, one more to leave the menu bar.
    const int nLevels = int(QString::fromLatin1(lpszPath).count('>')) + 1;
    for (int i = 0; i < nLevels; ++i)
        PressKey(VK_ESCAPE);
    WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, "the menus are closed");
    return eState;
}

void CKvScenario::WorkMenu(LPCTSTR lpszPath, bool bClickLast, EItemState* pState, UINT nHeldModifiers)
{
    QStringList aLabels = QString::fromLatin1(lpszPath).split('>');
    for (QString& str : aLabels)
        str = str.trimmed();
    CString strError;
    QPointer<QMenu> pOpen;
    QString strShown;
    // The menu bar's item.
    OnUi([&] {
        CWnd* pMain = AfxGetMainWnd();
        QWidget* w = pMain ? widgetOf(pMain->m_hWnd) : nullptr;
        QMenuBar* pBar = nullptr;
        if (w)
            for (QMenuBar* b : w->findChildren<QMenuBar*>())
                if (b->isVisible())
                    pBar = b;
        if (!pBar) {
            strError = "the main window shows no menu bar";
            return;
        }
        QAction* pFound = nullptr;
        for (QAction* a : pBar->actions()) {
            strShown += "\"" + kvLabel(a->text()) + "\" ";
            if (kvLabel(a->text()) == aLabels[0])
                pFound = a;
        }
        if (!pFound) {
            strError = fromQt("the menu bar has no \"" + aLabels[0] + "\"; it shows " + strShown).c_str();
            return;
        }
        if (!pFound->isEnabled() || !pFound->isVisible()) {
            strError = fromQt("the menu \"" + aLabels[0] + "\" is disabled").c_str();
            return;
        }
        QPoint pt = pBar->actionGeometry(pFound).center();
        kvPostClick(pBar, pt);
    });
    Impl::settle(*this, strError);
    for (int i = 1; i < aLabels.size(); ++i) {
        const QString strWant = aLabels[i];
        const QString strMenu = aLabels[i - 1];
        WaitUntil(
            [&] {
                auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!pMenu || !kvShownAndExposed(pMenu) || kvLabel(pMenu->title()) != strMenu)
                    return false;
                pOpen = pMenu;
                return true;
            },
            fromQt("the menu \"" + strMenu + "\" opens").c_str());
        OnUi([&] {
            kvClickMenuItem(pOpen, strMenu, strWant, i + 1 == aLabels.size(), strError, bClickLast, pState,
                            kvQtModifiers(nHeldModifiers));
        });
        Impl::settle(*this, strError);
    }
}

void CKvScenario::ChoosePopupItem(LPCTSTR lpszPath)
{
    QStringList aLabels = QString::fromLatin1(lpszPath).split('>');
    QPointer<QMenu> pOpen, pPrevious;
    for (int i = 0; i < aLabels.size(); ++i) {
        const QString strWant = aLabels[i].trimmed();
        const QString strMenu = i == 0 ? QString("shortcut menu") : aLabels[i - 1].trimmed();
        CString strError;
        WaitUntil(
            [&] {
                auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!pMenu || !kvShownAndExposed(pMenu) || pMenu == pPrevious)
                    return false;
                pOpen = pMenu;
                return true;
            },
            fromQt("the " + strMenu + " opens").c_str());
        OnUi([&] { kvClickMenuItem(pOpen, strMenu, strWant, i + 1 == aLabels.size(), strError); });
        Impl::settle(*this, strError);
        pPrevious = pOpen;
    }
}

void CKvScenario::PressKey(UINT nVirtKey, UINT nModifiers)
{
    Qt::Key key = kvQtKey(nVirtKey);
    if (key == Qt::Key_unknown) {
        CString str;
        str.Format("the scenario presses key %u that has no toolkit key", nVirtKey);
        Fail(str);
    }
    Qt::KeyboardModifiers m = kvQtModifiers(nModifiers);
    if (nVirtKey == VK_ADD || nVirtKey == VK_SUBTRACT)
        m |= Qt::KeypadModifier;
    WaitUntil([] { return kvKeyWindow() != nullptr; }, "a shown window has the keyboard focus");
    Impl::input(*this, [key, m] {
        if (QWindow* w = kvKeyWindow())
            QTest::keyClick(w, key, m);
    });
}

void CKvScenario::TypeText(LPCTSTR lpszText)
{
    // One key at a time, each to the window that has the focus when it is
    // pressed, as the window system hands a typist's keys on. The focus can
    // be away for a moment while the window system's focus events catch up
    // (a busy machine): the next key waits for it rather than being dropped.
    const QString str = toQt(lpszText);
    for (QChar c : str) {
        WaitUntil([] { return kvKeyWindow() != nullptr; }, "a shown window has the keyboard focus");
        Impl::input(*this, [c] {
            QWindow* w = kvKeyWindow();
            if (!w)
                return;
            if (c.unicode() < 0x80 && c.unicode() >= 0x20)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        });
    }
}

void CKvScenario::ClickToolbarButton(UINT nCommandId)
{
    CString strError;
    OnUi([&] {
        std::vector<CToolBar*> aBars;
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != nullptr)
            kvCollectToolBars(pMain->m_hWnd, aBars);
        // Then the program's other windows of their own (a separate 3D window).
        struct Others
        {
            HWND hMain;
            std::vector<CToolBar*>* pBars;
        } others{pMain != nullptr ? pMain->m_hWnd : nullptr, &aBars};
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                auto* p = reinterpret_cast<Others*>(l);
                if (h != p->hMain && IsWindowVisible(h))
                    kvCollectToolBars(h, *p->pBars);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&others));
        for (CToolBar* pBar : aBars) {
            int n = pBar->CommandToIndex(nCommandId);
            if (n < 0)
                continue;
            if (!IsWindowVisible(pBar->m_hWnd) || (pBar->GetButtonStyle(n) & TBBS_HIDDEN)) {
                strError.Format("the toolbar button of command %u is hidden", nCommandId);
                continue;
            }
            if (pBar->GetButtonStyle(n) & TBBS_DISABLED) {
                strError.Format("the toolbar button of command %u is disabled", nCommandId);
                return;
            }
            RECT rc;
            pBar->GetItemRect(n, &rc);
            POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            ClientToScreen(pBar->m_hWnd, &pt);
            QWidget* w = widgetOf(pBar->m_hWnd);
            kvPostClick(w, w->mapFromGlobal(QPoint(pt.x, pt.y)));
            strError.Empty();
            return;
        }
        if (strError.IsEmpty())
            strError.Format("no toolbar shows a button of command %u", nCommandId);
    });
    Impl::settle(*this, strError);
}

namespace {
// The widget and the widget point of a client point of a window; an error
// when a user could not click there.
CString kvWindowPoint(HWND hWnd, POINT ptClient, QPointer<QWidget>& w, QPoint& pt)
{
    QWidget* pWidget = widgetOf(hWnd);
    if (!pWidget)
        return "the window is gone";
    if (!kvShownAndExposed(pWidget))
        return kvWindowName(hWnd) + " is not shown";
    // A control of a disabled window (the owner of an open box) takes no
    // click either, though it looks as before.
    HWND hRoot = GetAncestor(hWnd, GA_ROOT);
    if (!IsWindowEnabled(hWnd) || !pWidget->isEnabled() || (hRoot && !IsWindowEnabled(hRoot)))
        return kvWindowName(hWnd) + " takes no input (disabled)";
    POINT p = ptClient;
    ClientToScreen(hWnd, &p);
    pt = pWidget->mapFromGlobal(QPoint(p.x, p.y));
    if (!pWidget->rect().contains(pt)) {
        CString str;
        str.Format(" has no client point %d,%d", int(ptClient.x), int(ptClient.y));
        return kvWindowName(hWnd) + str;
    }
    w = pWidget;
    return CString();
}
} // namespace

namespace {
// The widget point of a client point, checked on the program's thread.
void kvTarget(CKvScenario& s, HWND hWnd, POINT ptClient, QPointer<QWidget>& w, QPoint& pt)
{
    CString strError;
    s.OnUi([&] { strError = kvWindowPoint(hWnd, ptClient, w, pt); });
    if (!strError.IsEmpty())
        s.Fail(strError);
}
} // namespace

bool KvDeliverMouse(HWND hWnd, POINT ptClient, EKvMouseAction eAction, EKvMouseButton eButton)
{
    QPointer<QWidget> w;
    QPoint pt;
    if (!kvWindowPoint(hWnd, ptClient, w, pt).IsEmpty())
        return false;
    QWindow* pWin = w->window()->windowHandle();
    const QPoint p = w->mapTo(w->window(), pt);
    switch (eAction) {
    case KV_MOUSE_MOVE: QTest::mouseMove(pWin, p); break;
    case KV_MOUSE_PRESS: QTest::mousePress(pWin, kvQtButton(eButton), {}, p); break;
    case KV_MOUSE_RELEASE: QTest::mouseRelease(pWin, kvQtButton(eButton), {}, p); break;
    }
    return true;
}

void CKvScenario::MoveMouse(HWND hWnd, POINT ptClient)
{
    QPointer<QWidget> w;
    QPoint pt;
    kvTarget(*this, hWnd, ptClient, w, pt);
    Impl::input(*this, [w, pt] {
        if (w)
            QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), pt));
    });
}

void CKvScenario::Click(HWND hWnd, POINT ptClient, EKvMouseButton eButton, UINT nModifiers)
{
    QPointer<QWidget> w;
    QPoint pt;
    kvTarget(*this, hWnd, ptClient, w, pt);
    Qt::MouseButton b = kvQtButton(eButton);
    Qt::KeyboardModifiers m = kvQtModifiers(nModifiers);
    Impl::input(*this, [w, pt, b, m] {
        if (w)
            kvClickWidget(w, pt, b, m);
    });
}

void CKvScenario::DoubleClick(HWND hWnd, POINT ptClient, UINT nModifiers)
{
    QPointer<QWidget> w;
    QPoint pt;
    kvTarget(*this, hWnd, ptClient, w, pt);
    Qt::KeyboardModifiers m = kvQtModifiers(nModifiers);
    Impl::input(*this, [w, pt, m] {
        if (!w)
            return;
        QWindow* pWin = w->window()->windowHandle();
        QPoint p = w->mapTo(w->window(), pt);
        QTest::mouseMove(pWin, p);
        QTest::mouseDClick(pWin, Qt::LeftButton, m, p);
    });
}

void CKvScenario::DropFiles(HWND hWnd, POINT ptClient, const std::vector<std::string>& aHostPaths)
{
    QPointer<QWidget> w;
    QPoint pt;
    kvTarget(*this, hWnd, ptClient, w, pt);
    Impl::input(*this, [w, pt, aHostPaths] {
        if (!w)
            return;
        QList<QUrl> urls;
        for (const std::string& str : aHostPaths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(str)));
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        enter.ignore();
        QCoreApplication::sendEvent(w, &enter);
        if (!enter.isAccepted())
            return;
        QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &drop);
    });
}

void CKvScenario::Wheel(HWND hWnd, POINT ptClient, int nDelta, UINT nModifiers)
{
    QPointer<QWidget> w;
    QPoint pt;
    kvTarget(*this, hWnd, ptClient, w, pt);
    Qt::KeyboardModifiers m = kvQtModifiers(nModifiers);
    Impl::input(*this, [w, pt, nDelta, m] {
        if (!w)
            return;
        QWindow* pWin = w->window()->windowHandle();
        const QPoint p = w->mapTo(w->window(), pt);
        QTest::mouseMove(pWin, p);
        if (!w)
            return;
        // The top-level window finds the widget under the pointer, as it
        // does for the window system's own wheel events.
        QWheelEvent ev(QPointF(p), QPointF(pWin->mapToGlobal(p)), QPoint(), QPoint(0, nDelta), QGuiApplication::mouseButtons(),
                       m, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pWin, &ev);
    });
}

void CKvScenario::Drag(HWND hWnd, POINT ptFrom, POINT ptTo, EKvMouseButton eButton, UINT nModifiers)
{
    QPointer<QWidget> w;
    QPoint from, to;
    CString strError;
    OnUi([&] {
        strError = kvWindowPoint(hWnd, ptFrom, w, from);
        if (strError.IsEmpty())
            strError = kvWindowPoint(hWnd, ptTo, w, to);
    });
    if (!strError.IsEmpty())
        Fail(strError);
    Qt::MouseButton b = kvQtButton(eButton);
    Qt::KeyboardModifiers m = kvQtModifiers(nModifiers);
    Impl::input(*this, [w, from, b, m] {
        if (!w)
            return;
        QWindow* pWin = w->window()->windowHandle();
        QPoint p = w->mapTo(w->window(), from);
        QTest::mouseMove(pWin, p);
        QTest::mousePress(pWin, b, m, p);
    });
    const int nSteps = 8;
    for (int i = 1; i <= nSteps; ++i) {
        QPoint p = from + (to - from) * i / nSteps;
        Impl::input(*this, [w, p, m] {
            if (w)
                QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), p));
        });
    }
    Impl::input(*this, [w, to, b, m] {
        if (w)
            QTest::mouseRelease(w->window()->windowHandle(), b, m, w->mapTo(w->window(), to));
    });
}

namespace {
// The X connection of a shown top-level window of the program and its X
// window; null with the reason when it is not shown or not on X.
xcb_connection_t* kvShownOnX(HWND hWnd, xcb_window_t& window, CString& strError)
{
    QWidget* w = widgetOf(hWnd);
    if (!w || !kvShownAndExposed(w)) {
        strError = kvWindowName(hWnd) + " is not shown";
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        strError = "the program does not run on an X display";
        return nullptr;
    }
    window = xcb_window_t(w->window()->winId());
    return c;
}
} // namespace

void CKvScenario::CloseWindow(HWND hWnd)
{
    CString strError;
    OnUi([&] {
        // What a window manager sends when the close button is clicked.
        xcb_window_t window = 0;
        xcb_connection_t* c = kvShownOnX(hWnd, window, strError);
        if (!c)
            return;
        auto atom = [c](const char* psz) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(psz)), psz), nullptr);
            xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(r);
            return a;
        };
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = atom("WM_PROTOCOLS");
        ev.data.data32[0] = atom("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
    });
    if (!strError.IsEmpty())
        Fail(strError);
}

void CKvScenario::DesktopKeys(LPCTSTR lpszKeys)
{
    // The keys leave through the X server; the program, or the window
    // manager that binds them, gets them from there.
    std::string strError;
    if (!kvRunDesktopTool(std::string("xdotool key --clearmodifiers ") + lpszKeys, strError))
        Fail(strError.c_str());
    Impl::handled(*this);
}

namespace {
// The title bar the window manager draws above the window, in root
// coordinates: its left and right ends, its top and its height.
struct TitleBar
{
    int nLeft = 0, nRight = 0, nTop = 0, nHeight = 0;
};

TitleBar kvTitleBarOf(HWND hWnd, CString& strError)
{
    TitleBar bar;
    xcb_window_t client = 0;
    xcb_connection_t* c = kvShownOnX(hWnd, client, strError);
    if (!c)
        return bar;
    // The window manager's frame is the window's ancestor just below the root.
    xcb_window_t frame = client;
    for (;;) {
        xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        if (!r) {
            strError = "the window's frame is not found";
            return bar;
        }
        const bool bTop = r->parent == r->root;
        const xcb_window_t parent = r->parent;
        free(r);
        if (bTop)
            break;
        frame = parent;
    }
    if (frame == client) {
        strError = "the window manager drew no frame around " + kvWindowName(hWnd);
        return bar;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    xcb_translate_coordinates_reply_t* t = g ? xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, client, g->root, 0, 0), nullptr) : nullptr;
    if (!g || !t) {
        free(g);
        free(t);
        strError = "the window's frame has no place";
        return bar;
    }
    bar.nLeft = g->x;
    bar.nRight = g->x + g->width;
    bar.nTop = g->y;
    bar.nHeight = t->dst_y - g->y;
    free(g);
    free(t);
    return bar;
}
} // namespace

void CKvScenario::ClickTitleBarClose(HWND hWnd) { ClickTitleBar(hWnd, false); }

void CKvScenario::DoubleClickTitleBar(HWND hWnd) { ClickTitleBar(hWnd, true); }

void CKvScenario::ClickTitleBar(HWND hWnd, bool bDoubleOnTitle)
{
    if (!g_bWindowManager)
        Fail("no window manager draws a title bar (the scenario's setup starts none)");
    CString strError;
    TitleBar bar;
    OnUi([&] { bar = kvTitleBarOf(hWnd, strError); });
    if (!strError.IsEmpty())
        Fail(strError);
    // The close box is the last one at the right of the title bar; the middle
    // of the bar holds the title, away from the boxes at its ends.
    const int x = bDoubleOnTitle ? (bar.nLeft + bar.nRight) / 2 : bar.nRight - std::max(bar.nHeight / 2, 6) - 2;
    const int y = bar.nTop + std::max(bar.nHeight / 2, 2);
    std::string strToolError;
    if (!kvRunDesktopTool("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
                              (bDoubleOnTitle ? " click --repeat 2 --delay 80 1" : " click 1"),
                          strToolError))
        Fail(strToolError.c_str());
    Impl::handled(*this);
}

void CKvScenario::LogOut()
{
    if (g_nSessionIn < 0)
        Fail("no session manager runs (the scenario's setup starts none)");
    const char szCommand[] = "logout\n";
    if (write(g_nSessionIn, szCommand, sizeof(szCommand) - 1) != ssize_t(sizeof(szCommand) - 1))
        Fail("the session manager took no log-out");
}

bool CKvScenario::SessionEnds(DWORD nTimeoutMs)
{
    if (g_nSessionOut < 0)
        Fail("no session manager runs (the scenario's setup starts none)");
    std::string strVerdict;
    if (!bSessionLine(strVerdict, nTimeoutMs))
        Fail("the session manager heard no answer to the log-out from the program");
    if (strVerdict != "ended" && strVerdict != "cancelled")
        Fail(("the session manager said \"" + strVerdict + "\"").c_str());
    return strVerdict == "ended";
}

namespace {
CString kvCheckControl(HWND hDlg, int nID, HWND& hCtrl)
{
    CString str;
    if (!rec(hDlg) || !IsWindowVisible(hDlg)) {
        str.Format("the dialog of control %d is not shown", nID);
        return str;
    }
    hCtrl = kvFindControl(hDlg, nID);
    if (!hCtrl) {
        str.Format("the dialog has no control %d", nID);
        return str;
    }
    if (!IsWindowVisible(hCtrl)) {
        str.Format("control %d is hidden", nID);
        return str;
    }
    HWND hRoot = GetAncestor(hCtrl, GA_ROOT);
    if (!IsWindowEnabled(hCtrl) || !IsWindowEnabled(hRoot)) {
        str.Format("control %d takes no input (disabled)", nID);
        return str;
    }
    return CString();
}
} // namespace

void CKvScenario::ClickControl(HWND hDlg, int nID)
{
    CString strError;
    // A window manager maps a window a moment after the program showed it;
    // the click waits for it to be on the screen, as a person's would.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (bool bOffScreen = true; bOffScreen;) {
        bOffScreen = false;
        OnUi([&] {
            HWND hCtrl = nullptr;
            strError = kvCheckControl(hDlg, nID, hCtrl);
            if (!strError.IsEmpty())
                return;
            QWidget* w = widgetOf(hCtrl);
            if (!w || !kvShownAndExposed(w)) {
                strError.Format("control %d is not on the screen", nID);
                bOffScreen = true;
                return;
            }
            kvPostClick(w, kvButtonPoint(w));
        });
        if (bOffScreen && std::chrono::steady_clock::now() >= tEnd)
            break;
        if (bOffScreen)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Impl::settle(*this, strError);
}

void CKvScenario::ClickTab(HWND hWnd, LPCTSTR lpszTab, bool bCloseButton)
{
    CString strError;
    OnUi([&] {
        QWidget* pWindow = widgetOf(hWnd);
        strError.Format("no tab \"%s\" is shown", lpszTab);
        if (!pWindow)
            return;
        for (QTabBar* pBar : pWindow->findChildren<QTabBar*>()) {
            if (!kvShownAndExposed(pBar))
                continue;
            for (int i = 0; i < pBar->count(); ++i) {
                if (pBar->tabText(i) != toQt(lpszTab))
                    continue;
                strError.Empty();
                if (!bCloseButton) {
                    kvPostClick(pBar, pBar->tabRect(i).center());
                    return;
                }
                QWidget* pClose = pBar->tabButton(i, QTabBar::RightSide);
                if (!pClose || !kvShownAndExposed(pClose))
                    strError.Format("the tab \"%s\" has no close button", lpszTab);
                else
                    kvPostClick(pClose, pClose->rect().center());
                return;
            }
        }
    });
    Impl::settle(*this, strError);
}

void CKvScenario::ClickButton(HWND hWnd, LPCTSTR lpszLabel)
{
    CString strError;
    OnUi([&] {
        QWidget* pWindow = widgetOf(hWnd);
        strError.Format("no button \"%s\" is shown", lpszLabel);
        if (!pWindow)
            return;
        for (QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>()) {
            if (!kvShownAndExposed(pButton) || kvLabel(pButton->text()).trimmed() != toQt(lpszLabel))
                continue;
            strError.Empty();
            kvPostClick(pButton, pButton->rect().center());
            return;
        }
    });
    Impl::settle(*this, strError);
}

CString CKvScenario::GetControlText(HWND hDlg, int nID)
{
    CString str;
    OnUi([&] {
        if (HWND h = kvFindControl(hDlg, nID)) {
            int n = GetWindowTextLength(h);
            std::vector<char> buf(size_t(n) + 1, 0);
            GetWindowText(h, buf.data(), n + 1);
            str = buf.data();
        }
    });
    return str;
}

void CKvScenario::TypeInto(HWND hDlg, int nID, LPCTSTR lpszText)
{
    ClickControl(hDlg, nID);
    PressKey('A', KV_MOD_CTRL);
    TypeText(lpszText);
    CString strShown = GetControlText(hDlg, nID);
    if (strShown != lpszText) {
        CString str;
        str.Format("control %d took no input: typed \"%s\", it shows \"%s\"", nID, lpszText, LPCTSTR(strShown));
        Fail(str);
    }
}

void CKvScenario::SelectComboItem(HWND hDlg, int nID, LPCTSTR lpszItem)
{
    CString strError;
    QPointer<QComboBox> combo;
    OnUi([&] {
        HWND hCtrl = nullptr;
        strError = kvCheckControl(hDlg, nID, hCtrl);
        if (!strError.IsEmpty())
            return;
        QWidget* w = widgetOf(hCtrl);
        combo = qobject_cast<QComboBox*>(w);
        if (!combo && w)
            combo = w->findChild<QComboBox*>();
        if (!combo) {
            strError.Format("control %d is no combo box", nID);
            return;
        }
        // The arrow at the right end opens the list, editable or not.
        kvPostClick(combo, QPoint(combo->width() - 6, combo->height() / 2));
    });
    if (!strError.IsEmpty())
        Fail(strError);
    QString strWant = toQt(lpszItem);
    CString strWhat;
    strWhat.Format("the list of combo box %d opens", nID);
    WaitUntil([&] { return combo && combo->view() && kvShownAndExposed(combo->view()->viewport()); }, strWhat);
    OnUi([&] {
        if (!combo)
            return;
        QAbstractItemView* v = combo->view();
        int nRow = combo->findText(strWant);
        if (nRow < 0) {
            strError.Format("combo box %d has no item \"%s\"", nID, lpszItem);
            return;
        }
        QModelIndex idx = combo->model()->index(nRow, combo->modelColumn(), combo->rootModelIndex());
        v->scrollTo(idx);
        QPoint pt = v->visualRect(idx).center();
        kvPostClick(v->viewport(), pt);
    });
    Impl::settle(*this, strError);
    bool bChosen = false;
    OnUi([&] { bChosen = combo && combo->currentText() == strWant; });
    if (!bChosen) {
        CString str;
        str.Format("combo box %d did not take the item \"%s\"", nID, lpszItem);
        Fail(str);
    }
}

void CKvScenario::AnswerMessageBox(int nResult)
{
    CString strError;
    OnUi([&] {
        QMessageBox* box = kvShownMessageBox();
        if (!box) {
            strError = "no message box is shown";
            return;
        }
        // The program's boxes name each button by the answer it gives.
        QAbstractButton* pButton = nullptr;
        for (QAbstractButton* p : box->buttons())
            if (p->property("kvButtonId").toInt() == nResult)
                pButton = p;
        if (!pButton) {
            QMessageBox::StandardButton b = QMessageBox::NoButton;
            switch (nResult) {
            case IDOK: b = QMessageBox::Ok; break;
            case IDCANCEL: b = QMessageBox::Cancel; break;
            case IDYES: b = QMessageBox::Yes; break;
            case IDNO: b = QMessageBox::No; break;
            }
            pButton = b == QMessageBox::NoButton ? nullptr : box->button(b);
        }
        if (!pButton || !pButton->isVisible()) {
            strError.Format("the message box \"%s\" has no button for the answer %d", fromQt(box->text()).c_str(), nResult);
            return;
        }
        if (!pButton->isEnabled()) {
            strError.Format("the answer %d of the message box is disabled", nResult);
            return;
        }
        kvPostClick(pButton, pButton->rect().center());
    });
    Impl::settle(*this, strError);
}

int CKvScenario::Run(const Setup& setup)
{
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        fprintf(stderr, "SCENARIO FAILED: %s: no child process\n", LPCTSTR(setup.strName));
        return 1;
    }
    if (pid > 0) {
        int nStatus = 0;
        while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(nStatus)) {
            fprintf(stderr, "SCENARIO FAILED: %s: the program died of signal %d (%s)\n", LPCTSTR(setup.strName),
                    WTERMSIG(nStatus), strsignal(WTERMSIG(nStatus)));
            return 128 + WTERMSIG(nStatus);
        }
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 1;
    }

    // The child: its own folders and display, then the program.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string strError;
    if (!KvMakePrivateFolders(g_strScenarioRoot, strError)) {
        fprintf(stderr, "SCENARIO FAILED: %s: %s\n", LPCTSTR(setup.strName), strError.c_str());
        kvScenarioExit(1);
    }
    std::string strDisplay;
    if (const char* psz = getenv("KV_SCENARIO_DISPLAY"); psz && *psz)
        strDisplay = psz;
    else if (int nServer = -1; !KvStartPrivateDisplay(strDisplay, nServer, strError)) {
        fprintf(stderr, "SCENARIO FAILED: %s: %s\n", LPCTSTR(setup.strName), strError.c_str());
        kvScenarioExit(1);
    }
    setenv("DISPLAY", strDisplay.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("XAUTHORITY");
    unsetenv("WAYLAND_DISPLAY");
    // The program joins no desktop session unless the scenario makes one.
    unsetenv("SESSION_MANAGER");
    if (int nManager = -1; setup.bWindowManager && !KvStartWindowManager(strDisplay, nManager, strError)) {
        fprintf(stderr, "SCENARIO FAILED: %s: %s\n", LPCTSTR(setup.strName), strError.c_str());
        kvScenarioExit(1);
    }
    g_bWindowManager = setup.bWindowManager;
    if (setup.bSessionManager && !kvStartSessionManager(strError)) {
        fprintf(stderr, "SCENARIO FAILED: %s: %s\n", LPCTSTR(setup.strName), strError.c_str());
        kvScenarioExit(1);
    }

    // A scenario that hangs ends the run itself.
    int nLimit = getenv("KV_SCENARIO_TIMEOUT") ? atoi(getenv("KV_SCENARIO_TIMEOUT")) : 180;
    std::thread([nLimit, strName = std::string(LPCTSTR(setup.strName))] {
        std::this_thread::sleep_for(std::chrono::seconds(nLimit));
        fprintf(stderr, "SCENARIO FAILED: %s: still running after %d s\n", strName.c_str(), nLimit);
        kvScenarioExit(1);
    }).detach();

    static std::vector<std::string> aArgStore;
    static std::vector<char*> aArgv;
    static int nArgc = 0;
    aArgStore.assign(1, "KapViewer");
    for (const CString& str : setup.aArgs)
        aArgStore.push_back(LPCTSTR(str));
    for (std::string& str : aArgStore)
        aArgv.push_back(str.data());
    aArgv.push_back(nullptr);
    nArgc = int(aArgStore.size());

    ensureToolkitWithArgs(nArgc, aArgv.data());
    CWinApp* pApp = setup.fnMakeApp();

    std::atomic<bool> bStepsDone{false};
    std::thread steps([&] {
        CKvScenario s;
        s.m_strName = setup.strName;
        setup.fnSteps(s);
        if (!g_bScenarioEnded)
            s.WaitForExit();
        bStepsDone = true;
    });
    AfxWinMain(nArgc, aArgv.data());
    g_bScenarioEnded = true;
    steps.join();
    if (setup.fnDeleteApp)
        setup.fnDeleteApp(pApp);
    bool bFailed = !bStepsDone || (setup.fnHasFailure && setup.fnHasFailure());
    kvScenarioExit(bFailed ? 1 : 0);
}
