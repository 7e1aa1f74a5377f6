// Private to the platform: what an HWND is. Every window is a WindowRec that
// owns one Qt widget; messages reach the record's window procedure, and the
// widget's events are turned into those messages in one place (WinEvents.cpp).
//
// For the drawing layer: a window of a registered class (views, frames,
// dialogs) is a WindowWidget with an image back buffer. InvalidateRect adds
// to the record's invalid region; the next paint sends WM_ERASEBKGND and
// WM_PAINT for that region and then shows the back buffer. BeginPaint and
// GetDC draw into backBuffer (see WindowWidget::backBuffer); after drawing
// outside WM_PAINT call KvFlushBackBuffer so the screen shows it.
#pragma once

#include "platform/win32/ui/WinUser.h"

#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMouseEvent;
class QPainter;

namespace kvui {

struct WindowRec;

// Behaviour of a window kind beyond the generic window: the standard
// controls and the dialog window keep their state here.
class ControlImpl
{
public:
    virtual ~ControlImpl() = default;
    // Handles a message of the control's own vocabulary; bHandled false lets
    // the generic window handling run.
    virtual LRESULT proc(WindowRec* pRec, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
    // The text changed through WM_SETTEXT: show it.
    virtual void textChanged(WindowRec*) {}
    virtual void styleChanged(WindowRec*, DWORD /*dwOld*/) {}
};

struct WindowClass
{
    std::string strName;
    UINT style = 0;
    WNDPROC pfnProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    int cbWndExtra = 0;
    bool bBuiltIn = false;
    // Built-in kinds make their own widget and behaviour.
    std::function<QWidget*(WindowRec*, const CREATESTRUCT&)> makeWidget;
    std::function<ControlImpl*(WindowRec*)> makeImpl;
};

// One scroll bar: a window's own (SB_HORZ, SB_VERT) or a scroll-bar
// control's. The range and position are the program's; the toolkit bar
// only shows them and reports what the user does with it.
struct ScrollBarState
{
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    bool bTracking = false;   // the thumb is being dragged
    bool bStepped = false;    // a line or page step waits for SB_ENDSCROLL
    UINT nDisabledArrows = 0; // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN
    bool bDisableNoScroll = false;
    QPointer<QWidget> bar;    // the window's own bar widget, made when first shown
};

struct WindowRec
{
    uint32_t nMagic = 0x4B56574E;
    std::string strClass;
    const WindowClass* pClass = nullptr;
    std::string strText;              // the program's code page
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    UINT_PTR nId = 0;
    HWND hParent = nullptr;           // child windows
    HWND hOwner = nullptr;            // top-level windows
    std::vector<HWND> children;       // in Z order, top first (creation order)
    WNDPROC pfnProc = nullptr;
    HINSTANCE hInstance = nullptr;
    LONG_PTR lUserData = 0;
    std::vector<LONG_PTR> extra;      // dialog and class extra bytes by 8-byte slot
    HMENU hMenu = nullptr;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
    HWND hLastActivePopup = nullptr;
    QPointer<QWidget> widget;
    std::unique_ptr<ControlImpl> impl;
    // The picture the dialog template gave the control: the control's own, freed
    // with it, until the program puts another in its place and takes it back.
    HANDLE hTemplateImage = nullptr;
    QRegion rgnInvalid;               // waiting for WM_PAINT
    bool bErasePending = false;
    bool bDestroying = false;
    bool bCreated = false;
    bool bPaintPending = false;
    int nMinimized = 0;               // 1 while iconic
    int nMaximized = 0;
    void* pFrameworkObject = nullptr; // the CWnd attached, kept by the framework layer
    void* pTemporaryObject = nullptr; // a wrapper CWnd made for a bare handle
    // Windows of another process, found by class name.
    bool bRemote = false;
    std::string strRemoteSocket;
    uint64_t nRemoteToken = 0;
    ScrollBarState scroll[2];         // SB_HORZ, SB_VERT (a scroll-bar control uses SB_HORZ)
    // A layered window: pixels of the key colour are see-through (LWA_COLORKEY),
    // the whole window has the constant opacity (LWA_ALPHA).
    COLORREF crLayerKey = 0;
    BYTE nLayerAlpha = 255;
    DWORD dwLayerFlags = 0;
};

// The low 16 bits of a signed coordinate, for packing into a message.
inline WORD wordOf(int n) { return static_cast<WORD>(static_cast<SHORT>(n)); }

HWND toHandle(WindowRec* pRec);
// The live record behind a handle, or null.
WindowRec* rec(HWND hWnd);
QWidget* widgetOf(HWND hWnd);
HWND handleOfWidget(const QWidget* pWidget);
// The nearest window that a widget belongs to (the widget or an ancestor).
HWND windowOfWidget(const QWidget* pWidget);

// Makes sure a QApplication exists (tests and tools create windows without
// the application object) and that numbers stay in the C locale.
void ensureToolkit();
void ensureToolkitWithArgs(int& argc, char** argv);
bool isUiThread();

// The class table; built-in classes are registered on first use.
const WindowClass* findClass(const char* pszName);
void registerBuiltInClass(WindowClass wc);

// Called while CreateWindowEx makes a window, before WM_NCCREATE, so the
// framework can attach its object and its window procedure.
using CreateHook = void (*)(HWND hWnd, const CREATESTRUCT& cs);
void setCreateHook(CreateHook pfn);
// The framework's hooks for the objects attached to a record: called when
// the window's record goes (after WM_NCDESTROY).
using DestroyHook = void (*)(WindowRec* pRec);
void setDestroyHook(DestroyHook pfn);

// Sends WM_NOTIFY / WM_COMMAND notifications to a control's parent.
LRESULT notifyParent(WindowRec* pRec, UINT nCode, NMHDR* pHdr = nullptr);
void commandParent(WindowRec* pRec, UINT nCode);
// The dialog code and the focus notifications that every kind of edit
// control answers alike (WM_GETDLGCODE, WM_SETFOCUS, WM_KILLFOCUS).
LRESULT editCommonMessage(WindowRec* pRec, UINT msg, bool& bHandled);

// Input handling: the procedures of controls mark messages that the toolkit
// widget should process natively; see WinEvents.cpp.
void passToToolkit();
// A disabled top-level window takes no mouse or key input from the toolkit,
// while it and its controls keep their look (see WinEvents.cpp).
void guardDisabledWindows();
// True while the program's own GetMessage loop waits and the window that
// held the mouse when it began still holds it (a bar or frame being
// dragged): mouse and key input then goes into the queue for that loop.
bool dragLoopTakesInput();
// The default handling of a right button release, which asks for the
// context menu as the system does.
void noteRightButtonUpDefault();

// The framework's message pre-translation: the application and the window
// chain see each input message first (accelerators, dialog keys).
using PreTranslateHook = bool (*)(MSG* pMsg);
void setPreTranslateHook(PreTranslateHook pfn);
bool preTranslate(MSG* pMsg);
// The get-message hooks see a message the thread takes: posted ones when
// they leave the queue, input when it enters.
void callGetMessageHooks(MSG* pMsg, UINT wRemove);
// An input message as it enters: hooks, pre-translation, then its window
// procedure; true when the program took it.
bool runInput(MSG& msg);
// Counts a message that ends idle time (input, posted messages).
void noteNonIdleMessage();

// The virtual-key code of a toolkit key; 0 for keys without one.
UINT vkOfQtKey(int key);

// Converts the text of the program's code page to the toolkit's text and back.
QString toQt(const std::string& str);
QString toQt(const char* psz);
std::string fromQt(const QString& str);

// Strips the '&' mnemonic markers of a label ("&&" stays one '&').
QString qtMnemonicText(const char* pszText);

// The DPI of the screen showing a widget, honouring the test override.
UINT dpiOfWidget(const QWidget* pWidget);
int scaleByDpi(int n, UINT nDpi);

// The generic widget of registered classes: translates its events and owns
// the image back buffer the drawing layer paints into.
class WindowWidget : public QWidget
{
public:
    explicit WindowWidget(WindowRec* pRec, QWidget* pParent, Qt::WindowFlags f);
    ~WindowWidget() override;
    // Counts the widgets of this kind destroyed so far.
    static unsigned nDestroyed();
    QImage& backBuffer();
    // Erases and paints the invalid region now (UpdateWindow).
    void paintNow();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void runPaintMessages();
    HWND m_hWnd;
    QImage m_image;
};

// Drawing layer access: the back buffer of a window of a registered class
// (null for controls) and the region the current WM_PAINT covers.
QImage* backBuffer(HWND hWnd);
// A control the program paints: its buffer while its WM_PAINT runs.
QImage* controlPaintBuffer(HWND hWnd);
QRegion paintRegion(HWND hWnd);
void flushBackBuffer(HWND hWnd, const QRect& rc);

// The HDC of an owner-drawn item: the drawing layer installs a maker that
// wraps a painter; without one, owner-drawn controls draw their default look.
using PainterDCMaker = HDC (*)(QPainter* pPainter);
using PainterDCRelease = void (*)(HDC hDC);
void setPainterDCHooks(PainterDCMaker pfnMake, PainterDCRelease pfnRelease);
HDC makePainterDC(QPainter* pPainter);
void releasePainterDC(HDC hDC);

// Document windows inside an MDI client (a window of class "MDICLIENT")
// draw their own frame around the client area: caption, buttons and sizing
// border (WinWindowFrame.cpp). Other windows have none.
bool isMdiChild(WindowRec* pRec);
QMargins nonClientMargins(WindowRec* pRec);
void paintNonClient(QPainter& painter, WindowRec* pRec, bool bActive);
// The icon a document window's caption shows.
HICON captionIcon(WindowRec* pRec);
// A mouse event on that frame: moving, sizing, the buttons; true when the
// frame took the event.
bool nonClientMouse(HWND hWnd, QMouseEvent* e);
// The system commands of such a window: minimised it is an icon-sized
// caption at the bottom of its parent; maximising and restoring are the
// MDI client's (WM_MDIMAXIMIZE, WM_MDIRESTORE). False for other windows.
bool mdiChildSysCommand(HWND hWnd, UINT nCommand);

// The window's own scroll bars (WinScroll.cpp): only windows of registered
// classes draw them; controls with WS_VSCROLL scroll natively. The client
// area is the widget less the visible bars.
bool hasOwnScrollBars(WindowRec* pRec);
QRect clientAreaWithoutBars(WindowRec* pRec);
// Places, shows and hides the bar widgets after a size or style change.
void layoutScrollBars(WindowRec* pRec);
// The standard bars a window is created with start with a range of 0 to 100.
void initScrollBars(WindowRec* pRec);
// The toolkit bar of SB_HORZ, SB_VERT or a scroll-bar control (SB_CTL), for
// tests that drive it as a user would; null when not shown.
QWidget* scrollBarWidget(HWND hWnd, int nBar);
void registerScrollBarControl();
// A mouse press in a window: WM_MOUSEACTIVATE first, activation by the
// answer; true when the press is to be swallowed.
bool mouseActivate(HWND hWnd, UINT nHitTest, UINT nMsg);

// Internal links between the window, event, message and remote parts.
void ensureDefaultClasses();
void installEventBridge(QWidget* pWidget);
void forgetWindowTimers(HWND hWnd);
void forgetWindowMessages(HWND hWnd);
void releaseCaptureOf(HWND hWnd);
void noteWindowGone(WindowRec* pRec);
void destroyWindowTree(HWND hWnd);
const std::vector<HWND>& topLevelWindows();
// Puts a top-level window above the others for the pointer's hit test
// (WindowFromPoint reads the list from its end).
void raiseTopLevel(HWND hWnd);
void applyFrameStyle(WindowRec* pRec);
QRect clientArea(WindowRec* pRec);
// The height a child shows for a requested height: a drop-down combo box's
// request counts its dropped list, closed it keeps its own field's height.
int shownHeight(const WindowRec* pRec, int cy);
DWORD uiThreadId();
void setTestDpi(UINT nDpi);
void eraseBackground(HWND hWnd);
bool classBackground(WindowRec* pRec, QColor& c);
// The colour of a solid brush or of a system colour given as COLOR_xxx + 1;
// false for hollow, hatched and pattern brushes.
bool brushColour(HBRUSH hbr, COLORREF& cr);
// Sends WM_SIZE / WM_MOVE when the client size or position changed.
void noteGeometry(HWND hWnd);
// Key states that tests set (-1 clears): GetKeyState reports them.
int keyOverride(int vk);
void setKeyOverride(int vk, int nState);
// The message queue and loops (WinMessage.cpp).
void ensureMessageQueue();
// The session manager's log-out as WM_QUERYENDSESSION and WM_ENDSESSION (WinSession.cpp).
void installSessionBridge();
void setIdleHook(bool (*pfnIdle)(LONG nCount));
int runMainLoop();
// Runs fn on the user-interface thread and waits for it; on that thread it
// runs at once.
void runOnUiThread(const std::function<void()>& fn);
bool quitRequested();
void resetQuit();
void enterModal();
void leaveModal();
int modalDepth();
// Delivers every posted message and toolkit event now (tests, modal scripts).
void processPendingMessages();
const MSG& currentMessage();
// Windows of other processes (WinRemote.cpp).
HWND findRemoteWindow(const char* pszClass, const char* pszTitle);
void forgetRemote(WindowRec* pRec);
HWND remoteLastActivePopup(WindowRec* pRec);
BOOL remoteIsIconic(WindowRec* pRec);
BOOL remotePost(WindowRec* pRec, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT remoteSend(WindowRec* pRec, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL remoteShow(WindowRec* pRec, int nCmdShow);
BOOL remoteForeground(WindowRec* pRec);
// A top-level window of a registered class was made or destroyed: the
// process serves its class to other processes while such a window lives.
void serveWindowClass(WindowRec* pRec);
// The name of a registered message id, empty for other ids.
std::string registeredMessageName(UINT nMsg);

} // namespace kvui
