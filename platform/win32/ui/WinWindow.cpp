// Window records, window classes, creation and destruction, window
// properties and geometry over Qt widgets.
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/win32/ui/WinImage_p.h"

#include "platform/win32/WinError.h"
#include "platform/win32/ui/WinCtrl.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

namespace kvui {

namespace {

// Implements the Win32 window calls over Qt widgets. A window handle is the address of its
// WindowRec, and rec() accepts it only while that address is in the register of live records.
// Creation looks up the class, registers a record, gives it a widget, then runs the hook and the
// creation messages, any of which may destroy the window again. Destruction sends WM_DESTROY from
// the parent down, then frees records from the children up. The register, the class table and the
// list of top-level windows are shared by nearly every call, and records marked bRemote stand for
// windows of other processes.
DestroyHook g_pfnDestroyHook = nullptr;

// A stand-in for another process's window goes with what the framework
// made for its handle.
void vFreeRemoteRecord(WindowRec* p)
{
    // The hook runs first, while the record can still be read.
    if (g_pfnDestroyHook)
        g_pfnDestroyHook(p);
    delete p;
}

// The stand-ins belong to this register: the program never destroys a
// handle it only looked up, so they go with it.
struct LiveRecords : std::set<WindowRec*>
{
    ~LiveRecords()
    {
        for (WindowRec* p : *this)
            if (p->bRemote)
                vFreeRemoteRecord(p);
    }
};

// Made on first use, so no static initialisation order matters to callers. Every change must go
// through addLiveRecord or removeLiveRecord, which hold the lock.
std::set<WindowRec*>& liveRecords()
{
    static LiveRecords s;
    return s;
}

// A 3D window's render thread asks for the handles of its view (its size,
// its device context) while the user interface thread makes and destroys
// windows: the register changes only under this lock, and a lookup from
// another thread takes it too. Walks over the register stay on the user
// interface thread, the only one that changes it.
std::mutex& liveRecordsMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

void addLiveRecord(WindowRec* p)
{
    std::lock_guard<std::mutex> lock(liveRecordsMutex());
    liveRecords().insert(p);
}

// Counts the records taken out of the register: a record found before is
// still live while the count stands (an address freed may come back as
// another window's record).
std::atomic<unsigned>& liveRecordRemovals()
{
    static std::atomic<unsigned> s_nRemovals {0};
    return s_nRemovals;
}

// The count rises only if the record was really in the register, so removing it twice does not
// make other threads drop their cached lookups for nothing.
void removeLiveRecord(WindowRec* p)
{
    std::lock_guard<std::mutex> lock(liveRecordsMutex());
    if (liveRecords().erase(p) != 0)
        liveRecordRemovals().fetch_add(1, std::memory_order_acq_rel);
}

// Keyed by the lower-case class name. Map nodes do not move, so the pClass pointers held by window
// records stay valid while other classes are added or removed.
std::map<std::string, WindowClass>& classTable()
{
    static std::map<std::string, WindowClass> m;
    return m;
}

// Folds ASCII letters only, whatever the locale: "ToolBar" becomes "toolbar" and bytes from 0x80
// up stay as they are. A null name gives an empty key.
std::string lowerName(const char* psz)
{
    std::string s = psz ? psz : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

CreateHook g_pfnCreateHook = nullptr;
PainterDCMaker g_pfnMakeDC = nullptr;
PainterDCRelease g_pfnReleaseDC = nullptr;
// The default value, an empty id, means that no user interface thread has been chosen yet;
// ensureToolkit tests for it.
std::thread::id g_uiThread;
// QApplication keeps referring to the argument count and array it was given, so these need static
// storage.
int g_argc = 1;
char g_argv0[] = "KapViewer";
char* g_argv[] = {g_argv0, nullptr};
// Holds the windows created without WS_CHILD. raiseTopLevel moves an entry to the back, and
// WindowFromPoint searches from the back.
std::vector<HWND> g_topLevels; // creation order

// Windows-1252 characters 0x80 to 0x9F; the rest of the code page is Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The desktop disables a window's input, not its look: the owner of a modal
// box keeps drawing its controls as they are, and nothing in it is painted
// again for it (a control the program paints over, such as a list with
// line samples, would lose them in a repaint it did not ask for). Toolkit
// widgets grey and repaint every child of a disabled window, so a top-level
// window is kept enabled there and its input is stopped instead.
void enableWidget(QWidget* pWidget, bool bEnable)
{
    // Both callers have already put the new state in the record's dwStyle, so for a top-level
    // window nothing is passed on here.
    if (pWidget->isWindow())
        guardDisabledWindows();
    else
        pWidget->setEnabled(bEnable);
}

} // namespace

HWND toHandle(WindowRec* pRec) { return reinterpret_cast<HWND>(pRec); }

// Turns a handle into its record, or null if the handle is null or no longer live. The pointer is
// compared but not dereferenced, so a stale handle can be passed in.
WindowRec* rec(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto* p = reinterpret_cast<WindowRec*>(hWnd);
    // A drawing asks for its window's record at every primitive: the last
    // few records this thread found stay found without the lock until any
    // record leaves the register.
    struct Found
    {
        WindowRec* p;
        unsigned nRemovals;
    };
    constexpr unsigned kFoundKept = 4;
    // Starts zeroed. An empty slot cannot match, since a null handle has already returned.
    thread_local Found aFound[kFoundKept] {};
    thread_local unsigned nNextFound = 0;
    // Read before the register is searched. If a record is removed in between, say the count goes
    // from 7 to 8, the slot below is stored with 7 and simply misses next time. Reading it
    // afterwards could mark a removed record as current.
    const unsigned nRemovals = liveRecordRemovals().load(std::memory_order_acquire);
    for (const Found& f : aFound)
        if (f.p == p && f.nRemovals == nRemovals)
            return p;
    {
        std::lock_guard<std::mutex> lock(liveRecordsMutex());
        if (!liveRecords().count(p))
            return nullptr;
    }
    // The slots are reused in turn: with nNextFound at 5 the record goes to slot 1, and the next
    // one to slot 2.
    aFound[nNextFound++ % kFoundKept] = Found {p, nRemovals};
    return p;
}

QWidget* widgetOf(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p ? p->widget.data() : nullptr;
}

// Reads back the property that createWindow puts on the widget and freeRecord clears. The handle
// still goes through rec(), so a stale value gives null.
HWND handleOfWidget(const QWidget* pWidget)
{
    if (!pWidget)
        return nullptr;
    QVariant v = pWidget->property("kvHwnd");
    if (!v.isValid())
        return nullptr;
    HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
    return rec(h) ? h : nullptr;
}

// Climbs from the widget itself to the nearest ancestor with a live handle, so an inner Qt widget
// without a handle resolves to the window around it.
HWND windowOfWidget(const QWidget* pWidget)
{
    for (const QWidget* p = pWidget; p; p = p->parentWidget())
        if (HWND h = handleOfWidget(p))
            return h;
    return nullptr;
}

// False on every thread until ensureToolkit or ensureToolkitWithArgs has recorded one, because a
// running thread never has the empty id.
bool isUiThread() { return std::this_thread::get_id() == g_uiThread; }

// For a start with a real command line. It must run before anything else creates the application,
// or the arguments are ignored. Both argc and argv must outlive the application, which keeps
// referring to them.
void ensureToolkitWithArgs(int& argc, char** argv)
{
    if (!QCoreApplication::instance()) {
        g_uiThread = std::this_thread::get_id();
        new QApplication(argc, argv);
        // Closing the last Qt window would otherwise end Qt's event loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ensureToolkit();
}

// Called at the head of many entry points, so it must cope with being repeated. The thread that
// first gets here becomes the user interface thread, unless ensureToolkitWithArgs has already
// recorded one.
void ensureToolkit()
{
    if (!QCoreApplication::instance()) {
        g_uiThread = std::this_thread::get_id();
        new QApplication(g_argc, g_argv);
        QApplication::setQuitOnLastWindowClosed(false);
    } else if (g_uiThread == std::thread::id()) {
        // The application was created elsewhere: it is adopted, and the calling thread is taken as
        // its user interface thread.
        g_uiThread = std::this_thread::get_id();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Qt switches the process to the user's locale; the program formats and
    // parses numbers with a '.' whatever the desktop says.
    setlocale(LC_NUMERIC, "C");
    ensureMessageQueue();
    installSessionBridge();
}

// Decodes Windows-1252 text byte by byte: 0x80 goes through the table to U+20AC, while 0xE9
// becomes U+00E9 directly. Null gives a null string.
QString toQt(const char* psz)
{
    QString s;
    if (!psz)
        return s;
    // The bytes are read as unsigned; as signed chars, values from 0x80 up would be negative and
    // miss the range test.
    for (const unsigned char* p = (const unsigned char*)psz; *p; ++p)
        s.append(*p >= 0x80 && *p < 0xA0 ? QChar(kCp1252High[*p - 0x80]) : QChar(char16_t(*p)));
    return s;
}

// Goes through the C string, so text after an embedded zero is dropped.
QString toQt(const std::string& str) { return toQt(str.c_str()); }

// The reverse of toQt. A character outside the code page becomes '?', and one outside the basic
// plane becomes two, since it is stored as two UTF-16 units.
std::string fromQt(const QString& str)
{
    std::string s;
    s.reserve(str.size());
    for (QChar qc : str) {
        char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            s.push_back(char(c));
            continue;
        }
        char out = '?';
        // The table position gives the byte: U+20AC is entry 0 and becomes 0x80, U+0178 is entry
        // 31 and becomes 0x9F.
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == c)
                out = char(0x80 + i);
        s.push_back(out);
    }
    return s;
}

QString qtMnemonicText(const char* pszText)
{
    // Qt and Win32 share the '&' convention, so labels pass unchanged.
    return toQt(pszText);
}

namespace {
// Zero means that the DPI comes from the screen; any other value overrides it for every widget.
UINT g_nTestDpi = 0;
}

// A null widget asks for the primary screen. The test value wins over both, and without a screen
// the default DPI is returned.
UINT dpiOfWidget(const QWidget* pWidget)
{
    if (g_nTestDpi)
        return g_nTestDpi;
    QScreen* pScreen = pWidget ? pWidget->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return USER_DEFAULT_SCREEN_DPI;
    // Qt reports logical DPI apart from the pixel ratio, and the product is what a Win32 program
    // expects: 96 at a ratio of 1.5 gives 144. It is rounded to the nearest whole number.
    double d = pScreen->logicalDotsPerInch() * pScreen->devicePixelRatio();
    return d > 0 ? UINT(d + 0.5) : USER_DEFAULT_SCREEN_DPI;
}

// Multiplies in 64 bits before dividing, so large sizes do not overflow. The result is cut toward
// zero: 17 at 120 DPI is 2040 / 96 = 21.25, giving 21.
int scaleByDpi(int n, UINT nDpi) { return int((long long)n * nDpi / USER_DEFAULT_SCREEN_DPI); }

void setTestDpi(UINT nDpi) { g_nTestDpi = nDpi; }

// The pointer leads into the class table and holds until the class is unregistered. An unknown
// name gives null without setting the last error; callers do that.
const WindowClass* findClass(const char* pszName)
{
    auto& t = classTable();
    auto it = t.find(lowerName(pszName));
    return it == t.end() ? nullptr : &it->second;
}

void registerBuiltInClass(WindowClass wc)
{
    // Marks the class so that UnregisterClass refuses to remove it.
    wc.bBuiltIn = true;
    // The key is taken before the move below, which may leave strName empty. Unlike
    // RegisterClassEx, an entry of the same name is replaced.
    std::string key = lowerName(wc.strName.c_str());
    classTable()[key] = std::move(wc);
}

// There is one hook, and a later call replaces it. createWindow runs it after the widget exists
// and before WM_NCCREATE.
void setCreateHook(CreateHook pfn) { g_pfnCreateHook = pfn; }
void setDestroyHook(DestroyHook pfn) { g_pfnDestroyHook = pfn; }

// The two belong together: what pfnMake creates is handed back to pfnRelease.
void setPainterDCHooks(PainterDCMaker pfnMake, PainterDCRelease pfnRelease)
{
    g_pfnMakeDC = pfnMake;
    g_pfnReleaseDC = pfnRelease;
}

HDC makePainterDC(QPainter* pPainter) { return g_pfnMakeDC ? g_pfnMakeDC(pPainter) : nullptr; }

// A null context is ignored, so the result of makePainterDC can be passed back unchecked.
void releasePainterDC(HDC hDC)
{
    if (hDC && g_pfnReleaseDC)
        g_pfnReleaseDC(hDC);
}

// Sends WM_NOTIFY to the parent and returns its answer, or 0 if the parent is gone. A caller with
// more to say passes the header of a larger structure; its three header fields are overwritten
// here.
LRESULT notifyParent(WindowRec* pRec, UINT nCode, NMHDR* pHdr)
{
    // Used when the caller has nothing beyond the code. It can live on the stack because
    // SendMessage returns only after the parent has handled it.
    NMHDR hdr;
    if (!pHdr)
        pHdr = &hdr;
    pHdr->hwndFrom = toHandle(pRec);
    pHdr->idFrom = pRec->nId;
    pHdr->code = nCode;
    HWND hParent = pRec->hParent;
    if (!rec(hParent))
        return 0;
    return SendMessage(hParent, WM_NOTIFY, pRec->nId, (LPARAM)pHdr);
}

// Packs the control id into the low word and the code into the high word: id 5 with code 1 gives
// 0x00010005. Only the low 16 bits of the id fit.
void commandParent(WindowRec* pRec, UINT nCode)
{
    HWND hParent = pRec->hParent;
    if (!rec(hParent))
        return;
    SendMessage(hParent, WM_COMMAND, MAKEWPARAM(pRec->nId, nCode), (LPARAM)toHandle(pRec));
}

void ensureDefaultClasses();

namespace {

// Creates the record, its widget, and runs the creation messages.
HWND createWindow(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x,
                  int y, int cx, int cy, HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    ensureToolkit();
    // Must come before the lookup, so that the default class names can be found.
    ensureDefaultClasses();
    const WindowClass* pClass = findClass(lpClassName);
    if (!pClass) {
        SetLastError(1407); // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    // Only a WS_CHILD window needs a live parent. For any other window a null or dead handle just
    // means that it has no owner.
    WindowRec* pParentRec = rec(hParent);
    if ((dwStyle & WS_CHILD) && !pParentRec) {
        SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }
    auto* p = new WindowRec;
    // Registered before the hook and the messages below, since every call they make with this
    // handle depends on rec() finding it.
    addLiveRecord(p);
    HWND hWnd = toHandle(p);
    p->strClass = pClass->strName;
    // Points into the class table. UnregisterClass refuses while a live record refers to the
    // class, which keeps this pointer valid.
    p->pClass = pClass;
    p->strText = lpWindowName ? lpWindowName : "";
    p->dwStyle = dwStyle;
    p->dwExStyle = dwExStyle;
    p->pfnProc = pClass->pfnProc;
    p->hInstance = hInstance;
    // One slot for each 8 bytes and at least four: cbWndExtra of 8 gives 4 slots, 40 gives 6.
    // GetWindowLongPtr and SetWindowLongPtr divide the byte offset by 8 to find the slot.
    p->extra.assign(std::max(4, pClass->cbWndExtra / 8 + 1), 0);
    if (dwStyle & WS_CHILD) {
        p->hParent = hParent;
        // For a child window the menu argument carries its control id.
        p->nId = (UINT_PTR)hMenu;
        pParentRec->children.push_back(hWnd);
    } else {
        // A top-level window's "parent" is its owner, itself top-level.
        HWND hOwner = hParent;
        // Climbs from a child to its top-level window, so a dialog created with a button as its
        // parent is owned by the frame that holds the button.
        while (WindowRec* po = rec(hOwner)) {
            if (!(po->dwStyle & WS_CHILD))
                break;
            hOwner = po->hParent;
        }
        p->hOwner = rec(hOwner) ? hOwner : nullptr;
        p->hMenu = hMenu;
        g_topLevels.push_back(hWnd);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hParent;
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.style = LONG(dwStyle);
    cs.dwExStyle = dwExStyle;
    // A default x replaces y as well, whatever the caller gave there; the width does the same for
    // the height below.
    if (x == CW_USEDEFAULT) {
        x = 100;
        y = 100;
    }
    if (cx == CW_USEDEFAULT) {
        cx = 800;
        cy = 600;
    }
    // Filled in after the defaults are settled, so the widget factory and the creation messages
    // see real numbers and not CW_USEDEFAULT.
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;

    QWidget* pParentWidget = (dwStyle & WS_CHILD) ? pParentRec->widget.data() : nullptr;
    QWidget* pWidget = nullptr;
    // The factory may return null, and the window then gets a plain WindowWidget.
    if (pClass->makeWidget)
        pWidget = pClass->makeWidget(p, cs);
    if (!pWidget) {
        Qt::WindowFlags f = (dwStyle & WS_CHILD) ? Qt::Widget : Qt::Window;
        // WS_CAPTION is made of two bits, one of them WS_BORDER. Both must be clear for a popup to
        // lose its frame.
        if (!(dwStyle & WS_CHILD) && (dwStyle & WS_POPUP) && !(dwStyle & WS_CAPTION))
            f = Qt::Window | Qt::FramelessWindowHint;
        pWidget = new WindowWidget(p, pParentWidget, f);
    } else if (pParentWidget) {
        // A factory-made widget is put under its parent here; a WindowWidget was given the parent
        // in its constructor.
        pWidget->setParent(pParentWidget);
    }
    p->widget = pWidget;
    // The way back from widget to handle, read by handleOfWidget.
    pWidget->setProperty("kvHwnd", QVariant::fromValue<quintptr>((quintptr)hWnd));
    pWidget->setAttribute(Qt::WA_DontShowOnScreen, false);
    if (!(dwStyle & WS_CHILD)) {
        pWidget->setWindowTitle(toQt(p->strText));
        // Until the program gives it one, a window shows its class's icon.
        if (QImage* pIcon = imageOfHandle(pClass->hIcon ? (HANDLE)pClass->hIcon : (HANDLE)pClass->hIconSm))
            pWidget->setWindowIcon(QIcon(QPixmap::fromImage(*pIcon)));
        pWidget->move(x, y);
        pWidget->resize(std::max(cx, 1), std::max(cy, 1));
    } else {
        // A child may have no size at all, while a top-level window above gets at least one pixel
        // each way.
        pWidget->setGeometry(x, y, std::max(cx, 0), std::max(shownHeight(p, cy), 0));
        // A child without WS_VISIBLE stays hidden when its parent shows.
        pWidget->setVisible(false);
    }
    // Made once the widget is linked and placed, and before the first creation message can need
    // it.
    if (pClass->makeImpl)
        p->impl.reset(pClass->makeImpl(p));
    initScrollBars(p);
    if (dwStyle & WS_DISABLED)
        enableWidget(pWidget, false);
    installEventBridge(pWidget);

    if (g_pfnCreateHook)
        g_pfnCreateHook(hWnd, cs);
    // The hook, or any message handler below, may destroy the window and delete p. The handle is
    // therefore checked again after each of them, before p is used.
    if (!rec(hWnd))
        return nullptr;
    // A zero answer to WM_NCCREATE refuses the window, and it is torn down in the usual way.
    if (!SendMessage(hWnd, WM_NCCREATE, 0, (LPARAM)&cs)) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!rec(hWnd))
        return nullptr;
    // Only -1 refuses creation at this stage; any other answer goes on.
    if (SendMessage(hWnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!rec(hWnd))
        return nullptr;
    // Set once both creation messages have been accepted.
    p->bCreated = true;
    if (!(dwStyle & WS_CHILD))
        serveWindowClass(p);
    noteGeometry(hWnd);
    if (!rec(hWnd))
        return nullptr;
    // The parent hears of the child only after the child's own WM_CREATE, with the message in the
    // low word and the child's id in the high word.
    if ((dwStyle & WS_CHILD) && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && rec(hParent))
        SendMessage(hParent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, p->nId), (LPARAM)hWnd);
    if (dwStyle & WS_VISIBLE) {
        // The bit recorded from the caller's style is taken back first, so that ShowWindow starts
        // from a hidden window and carries out the change itself.
        p->dwStyle &= ~WS_VISIBLE;
        ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    return hWnd;
}

// Sends WM_DESTROY to a window and then to its children, while all their records are still live.
// The record is looked up again after the message because the handler may have freed it.
void sendDestroyMessages(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return;
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    p = rec(hWnd);
    if (!p)
        return;
    // Copied because handlers may add or remove children during the walk.
    std::vector<HWND> kids = p->children;
    for (HWND h : kids)
        sendDestroyMessages(h);
}

// Frees the children first, then sends WM_NCDESTROY, unlinks the window everywhere and deletes its
// record. The order matters: what needs the handle runs before removeLiveRecord, and the rest
// works from the pointer.
void freeRecord(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return;
    // A copy is needed: each child freed below erases itself from p->children.
    std::vector<HWND> kids = p->children;
    for (HWND h : kids)
        freeRecord(h);
    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    p = rec(hWnd);
    if (!p)
        return;
    if (WindowRec* pParent = rec(p->hParent)) {
        auto& v = pParent->children;
        v.erase(std::remove(v.begin(), v.end(), hWnd), v.end());
    }
    g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), hWnd), g_topLevels.end());
    // The address may come back as another window's handle, which must not be taken for this
    // window's popup.
    for (WindowRec* q : liveRecords())
        if (q->hLastActivePopup == hWnd)
            q->hLastActivePopup = nullptr;
    // Timers, queued messages and the capture are tied to the handle, so they are dropped before
    // its address can be reused.
    forgetWindowTimers(hWnd);
    forgetWindowMessages(hWnd);
    releaseCaptureOf(hWnd);
    if (g_pfnDestroyHook)
        g_pfnDestroyHook(p);
    // The window's back buffer goes with it.
    releaseKeptPainter(nullptr);
    // From here on rec() gives null for the handle, so code run by the teardown below cannot reach
    // the half-freed record through it.
    removeLiveRecord(p);
    p->impl.reset();
    if (p->hTemplateImage != nullptr)
        kvui::freeImageHandle(p->hTemplateImage);
    // The link to the handle is cut before the widget is hidden, so events caused by hiding find
    // no window. Deletion waits for the event loop because the widget may be in the middle of
    // handling an event. Once detached, it no longer depends on its parent widget's lifetime.
    if (QWidget* w = p->widget.data()) {
        w->setProperty("kvHwnd", QVariant());
        w->hide();
        w->deleteLater();
        w->setParent(nullptr);
    }
    // Gets the record while it still exists, so it must stay ahead of the delete.
    noteWindowGone(p);
    delete p;
}

} // namespace

// A stand-in for a window of another process: a live handle without a
// widget, whose messages go over the class's socket.
HWND newRemoteRecord(const std::string& strClass)
{
    // The socket and token are not set here, though knownRemoteRecord matches on both. The record
    // does not go into g_topLevels either.
    auto* p = new WindowRec;
    p->strClass = strClass;
    p->bRemote = true;
    p->dwStyle = WS_OVERLAPPED;
    addLiveRecord(p);
    return toHandle(p);
}

HWND knownRemoteRecord(const std::string& strSocket, uintptr_t nToken)
{
    for (WindowRec* p : liveRecords())
        if (p->bRemote && p->nRemoteToken == nToken && p->strRemoteSocket == strSocket)
            return toHandle(p);
    return nullptr;
}

void forgetRemote(WindowRec* p)
{
    if (!p || !p->bRemote || !rec(toHandle(p)))
        return;
    removeLiveRecord(p);
    vFreeRemoteRecord(p);
}

// Destroys a window with everything it owns or contains. The bDestroying flag stops a second round
// when a handler calls DestroyWindow on the same window again.
void destroyWindowTree(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p || p->bDestroying)
        return;
    p->bDestroying = true;
    // Owned top-level windows go first, as the system does.
    std::vector<HWND> owned;
    // Collected first and destroyed afterwards, since every destruction erases entries from
    // g_topLevels.
    for (HWND h : g_topLevels)
        if (WindowRec* q = rec(h); q && q->hOwner == hWnd)
            owned.push_back(h);
    for (HWND h : owned)
        DestroyWindow(h);
    // Hidden before the messages go out, so IsWindowVisible already says no inside a WM_DESTROY
    // handler.
    if (p->dwStyle & WS_VISIBLE) {
        p->dwStyle &= ~WS_VISIBLE;
        if (p->widget)
            p->widget->hide();
    }
    // The whole tree hears WM_DESTROY before the first record is freed here, so a handler can
    // still reach the child windows.
    sendDestroyMessages(hWnd);
    freeRecord(hWnd);
}

// This is the list itself, not a copy. A caller that runs handlers or callbacks while walking it
// should copy it first, as EnumWindows does.
const std::vector<HWND>& topLevelWindows() { return g_topLevels; }

// Moves the window to the back of the list, where WindowFromPoint looks first. A handle that is
// not listed is ignored.
void raiseTopLevel(HWND hWnd)
{
    const auto it = std::find(g_topLevels.begin(), g_topLevels.end(), hWnd);
    if (it == g_topLevels.end())
        return;
    g_topLevels.erase(it);
    g_topLevels.push_back(hWnd);
}

// Asks the serving process (WinRemote.cpp) about the window it serves by
// that token.
BOOL remoteIsWindow(const std::string& strSocket, uint64_t nToken);

} // namespace kvui

using namespace kvui;

// ---- rectangles --------------------------------------------------------------

BOOL SetRect(LPRECT p, int l, int t, int r, int b)
{
    if (!p)
        return FALSE;
    *p = {l, t, r, b};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT p) { return SetRect(p, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT d, const RECT* s)
{
    if (!d || !s)
        return FALSE;
    *d = *s;
    return TRUE;
}
// Null counts as empty, and so does zero or negative width or height: {5, 5, 5, 9} is empty.
BOOL IsRectEmpty(const RECT* p) { return !p || p->right <= p->left || p->bottom <= p->top; }
// Two null pointers do not count as equal.
BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
// The right and bottom edges lie outside: {0, 0, 10, 10} contains (9, 9) but not (10, 10).
BOOL PtInRect(const RECT* p, POINT pt)
{
    return p && pt.x >= p->left && pt.x < p->right && pt.y >= p->top && pt.y < p->bottom;
}
BOOL OffsetRect(LPRECT p, int dx, int dy)
{
    if (!p)
        return FALSE;
    p->left += dx;
    p->right += dx;
    p->top += dy;
    p->bottom += dy;
    return TRUE;
}
// Moves every edge, so the width changes by twice dx. Negative values shrink and may turn the
// rectangle inside out: a width of 10 with dx = -6 leaves left 6 and right 4, which IsRectEmpty
// reports as empty.
BOOL InflateRect(LPRECT p, int dx, int dy)
{
    if (!p)
        return FALSE;
    p->left -= dx;
    p->right += dx;
    p->top -= dy;
    p->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b)
        return FALSE;
    // Built in a local, so d may be the same rectangle as a or b. {0, 0, 10, 10} and {5, 5, 20,
    // 20} give {5, 5, 10, 10}; rectangles that merely touch give an empty result.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(d);
        return FALSE;
    }
    *d = r;
    return TRUE;
}
BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b)
        return FALSE;
    // An empty rectangle is left out of the union; otherwise {0, 0, 0, 0} would stretch the result
    // to the origin.
    if (IsRectEmpty(a)) {
        if (IsRectEmpty(b))
            return SetRectEmpty(d), FALSE;
        *d = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *d = *a;
        return TRUE;
    }
    *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
    return TRUE;
}
// Cuts b out of a only where a rectangle remains: {0, 0, 10, 10} less {0, 0, 10, 4} gives {0, 4,
// 10, 10}. An overlap in a corner or in the middle leaves a whole. The result says whether
// anything is left.
BOOL SubtractRect(LPRECT d, const RECT* a, const RECT* b)
{
    if (!d || !a || !b)
        return FALSE;
    *d = *a;
    RECT i;
    if (!IntersectRect(&i, a, b))
        return !IsRectEmpty(d);
    // Only a full-width or full-height overlap shrinks the rectangle.
    if (i.left == a->left && i.right == a->right) {
        // If b covers a entirely, this moves the top down to the bottom and leaves an empty
        // rectangle.
        if (i.top == a->top)
            d->top = i.bottom;
        else if (i.bottom == a->bottom)
            d->bottom = i.top;
    } else if (i.top == a->top && i.bottom == a->bottom) {
        if (i.left == a->left)
            d->left = i.right;
        else if (i.right == a->right)
            d->right = i.left;
    }
    return !IsRectEmpty(d);
}

// ---- classes -------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* p)
{
    if (!p || !p->lpszClassName)
        return 0;
    // Zeroed first, so what the older structure lacks, such as the small icon, stays null.
    WNDCLASSEX ex{};
    ex.cbSize = sizeof(ex);
    ex.style = p->style;
    ex.lpfnWndProc = p->lpfnWndProc;
    ex.cbWndExtra = p->cbWndExtra;
    ex.hInstance = p->hInstance;
    ex.hIcon = p->hIcon;
    ex.hCursor = p->hCursor;
    ex.hbrBackground = p->hbrBackground;
    ex.lpszClassName = p->lpszClassName;
    return RegisterClassEx(&ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* p)
{
    ensureDefaultClasses();
    if (!p || !p->lpszClassName || !p->lpszClassName[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& t = classTable();
    // The key is the name alone, without the instance, so a name can be registered once in the
    // process whatever its case.
    std::string key = lowerName(p->lpszClassName);
    if (t.count(key)) {
        SetLastError(1410); // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    WindowClass wc;
    wc.strName = p->lpszClassName;
    wc.style = p->style;
    // A class without a procedure gets the default one, so its windows always have one to call.
    wc.pfnProc = p->lpfnWndProc ? p->lpfnWndProc : DefWindowProc;
    wc.hInstance = p->hInstance;
    wc.hIcon = p->hIcon;
    wc.hIconSm = p->hIconSm;
    wc.hCursor = p->hCursor;
    wc.hbrBackground = p->hbrBackground;
    wc.cbWndExtra = p->cbWndExtra;
    t[key] = std::move(wc);
    // The atom tells the caller that registration worked. It is not kept with the class, and
    // lookups go by name.
    static ATOM s_nAtom = 0xC000;
    return s_nAtom++;
}

// A built-in class is reported as if it did not exist.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE)
{
    auto& t = classTable();
    auto it = t.find(lowerName(lpClassName));
    if (it == t.end() || it->second.bBuiltIn) {
        SetLastError(1411); // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    // Window records point straight at the table entry, so it must stay while any live record uses
    // it.
    for (WindowRec* p : liveRecords())
        if (p->pClass == &it->second) {
            SetLastError(1412); // ERROR_CLASS_HAS_WINDOWS
            return FALSE;
        }
    t.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR lpClassName, WNDCLASS* pwc)
{
    ensureDefaultClasses();
    const WindowClass* c = findClass(lpClassName);
    if (!c || !pwc)
        return FALSE;
    *pwc = {};
    pwc->style = c->style;
    pwc->lpfnWndProc = c->pfnProc;
    pwc->cbWndExtra = c->cbWndExtra;
    pwc->hInstance = c->hInstance;
    pwc->hIcon = c->hIcon;
    pwc->hCursor = c->hCursor;
    pwc->hbrBackground = c->hbrBackground;
    // Points at the name inside the class table, so it holds only until the class is unregistered.
    pwc->lpszClassName = c->strName.c_str();
    return TRUE;
}

// Copies at most n - 1 characters and always ends them with a zero: "Button" with n = 4 gives
// "But" and returns 3.
int GetClassName(HWND hWnd, LPSTR psz, int n)
{
    WindowRec* p = rec(hWnd);
    if (!p || !psz || n <= 0)
        return 0;
    int len = std::min<int>(int(p->strClass.size()), n - 1);
    memcpy(psz, p->strClass.data(), len);
    psz[len] = 0;
    return len;
}

// ---- windows ---------------------------------------------------------------------

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x,
                    int y, int cx, int cy, HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return createWindow(dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, cx, cy, hParent, hMenu,
                        hInstance, lpParam);
}

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int cx,
                  int cy, HWND hParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, x, y, cx, cy, hParent, hMenu,
                          hInstance, lpParam);
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p) {
        SetLastError(1400); // ERROR_INVALID_WINDOW_HANDLE
        return FALSE;
    }
    if (p->bRemote) {
        forgetRemote(p);
        return TRUE;
    }
    destroyWindowTree(hWnd);
    return TRUE;
}

// A window of another process exists while that process still serves it.
// Another thread may ask while the interface thread destroys the window:
// the record is read only while the register still holds it, and what the
// question to the serving process needs is copied out before the lock goes.
BOOL IsWindow(HWND hWnd)
{
    if (!hWnd)
        return FALSE;
    auto* p = reinterpret_cast<WindowRec*>(hWnd);
    std::string strSocket;
    uint64_t nToken = 0;
    {
        // Searches the register directly instead of through rec(), because the fields must be read
        // under the same hold of the lock that proved the record live.
        std::lock_guard<std::mutex> lock(liveRecordsMutex());
        if (!liveRecords().count(p))
            return FALSE;
        if (!p->bRemote)
            return TRUE;
        strSocket = p->strRemoteSocket;
        nToken = p->nRemoteToken;
    }
    // Asked after the lock is released, so waiting for the other process does not hold up lookups
    // here.
    return kvui::remoteIsWindow(strSocket, nToken);
}

// Follows the parent chain only through WS_CHILD windows, so an owned popup is not a child of its
// owner, and a window is not its own child.
BOOL IsChild(HWND hParent, HWND hWnd)
{
    for (WindowRec* p = rec(hWnd); p && (p->dwStyle & WS_CHILD); p = rec(p->hParent))
        if (p->hParent == hParent)
            return TRUE;
    return FALSE;
}

// Gives the parent of a child window and the owner of any other.
HWND GetParent(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return nullptr;
    return (p->dwStyle & WS_CHILD) ? p->hParent : p->hOwner;
}

HWND SetParent(HWND hChild, HWND hNewParent)
{
    WindowRec* p = rec(hChild);
    WindowRec* pNew = rec(hNewParent);
    if (!p)
        return nullptr;
    // Read before the links change, because it is the return value.
    HWND hOld = GetParent(hChild);
    if (WindowRec* pOld = rec(p->hParent)) {
        auto& v = pOld->children;
        v.erase(std::remove(v.begin(), v.end(), hChild), v.end());
    }
    if (pNew && (p->dwStyle & WS_CHILD)) {
        p->hParent = hNewParent;
        pNew->children.push_back(hChild);
        // Reparenting in Qt hides the widget, so its geometry and visibility are taken from before
        // and restored. The same coordinates now count from the new parent.
        if (p->widget) {
            bool bVisible = p->dwStyle & WS_VISIBLE;
            QRect g = p->widget->geometry();
            p->widget->setParent(pNew->widget);
            p->widget->setGeometry(g);
            p->widget->setVisible(bVisible);
        }
    } else {
        p->hOwner = pNew ? hNewParent : nullptr;
    }
    return hOld;
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return nullptr;
    switch (uCmd) {
    case GW_CHILD:
        return p->children.empty() ? nullptr : p->children.front();
    case GW_OWNER:
        return p->hOwner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        const std::vector<HWND>* pSiblings = nullptr;
        // Children are ordered by their parent's list, all other windows by g_topLevels.
        if (WindowRec* pp = rec(p->hParent); pp && (p->dwStyle & WS_CHILD))
            pSiblings = &pp->children;
        else
            pSiblings = &g_topLevels;
        const auto& v = *pSiblings;
        if (v.empty())
            return nullptr;
        if (uCmd == GW_HWNDFIRST)
            return v.front();
        if (uCmd == GW_HWNDLAST)
            return v.back();
        auto it = std::find(v.begin(), v.end(), hWnd);
        if (it == v.end())
            return nullptr;
        if (uCmd == GW_HWNDNEXT)
            return (it + 1 == v.end()) ? nullptr : *(it + 1);
        return it == v.begin() ? nullptr : *(it - 1);
    }
    case GW_ENABLEDPOPUP:
        // Takes the first owned window in list order that is both visible and enabled; null if
        // there is none.
        for (HWND h : g_topLevels)
            if (WindowRec* q = rec(h); q && q->hOwner == hWnd && (q->dwStyle & WS_VISIBLE) &&
                                         !(q->dwStyle & WS_DISABLED))
                return h;
        return nullptr;
    }
    return nullptr;
}

// A null handle stands for the desktop, whose children are the top-level windows.
HWND GetTopWindow(HWND hWnd)
{
    if (!hWnd)
        return g_topLevels.empty() ? nullptr : g_topLevels.front();
    return GetWindow(hWnd, GW_CHILD);
}

// Null plays the desktop throughout: GetTopWindow, EnumChildWindows and FindWindowEx take it to
// mean the top-level windows.
HWND GetDesktopWindow() { return nullptr; }

HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return nullptr;
    if (gaFlags == GA_PARENT)
        return (p->dwStyle & WS_CHILD) ? p->hParent : nullptr;
    HWND h = hWnd;
    // Climbs to the first window without WS_CHILD, which is the answer for every flag but
    // GA_PARENT and GA_ROOTOWNER.
    while (WindowRec* q = rec(h)) {
        if (!(q->dwStyle & WS_CHILD))
            break;
        h = q->hParent;
    }
    // Goes on through the owners: for a button in a dialog owned by a frame, the root is the
    // dialog and the root owner is the frame.
    if (gaFlags == GA_ROOTOWNER)
        for (WindowRec* q = rec(h); q && q->hOwner; q = rec(h))
            h = q->hOwner;
    return h;
}

HWND GetLastActivePopup(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return nullptr;
    if (p->bRemote)
        return remoteLastActivePopup(p);
    // The remembered popup counts only while it is live, still owned by this window, visible and
    // enabled. Otherwise the window itself is the answer.
    if (WindowRec* q = rec(p->hLastActivePopup);
        q && q->hOwner == hWnd && (q->dwStyle & WS_VISIBLE) && !(q->dwStyle & WS_DISABLED))
        return p->hLastActivePopup;
    return hWnd;
}

// Visits each child before that child's own children. A FALSE from the callback at any depth ends
// the whole walk, and a null or dead parent means the top-level windows.
BOOL EnumChildWindows(HWND hParent, WNDENUMPROC pfn, LPARAM lParam)
{
    WindowRec* p = rec(hParent);
    if (!pfn)
        return FALSE;
    if (!p)
        return EnumWindows(pfn, lParam);
    // Copied because the callback may create or destroy windows; a handle that has died by its
    // turn is skipped.
    std::vector<HWND> kids = p->children;
    for (HWND h : kids) {
        if (!rec(h))
            continue;
        if (!pfn(h, lParam))
            return FALSE;
        if (!EnumChildWindows(h, pfn, lParam))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC pfn, LPARAM lParam)
{
    // Walks a copy, since the callback may change the list of top-level windows.
    std::vector<HWND> v = g_topLevels;
    for (HWND h : v)
        if (rec(h) && !rec(h)->bRemote && !pfn(h, lParam))
            return FALSE;
    return TRUE;
}

// Returns the first match after hAfter in list order, or from the start if hAfter is null; if
// hAfter is not in the list, nothing is found. The class is compared without case, the title
// exactly, and a null for either matches anything.
HWND FindWindowEx(HWND hParent, HWND hAfter, LPCSTR lpszClass, LPCSTR lpszWindow)
{
    const std::vector<HWND>* pList = &g_topLevels;
    if (WindowRec* p = rec(hParent))
        pList = &p->children;
    std::vector<HWND> v = *pList;
    bool bStarted = hAfter == nullptr;
    for (HWND h : v) {
        WindowRec* q = rec(h);
        if (!q || q->bRemote)
            continue;
        if (!bStarted) {
            bStarted = h == hAfter;
            continue;
        }
        if (lpszClass && lowerName(lpszClass) != lowerName(q->strClass.c_str()))
            continue;
        if (lpszWindow && q->strText != lpszWindow)
            continue;
        return h;
    }
    return nullptr;
}

// A window of this process is preferred; others are asked only if it has none.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    if (HWND h = FindWindowEx(nullptr, nullptr, lpClassName, lpWindowName))
        return h;
    // Another process of this user may show a window of that class.
    if (lpClassName && !IS_INTRESOURCE(lpClassName))
        return findRemoteWindow(lpClassName, lpWindowName);
    return nullptr;
}

ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex)
{
    WindowRec* p = rec(hWnd);
    if (!p || !p->pClass || nIndex != GCLP_HCURSOR) {
        SetLastError(p ? 87 : 1400); // ERROR_INVALID_PARAMETER, ERROR_INVALID_WINDOW_HANDLE
        return 0;
    }
    return (ULONG_PTR)p->pClass->hCursor;
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowRec* p = rec(hWnd);
    if (!p || !p->pClass || nIndex != GCLP_HCURSOR) {
        SetLastError(p ? 87 : 1400);
        return 0;
    }
    // The class is shared: every window of it takes the new cursor.
    auto* pClass = const_cast<WindowClass*>(p->pClass);
    // Kept for the return value; callers use it to put the old cursor back.
    const ULONG_PTR nOld = (ULONG_PTR)pClass->hCursor;
    pClass->hCursor = (HCURSOR)dwNewLong;
    return nOld;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    WindowRec* p = rec(hWnd);
    if (!p) {
        SetLastError(1400);
        return 0;
    }
    switch (nIndex) {
    case GWLP_WNDPROC:
        return (LONG_PTR)p->pfnProc;
    case GWLP_HINSTANCE:
        return (LONG_PTR)p->hInstance;
    case GWLP_HWNDPARENT:
        return (LONG_PTR)GetParent(hWnd);
    case GWLP_USERDATA:
        return p->lUserData;
    case GWLP_ID:
        return (LONG_PTR)p->nId;
    case GWL_STYLE:
        return (LONG_PTR)(LONG)p->dwStyle;
    case GWL_EXSTYLE:
        return (LONG_PTR)(LONG)p->dwExStyle;
    default:
        // Other indexes are byte offsets into the extra data: 8 is slot 1, and 0 to 7 all mean
        // slot 0.
        if (nIndex >= 0 && size_t(nIndex / 8) < p->extra.size())
            return p->extra[nIndex / 8];
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR v)
{
    WindowRec* p = rec(hWnd);
    if (!p) {
        SetLastError(1400);
        return 0;
    }
    // The old value is read before the switch overwrites it. For an index that is not supported
    // this is 0, and the default branch reports the error.
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    case GWLP_WNDPROC:
        p->pfnProc = (WNDPROC)v;
        break;
    case GWLP_HINSTANCE:
        p->hInstance = (HINSTANCE)v;
        break;
    // Changes the owner of a top-level window. For a child it does nothing; SetParent moves those.
    case GWLP_HWNDPARENT:
        if (!(p->dwStyle & WS_CHILD))
            p->hOwner = (HWND)v;
        break;
    case GWLP_USERDATA:
        p->lUserData = v;
        break;
    case GWLP_ID:
        p->nId = (UINT_PTR)v;
        break;
    case GWL_STYLE: {
        DWORD dwOld = p->dwStyle;
        // Visibility and the enabled state go through ShowWindow and
        // EnableWindow so the widget follows.
        p->dwStyle = (DWORD(v) & ~(WS_VISIBLE | WS_DISABLED)) | (dwOld & (WS_VISIBLE | WS_DISABLED));
        // EnableWindow compares with the bit in dwStyle and returns early if nothing changes. That
        // is why the old WS_DISABLED bit was kept above: with the new one already stored, the
        // widget would not follow and WM_ENABLE would not be sent.
        if ((DWORD(v) & WS_DISABLED) != (dwOld & WS_DISABLED))
            EnableWindow(hWnd, !(DWORD(v) & WS_DISABLED));
        if ((DWORD(v) & WS_VISIBLE) != (dwOld & WS_VISIBLE))
            ShowWindow(hWnd, (DWORD(v) & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        // Told after the record has the new style, and given the old one to compare with.
        if (p->impl)
            p->impl->styleChanged(p, dwOld);
        applyFrameStyle(p);
        // The exclusive or leaves the bits that changed. Only a scroll bar coming or going needs a
        // new layout and a fresh look at the geometry.
        if ((dwOld ^ p->dwStyle) & (WS_HSCROLL | WS_VSCROLL)) {
            layoutScrollBars(p);
            noteGeometry(hWnd);
        }
        break;
    }
    case GWL_EXSTYLE:
        // Only recorded; nothing is applied to the widget here.
        p->dwExStyle = DWORD(v);
        break;
    default:
        if (nIndex >= 0 && size_t(nIndex / 8) < p->extra.size())
            p->extra[nIndex / 8] = v;
        else {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    return old;
}

LONG GetWindowLong(HWND hWnd, int nIndex) { return LONG(GetWindowLongPtr(hWnd, nIndex)); }
LONG SetWindowLong(HWND hWnd, int nIndex, LONG v) { return LONG(SetWindowLongPtr(hWnd, nIndex, v)); }

// Goes through WM_SETTEXT and not straight to the record, so the window's own procedure can act on
// the text. Null is sent as an empty string.
BOOL SetWindowText(HWND hWnd, LPCSTR psz)
{
    if (!rec(hWnd))
        return FALSE;
    return (BOOL)SendMessage(hWnd, WM_SETTEXT, 0, (LPARAM)(psz ? psz : ""));
}

int GetWindowText(HWND hWnd, LPSTR psz, int n)
{
    if (!rec(hWnd) || !psz || n <= 0)
        return 0;
    return (int)SendMessage(hWnd, WM_GETTEXT, (WPARAM)n, (LPARAM)psz);
}

int GetWindowTextLength(HWND hWnd)
{
    if (!rec(hWnd))
        return 0;
    return (int)SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0);
}

// True only if the window and every parent up to its top-level window carry WS_VISIBLE. A child
// whose chain breaks off before a top-level window is not visible.
BOOL IsWindowVisible(HWND hWnd)
{
    for (WindowRec* p = rec(hWnd); p; p = rec(p->hParent)) {
        if (!(p->dwStyle & WS_VISIBLE))
            return FALSE;
        if (!(p->dwStyle & WS_CHILD))
            return TRUE;
    }
    return FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    if (p->bRemote)
        return remoteIsIconic(p);
    return (p->dwStyle & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p && (p->dwStyle & WS_MAXIMIZE);
}

// Returns whether the window was disabled before the call, not whether the call worked. Nothing is
// sent if the state stays the same.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return FALSE;
    BOOL bWasDisabled = (p->dwStyle & WS_DISABLED) != 0;
    if (bool(bEnable) == !bWasDisabled)
        return bWasDisabled;
    if (bEnable)
        p->dwStyle &= ~WS_DISABLED;
    else
        p->dwStyle |= WS_DISABLED;
    if (p->widget)
        enableWidget(p->widget, bEnable);
    // Keyboard focus must not stay in a disabled window, nor in a child of one.
    if (!bEnable && (GetFocus() == hWnd || IsChild(hWnd, GetFocus())))
        SetFocus(nullptr);
    SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WindowRec* p = rec(hWnd);
    return p && !(p->dwStyle & WS_DISABLED);
}

// Gives screen coordinates, with the window manager's frame included for a top-level window.
// Without a widget it fails and leaves the rectangle as it was.
BOOL GetWindowRect(HWND hWnd, LPRECT pRect)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pRect || !p->widget)
        return FALSE;
    QWidget* w = p->widget;
    if (w->isWindow()) {
        // The far edges are computed from the size because QRect::right() is the last pixel
        // inside: left 100 and width 50 give 149 there, while a RECT needs 150.
        QRect g = w->frameGeometry();
        *pRect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    } else {
        QPoint tl = w->mapToGlobal(QPoint(0, 0));
        *pRect = {tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
    }
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT pRect)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pRect || !p->widget)
        return FALSE;
    // Only the size is taken, since client coordinates start at (0, 0) wherever the area lies in
    // the widget.
    QRect c = clientArea(p);
    *pRect = {0, 0, c.width(), c.height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT pt)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pt || !p->widget)
        return FALSE;
    // The client area need not start at the widget's corner, so its offset is added here and taken
    // off again in ScreenToClient.
    QPoint g = p->widget->mapToGlobal(clientArea(p).topLeft() + QPoint(pt->x, pt->y));
    pt->x = g.x();
    pt->y = g.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pt)
{
    WindowRec* p = rec(hWnd);
    if (!p || !pt || !p->widget)
        return FALSE;
    QPoint l = p->widget->mapFromGlobal(QPoint(pt->x, pt->y)) - clientArea(p).topLeft();
    pt->x = l.x();
    pt->y = l.y();
    return TRUE;
}

// Shifts the points by the distance between the two client origins; a null window stands for the
// screen. From (100, 50) to (30, 20) the shift is (70, 30), so (5, 5) becomes (75, 35). The shift
// is returned with x in the low word and y in the high word.
int MapWindowPoints(HWND hFrom, HWND hTo, LPPOINT pts, UINT n)
{
    POINT o{0, 0};
    if (hFrom)
        ClientToScreen(hFrom, &o);
    POINT t{0, 0};
    if (hTo)
        ClientToScreen(hTo, &t);
    int dx = o.x - t.x, dy = o.y - t.y;
    for (UINT i = 0; i < n; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return MAKELONG(WORD(dx), WORD(dy));
}

namespace {
// Finds the visible child under a screen point, searching from the back so that the child added
// last wins an overlap. With bDeep it goes on to the innermost one. Disabled children are found
// too.
HWND childAt(HWND hParent, POINT ptScreen, bool bDeep)
{
    WindowRec* p = rec(hParent);
    if (!p)
        return nullptr;
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        WindowRec* q = rec(*it);
        if (!q || !(q->dwStyle & WS_VISIBLE))
            continue;
        RECT r;
        GetWindowRect(*it, &r);
        if (PtInRect(&r, ptScreen)) {
            if (!bDeep)
                return *it;
            HWND h = childAt(*it, ptScreen, true);
            return h ? h : *it;
        }
    }
    return nullptr;
}
} // namespace

HWND WindowFromPoint(POINT pt)
{
    // Searched from the back, where raiseTopLevel puts the window raised last.
    for (auto it = g_topLevels.rbegin(); it != g_topLevels.rend(); ++it) {
        WindowRec* q = rec(*it);
        if (!q || q->bRemote || !(q->dwStyle & WS_VISIBLE))
            continue;
        RECT r;
        GetWindowRect(*it, &r);
        if (PtInRect(&r, pt)) {
            HWND h = childAt(*it, pt, true);
            return h ? h : *it;
        }
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND hParent, POINT pt)
{
    // The point comes in client coordinates, but childAt compares screen rectangles. The original
    // is kept for the test against the client area.
    POINT s = pt;
    ClientToScreen(hParent, &s);
    RECT rc;
    GetClientRect(hParent, &rc);
    if (!PtInRect(&rc, pt))
        return nullptr;
    HWND h = childAt(hParent, s, false);
    // Inside the client area but over no child, the parent itself is the answer; outside the area
    // it is null.
    return h ? h : hParent;
}

BOOL AdjustWindowRectExForDpi(LPRECT p, DWORD dwStyle, BOOL bMenu, DWORD, UINT dpi)
{
    if (!p)
        return FALSE;
    // Toolkit windows get their frame from the window manager; the program
    // only needs a consistent outer size, so a frame the size of the
    // system's border metrics is added.
    if (!(dwStyle & WS_CHILD) && (dwStyle & (WS_CAPTION | WS_THICKFRAME))) {
        // At 96 DPI a sizable window with a caption gets 8 on each side and 8 + 23 = 31 on top, so
        // {0, 0, 200, 100} becomes {-8, -31, 208, 108}.
        int b = GetSystemMetricsForDpi((dwStyle & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME, dpi);
        p->left -= b;
        p->right += b;
        p->bottom += b;
        // The full mask is compared because WS_CAPTION includes the WS_BORDER bit; a border alone
        // must not add the caption's height.
        p->top -= b + ((dwStyle & WS_CAPTION) == WS_CAPTION ? GetSystemMetricsForDpi(SM_CYCAPTION, dpi) : 0);
    }
    if (bMenu)
        p->top -= GetSystemMetricsForDpi(SM_CYMENU, dpi);
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT p, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    return AdjustWindowRectExForDpi(p, dwStyle, bMenu, dwExStyle, GetDpiForSystem());
}

UINT GetDpiForWindow(HWND hWnd) { return dpiOfWidget(widgetOf(hWnd)); }

UINT GetDpiForSystem()
{
    ensureToolkit();
    return dpiOfWidget(nullptr);
}

// Sizes of window parts are written for 96 DPI and scaled to the DPI asked for: 17 at 144 gives
// 25. Screen sizes come from Qt as they are and ignore dpi. An unknown index gives 0.
int GetSystemMetricsForDpi(int nIndex, UINT dpi)
{
    ensureToolkit();
    QScreen* pScreen = QGuiApplication::primaryScreen();
    // Without a screen, a size of 800 by 600 is assumed.
    QRect g = pScreen ? pScreen->geometry() : QRect(0, 0, 800, 600);
    QRect v = pScreen ? pScreen->virtualGeometry() : g;
    QRect a = pScreen ? pScreen->availableGeometry() : g;
    auto s = [dpi](int n) { return scaleByDpi(n, dpi); };
    switch (nIndex) {
    case SM_CXSCREEN:
        return g.width();
    case SM_CYSCREEN:
        return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return s(17);
    case SM_CYCAPTION:
        return s(23);
    case SM_CXBORDER:
    case SM_CYBORDER:
        // Stays one pixel at every DPI.
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return s(3);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return s(8);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return s(32);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return s(16);
    case SM_CYMENU:
        return s(20);
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        // The available area leaves out what the desktop keeps for itself, such as panels.
        return a.width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return a.height();
    case SM_CXMIN:
        return s(112);
    case SM_CYMIN:
        return s(27);
    case SM_CXSIZE:
    case SM_CYSIZE:
        return s(18);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return s(4);
    case SM_CMONITORS:
        return int(QGuiApplication::screens().size());
    case SM_XVIRTUALSCREEN:
        return v.left();
    case SM_YVIRTUALSCREEN:
        return v.top();
    case SM_CXVIRTUALSCREEN:
        return v.width();
    case SM_CYVIRTUALSCREEN:
        return v.height();
    }
    return 0;
}

int GetSystemMetrics(int nIndex) { return GetSystemMetricsForDpi(nIndex, GetDpiForSystem()); }

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId)
{
    WindowRec* p = rec(hWnd);
    if (!p)
        return 0;
    if (lpdwProcessId)
        *lpdwProcessId = p->bRemote ? 0 : (DWORD)getpid();
    return uiThreadId();
}
