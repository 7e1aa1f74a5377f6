// Message boxes and modal dialogs answered the way a user answers them:
// clicks and keys delivered to the real windows by the toolkit, with the
// owners disabled underneath, at every depth, during a drag or a menu; and
// the order in which a burst of input reaches the window procedures.
#include "RealDisplay.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Input that the toolkit hands over in a burst, as a quick click or key
// press does when the program was busy: what a window procedure posted while
// handling the press still runs before the release reaches it, as the
// system's queue hands out posted messages ahead of input. It runs first on
// purpose: the dialogs after it must take their keys as their templates say
// whatever windows came and went before them.
namespace {

enum : UINT
{
    WM_FOLLOW_UP = WM_APP + 17,
};

// Logs the input it gets; every press or key down posts a follow-up to
// itself, which a selection step uses to look at the press.
class CPressPoster : public CWnd
{
public:
    std::vector<std::string> m_aLog;
    UINT m_nLastKey = 0; // of the last key down

protected:
    void vPressed(const char* psz)
    {
        m_aLog.push_back(psz);
        PostMessage(WM_FOLLOW_UP);
    }
    afx_msg void OnLButtonDown(UINT, CPoint) { vPressed("left down"); }
    afx_msg void OnLButtonUp(UINT, CPoint) { m_aLog.push_back("left up"); }
    afx_msg void OnRButtonDown(UINT, CPoint) { vPressed("right down"); }
    afx_msg void OnRButtonUp(UINT, CPoint) { m_aLog.push_back("right up"); }
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        m_nLastKey = nChar;
        vPressed("key down");
    }
    afx_msg void OnKeyUp(UINT, UINT, UINT) { m_aLog.push_back("key up"); }
    afx_msg LRESULT OnFollowUp(WPARAM, LPARAM)
    {
        m_aLog.push_back("follow-up");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPressPoster, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_FOLLOW_UP, OnFollowUp)
END_MESSAGE_MAP()

class InputOrderTest : public ::testing::Test
{
public:
    QWindow* window() { return kvui::widgetOf(m_main.m_hWnd)->windowHandle(); }
    QPoint posterPoint() { return kvui::widgetOf(m_poster.m_hWnd)->mapTo(kvui::widgetOf(m_main.m_hWnd), QPoint(50, 40)); }

protected:
    void SetUp() override
    {
        if (!kvrealdisplay::Available())
            GTEST_SKIP() << "no X server (Xvfb) to open real windows on";
        m_main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                        nullptr, nullptr);
        ASSERT_TRUE(m_main.m_hWnd);
        m_poster.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 20, 20, 200, 150, m_main.m_hWnd, (HMENU)101);
        ASSERT_TRUE(m_poster.m_hWnd);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kvui::widgetOf(m_main.m_hWnd)->windowHandle()));
        SetActiveWindow(m_main.m_hWnd);
        m_poster.SetFocus();
        kvui::processPendingMessages();
        m_poster.m_aLog.clear();
    }
    void TearDown() override
    {
        if (m_main.m_hWnd)
            m_main.DestroyWindow();
    }
    CWnd m_main;
    CPressPoster m_poster;
};

TEST_F(InputOrderTest, WhatAPressPostedRunsBeforeTheReleaseThatCameWithIt)
{
    struct Case
    {
        const char* pszName;
        void (*pfnInput)(InputOrderTest&);
        std::vector<std::string> aExpected;
    };
    const Case cases[] = {
        {"left click",
         [](InputOrderTest& t) { QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.posterPoint()); },
         {"left down", "follow-up", "left up"}},
        {"right click",
         [](InputOrderTest& t) { QTest::mouseClick(t.window(), Qt::RightButton, Qt::NoModifier, t.posterPoint()); },
         {"right down", "follow-up", "right up"}},
        {"two quick clicks",
         [](InputOrderTest& t) {
             QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.posterPoint());
             QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.posterPoint() + QPoint(30, 0));
         },
         {"left down", "follow-up", "left up", "left down", "follow-up", "left up"}},
        {"key", [](InputOrderTest& t) { QTest::keyClick(t.window(), Qt::Key_A); }, {"key down", "follow-up", "key up"}},
    };
    for (const Case& c : cases) {
        m_poster.m_aLog.clear();
        // Both events reach the toolkit before the loop runs again, as a
        // click does that comes while the program is busy.
        c.pfnInput(*this);
        kvui::processPendingMessages();
        EXPECT_EQ(m_poster.m_aLog, c.aExpected) << c.pszName;
    }
}

TEST_F(InputOrderTest, TheNumericPadsPlusAndMinusArriveAsKeysOfTheirOwn)
{
    struct Case
    {
        const char* pszName;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT nExpected;
    };
    const Case cases[] = {
        {"numeric-pad plus", Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
        {"numeric-pad minus", Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
        {"main keyboard plus", Qt::Key_Plus, Qt::NoModifier, VK_OEM_PLUS},
        {"main keyboard minus", Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
    };
    for (const Case& c : cases) {
        m_poster.m_nLastKey = 0;
        QTest::keyClick(window(), c.key, c.modifiers);
        kvui::processPendingMessages();
        EXPECT_EQ(m_poster.m_nLastKey, c.nExpected) << c.pszName;
    }
}

TEST_F(InputOrderTest, AWindowWhoseOwnerADialogDisabledTakesNoClickOrKey)
{
    const struct
    {
        const char* pszName;
        void (*pfnInput)(InputOrderTest&);
    } cases[] = {
        {"left click",
         [](InputOrderTest& t) { QTest::mouseClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.posterPoint()); }},
        {"right click",
         [](InputOrderTest& t) { QTest::mouseClick(t.window(), Qt::RightButton, Qt::NoModifier, t.posterPoint()); }},
        {"double click",
         [](InputOrderTest& t) { QTest::mouseDClick(t.window(), Qt::LeftButton, Qt::NoModifier, t.posterPoint()); }},
        {"key", [](InputOrderTest& t) { QTest::keyClick(t.window(), Qt::Key_A, Qt::ControlModifier); }},
    };
    for (const auto& c : cases) {
        m_poster.m_aLog.clear();
        EnableWindow(m_main.m_hWnd, FALSE);
        c.pfnInput(*this);
        kvui::processPendingMessages();
        EXPECT_TRUE(m_poster.m_aLog.empty()) << c.pszName << ": " << m_poster.m_aLog.size() << " messages";
        EnableWindow(m_main.m_hWnd, TRUE);
        m_poster.SetFocus();
        kvui::processPendingMessages();
        m_poster.m_aLog.clear();
        c.pfnInput(*this);
        kvui::processPendingMessages();
        EXPECT_FALSE(m_poster.m_aLog.empty()) << c.pszName << " once the dialog is gone";
    }
}

} // namespace

namespace {

class CModalInputApp : public CWinApp
{
public:
    CModalInputApp() : CWinApp("ModalInputTest") {}
};
CModalInputApp theModalInputApp;

const char* kModalScript = R"(
dialog 7501 "Ask"
  label 1500 "&Name:"
  edit 1501
  button 1502 "&Ask..."
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7503 "Project"
  label 1510 "&Project name:"
  edit 1511
  label 1512 "&Client:"
  edit 1513
  label 1514 "R&&D && more"
  label 1515 "A&B" noprefix
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7504 "Truss macro" height 1400
  label 1520 "&Span:"
  edit 1521
  stretch
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7505 "Print wizard"
  custom 1530 "va32Spread25" width 300 height 150
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7506 "New"
  label -1 "&Project name:"
  edit 1540 chars 40
  label -1 "New &subdirectory:"
  edit 1541 chars 40
  row
    text 1542 "" width 320 endellipsis
    stretch
    button 1543 "&Browse..."
  end
  check 1544 "&Use Roof Wizard"
  check 1545 "Copy Truss project files" hidden
  check 1546 "&Import settings"
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7507 "Page" child
  label 1550 "&Mark:"
  edit 1551
  buttons
    button 1 "OK" default
    button 2 "Cancel"
  end
end

dialog 7502 "Choose"
  label 1504 "&Value:"
  edit 1505
  buttons
    button 1503 "&Go" default
    button 1 "OK"
    button 2 "Cancel"
  end
end
)";

HINSTANCE modalResources()
{
    static HINSTANCE h = nullptr;
    if (!h) {
        char err[256] = {};
        h = KvLoadResourceScript("modalinput", kModalScript, err, sizeof(err));
        EXPECT_NE(h, nullptr) << err;
        AfxSetResourceHandle(h);
    }
    return h;
}

// The event-loop level at which keys are being typed now, -1 while none
// are: the toolkit's key delivery runs the event loop between one key and
// the next, where the next step must not look at the screen half way
// through the typing. A box a key opens runs a loop of its own, deeper,
// where the steps go on.
int g_nTypingLoopLevel = -1;

bool bTypingHere() { return g_nTypingLoopLevel >= 0 && QThread::currentThread()->loopLevel() <= g_nTypingLoopLevel; }

// A step of what the user does: run once the screen shows what it waits for.
struct Step
{
    std::function<bool()> ready;
    std::function<void()> act;
};

// Plays steps from timers while whatever modal loop runs; every poll is a
// timer of its own, so polling goes on inside the loops the steps start.
// Steps not reached in time fail the test and end every open box and
// dialog, so that a dead box fails instead of hanging.
class UserScript
{
public:
    explicit UserScript(std::vector<Step> steps) : m_steps(std::move(steps)), m_start(std::chrono::steady_clock::now())
    {
        schedule();
    }
    ~UserScript() { *m_pAlive = false; }
    bool finished() const { return m_nNext == m_steps.size(); }

private:
    void schedule()
    {
        std::shared_ptr<bool> alive = m_pAlive;
        QTimer::singleShot(15, [this, alive] {
            if (*alive)
                poll();
        });
    }
    // Polls on after the last step too: a box or dialog that the steps
    // should have closed and that is still open later fails the test.
    void poll()
    {
        if (m_bGaveUp)
            return;
        schedule();
        if (bTypingHere())
            return;
        if (!finished() && m_steps[m_nNext].ready()) {
            m_start = std::chrono::steady_clock::now();
            m_steps[m_nNext++].act();
            return;
        }
        if (std::chrono::steady_clock::now() - m_start > std::chrono::seconds(10)) {
            m_bGaveUp = true;
            if (finished())
                ADD_FAILURE() << "the input did not close the box or dialog";
            else
                ADD_FAILURE() << "step " << m_nNext << " never came";
            endEverything();
        }
    }
    static void endEverything()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->done(0);
            else if (HWND h = kvui::handleOfWidget(w))
                ::EndDialog(h, -2);
        }
    }
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    bool m_bGaveUp = false;
    std::chrono::steady_clock::time_point m_start;
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

bool exposed(QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }
bool exposed(HWND h) { return IsWindowVisible(h) && exposed(kvui::widgetOf(h)); }
// Shown and activated, as a modal dialog is before the user types into it:
// an activation that comes later must not meet the keys half way.
bool readyForKeys(HWND h) { return exposed(h) && kvui::widgetOf(h)->isActiveWindow() && GetActiveWindow() == h; }

QMessageBox* openBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && exposed(box))
            return box;
    return nullptr;
}

QPushButton* boxButton(QMessageBox* box, const char* pszText)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromLatin1(pszText))
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, w->rect().center()));
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    ASSERT_NE(w, nullptr);
    const int nOuterLevel = g_nTypingLoopLevel;
    g_nTypingLoopLevel = QThread::currentThread()->loopLevel();
    QTest::keyClick(w->window()->windowHandle(), k, m);
    g_nTypingLoopLevel = nOuterLevel;
}

void key(HWND h, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { key(kvui::widgetOf(h), k, m); }

class ModalInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kvrealdisplay::Available())
            GTEST_SKIP() << "no X server (Xvfb) to open real windows on";
        modalResources();
        m_main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 420,
                        nullptr, nullptr);
        ASSERT_TRUE(m_main.m_hWnd);
        m_hEdit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 200, 24,
                                 m_main.m_hWnd, (HMENU)100, nullptr, nullptr);
        theModalInputApp.m_pMainWnd = &m_main;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kvui::widgetOf(m_main.m_hWnd)->windowHandle()));
        SetActiveWindow(m_main.m_hWnd);
        SetFocus(m_hEdit);
    }
    void TearDown() override
    {
        theModalInputApp.m_pMainWnd = nullptr;
        if (m_main.m_hWnd)
            m_main.DestroyWindow();
    }
    CWnd m_main;
    HWND m_hEdit = nullptr;
};

TEST_F(ModalInputTest, BoxOverTheMainWindowTakesAClickAndGivesTheFocusBack)
{
    bool bBoxEnabled = false, bMainEnabled = true;
    UserScript user({{[] { return openBox() != nullptr; },
                      [&] {
                          QMessageBox* box = openBox();
                          bBoxEnabled = box->isEnabled() && boxButton(box, "OK")->isEnabled();
                          bMainEnabled = IsWindowEnabled(m_main.m_hWnd) != FALSE;
                          click(boxButton(box, "OK"));
                      }}});
    EXPECT_EQ(AfxMessageBox("The project was saved.", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(bBoxEnabled);
    EXPECT_FALSE(bMainEnabled);
    EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
    // As the desktop activates it again: the owner itself has the focus (a
    // frame hands it on to its active view).
    EXPECT_EQ(GetFocus(), m_main.m_hWnd);
}

TEST_F(ModalInputTest, BoxKeysAnswerAsTheButtonsSay)
{
    struct Case
    {
        UINT nType;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int nExpected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {MB_OKCANCEL, {{Qt::Key_Return, none}}, IDOK},
        {MB_OKCANCEL, {{Qt::Key_Escape, none}}, IDCANCEL},
        {MB_OK, {{Qt::Key_Escape, none}}, IDOK},
        {MB_YESNOCANCEL, {{Qt::Key_Escape, none}}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {{Qt::Key_Return, none}}, IDNO},
        {MB_YESNO, {{Qt::Key_N, Qt::AltModifier}}, IDNO},
        // A yes/no question has no answer for Escape: the box stays, and
        // Space presses the focused default button.
        {MB_YESNO, {{Qt::Key_Escape, none}, {Qt::Key_Space, none}}, IDYES},
    };
    for (const Case& c : cases) {
        std::vector<Step> steps;
        for (auto k : c.keys)
            steps.push_back({[] { return openBox() != nullptr; }, [k] { key(openBox(), k.first, k.second); }});
        UserScript user(steps);
        EXPECT_EQ(AfxMessageBox("Delete the truss?", c.nType), c.nExpected) << "type " << c.nType << " first key " << c.keys[0].first;
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
    }
}

// A control the program paints over, counting what reaches it.
class CPaintCounter : public CWnd
{
public:
    int m_nPaints = 0;
    int m_nPresses = 0;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
    }
    afx_msg void OnLButtonDown(UINT, CPoint) { ++m_nPresses; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintCounter, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(ModalInputTest, TheOwnerOfABoxKeepsItsPictureAndTakesNoClick)
{
    // A control whose procedure the program replaced paints through it on
    // every repaint, as the bracing list draws its line samples.
    struct Case
    {
        const char* pszClass;
        DWORD dwStyle;
        bool bFocus;
    };
    const Case cases[] = {{WC_STATIC, SS_NOTIFY, false}};
    for (const Case& c : cases) {
        CPaintCounter counter;
        HWND hCtrl = CreateWindowEx(0, c.pszClass, "0,1", WS_CHILD | WS_VISIBLE | c.dwStyle, 10, 60, 200, 120,
                                    m_main.m_hWnd, (HMENU)101, nullptr, nullptr);
        ASSERT_TRUE(counter.SubclassWindow(hCtrl));
        if (c.bFocus) {
            LVCOLUMN col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            col.cx = 80;
            col.pszText = const_cast<char*>("Line type");
            ::SendMessage(hCtrl, LVM_INSERTCOLUMN, 0, (LPARAM)&col);
            for (int i = 0; i < 2; ++i) {
                LVITEM item{};
                item.mask = LVIF_TEXT;
                item.iItem = i;
                item.pszText = const_cast<char*>("0,1");
                ::SendMessage(hCtrl, LVM_INSERTITEM, 0, (LPARAM)&item);
            }
            ::SetFocus(hCtrl);
        }
        QTest::qWait(50);
        kvui::processPendingMessages();
        const int nPaintsBefore = counter.m_nPaints;
        int nPaintsWhileOpen = -1, nPressesWhileOpen = -1;
        UserScript user({{[] { return openBox() != nullptr; }, [&] { click(kvui::widgetOf(counter.m_hWnd)); }},
                         {[] { return true; },
                          [&] {
                              nPaintsWhileOpen = counter.m_nPaints;
                              nPressesWhileOpen = counter.m_nPresses;
                              click(boxButton(openBox(), "OK"));
                          }}});
        EXPECT_EQ(AfxMessageBox("The line types were changed.", MB_OK), IDOK);
        EXPECT_TRUE(user.finished());
        // Nothing asked the control to paint again, and the click on the
        // disabled window went nowhere.
        EXPECT_EQ(nPaintsWhileOpen, nPaintsBefore) << c.pszClass;
        EXPECT_EQ(nPressesWhileOpen, 0) << c.pszClass;
        counter.DestroyWindow();
    }
}

// A bar that runs its own message loop while it holds the mouse, as a
// splitter bar's drag does: the moves and the release come from the queue.
class CDragLooper : public CWnd
{
public:
    std::vector<int> m_aMoves;
    bool m_bEnded = false;

protected:
    afx_msg void OnLButtonDown(UINT, CPoint point)
    {
        SetCapture();
        for (MSG msg; !m_bEnded && ::GetMessage(&msg, nullptr, 0, 0);) {
            if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hWnd) {
                // The pointer entering at the press point is no move.
                if (const int nDy = GET_Y_LPARAM(msg.lParam) - point.y; nDy != 0)
                    m_aMoves.push_back(nDy);
            }
            else if (msg.message == WM_LBUTTONUP)
                m_bEnded = true;
            else
                ::DispatchMessage(&msg);
        }
        ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragLooper, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(ModalInputTest, ADragsOwnMessageLoopGetsTheMovesAndTheRelease)
{
    CDragLooper bar;
    bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 10, 200, 300, 8, m_main.m_hWnd, (HMENU)102);
    ASSERT_TRUE(bar.m_hWnd);
    QWidget* pBar = kvui::widgetOf(bar.m_hWnd);
    QWidget* pTop = pBar->window();
    const QPoint ptPress = pBar->mapTo(pTop, QPoint(50, 4));
    auto moveTo = [&](int nDy) {
        QTest::mouseMove(pTop->windowHandle(), ptPress + QPoint(0, nDy));
    };
    UserScript user({{[&] { return exposed(m_main.m_hWnd); },
                      [&] { QTest::mousePress(pTop->windowHandle(), Qt::LeftButton, Qt::NoModifier, ptPress); }},
                     {[] { return true; }, [&] { moveTo(-10); }},
                     {[] { return true; }, [&] { moveTo(-30); }},
                     {[] { return true; },
                      [&] { QTest::mouseRelease(pTop->windowHandle(), Qt::LeftButton, Qt::NoModifier, ptPress + QPoint(0, -30)); }}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return user.finished() && bar.m_bEnded; }, 5000));
    EXPECT_EQ(bar.m_aMoves, (std::vector<int>{-10, -30}));
    EXPECT_EQ(GetCapture(), nullptr);
    bar.DestroyWindow();
}

// What the screen shows at a point of a window's client area.
QRgb shownPixel(HWND hWnd, POINT pt)
{
    ::ClientToScreen(hWnd, &pt);
    QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen->grabWindow(0, pt.x, pt.y, 1, 1).toImage().pixel(0, 0) & 0x00FFFFFFu;
}

TEST_F(ModalInputTest, ARectangleInvertedOutsidePaintShowsOverTheChildWindowsAndGoesAgain)
{
    // A window without WS_CLIPCHILDREN draws over its children, as a
    // splitter bar's drag rectangle does over the lists of its form.
    const struct
    {
        DWORD dwClip;
        bool bOverChildren;
    } cases[] = {{0, true}, {WS_CLIPCHILDREN, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dwClip ? "clipping its children" : "drawing over its children");
        m_main.ModifyStyle(WS_CLIPCHILDREN, c.dwClip);
        ::SetWindowText(m_hEdit, "");
        RECT rcEdit;
        ::GetWindowRect(m_hEdit, &rcEdit);
        POINT ptEdit{(rcEdit.left + rcEdit.right) / 2, (rcEdit.top + rcEdit.bottom) / 2};
        ::ScreenToClient(m_main.m_hWnd, &ptEdit);
        const POINT ptBeside{ptEdit.x, 60};
        QTest::qWait(50);
        const QRgb crEdit = shownPixel(m_main.m_hWnd, ptEdit), crBeside = shownPixel(m_main.m_hWnd, ptBeside);
        CClientDC dc(&m_main);
        const CRect rcBand(0, 0, 300, 80);
        dc.InvertRect(&rcBand);
        QRgb crEditInverted = 0, crBesideInverted = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            crEditInverted = shownPixel(m_main.m_hWnd, ptEdit);
            crBesideInverted = shownPixel(m_main.m_hWnd, ptBeside);
            return crBesideInverted == (~crBeside & 0x00FFFFFFu);
        }, 2000));
        EXPECT_EQ(crEditInverted, c.bOverChildren ? (~crEdit & 0x00FFFFFFu) : crEdit);
        dc.InvertRect(&rcBand);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return shownPixel(m_main.m_hWnd, ptBeside) == crBeside && shownPixel(m_main.m_hWnd, ptEdit) == crEdit;
        }, 2000));
    }
    m_main.ModifyStyle(WS_CLIPCHILDREN, 0);
}

// A list that paints a sample over its first cell while its flag is set, as
// the bracing list draws its line samples.
class CSampleList : public CListCtrl
{
public:
    bool m_bPaint = true;

protected:
    afx_msg void OnPaint()
    {
        Default();
        if (!m_bPaint || GetItemCount() == 0)
            return;
        CRect rc;
        GetSubItemRect(0, 0, LVIR_BOUNDS, rc);
        CClientDC dc(this);
        dc.FillSolidRect(&rc, RGB(255, 0, 0));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSampleList, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(ModalInputTest, AListThatStopsPaintingUnderABoxKeepsItsPictureUntilItsRowsChange)
{
    HWND hList = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 60, 300, 150,
                                m_main.m_hWnd, (HMENU)103, nullptr, nullptr);
    CSampleList list;
    ASSERT_TRUE(list.SubclassWindow(hList));
    list.InsertColumn(0, "Line type", LVCFMT_LEFT, 120);
    list.InsertItem(0, "0,1");
    list.InsertItem(1, "1,2");
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetFocus(hList);
    CRect rcCell;
    list.GetSubItemRect(0, 0, LVIR_BOUNDS, rcCell);
    const POINT ptSample{rcCell.left + 5, (rcCell.top + rcCell.bottom) / 2};
    const QRgb crSample = 0xFF0000u;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownPixel(hList, ptSample) == crSample; }, 2000));
    QTest::qWait(100);
    QRgb crUnderBox = 0, crAfterChange = crSample;
    UserScript user({{[] { return openBox() != nullptr; },
                      [&] {
                          // The list lost the focus and was repainted by now.
                          QTest::qWait(200);
                          crUnderBox = shownPixel(hList, ptSample);
                          list.SetItemText(0, 0, "2,1");
                      }},
                     {[&] { return (crAfterChange = shownPixel(hList, ptSample)) != crSample; },
                      [&] { click(boxButton(openBox(), "OK")); }}});
    list.m_bPaint = false;
    EXPECT_EQ(AfxMessageBox("Line type of the row", MB_OK), IDOK);
    list.m_bPaint = true;
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(crUnderBox, crSample);
    EXPECT_NE(crAfterChange, crSample);
    list.DestroyWindow();
}

// The program's number fields: an edit whose characters pass its own
// filter first and then go on to the control.
class CFilteredEdit : public CEdit
{
protected:
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        if (nChar >= 32 && !isdigit(int(nChar)) && nChar != '.')
            return;
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilteredEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class NumberDlg : public CDialog
{
public:
    NumberDlg() : CDialog(7501) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_edit.SubclassDlgItem(1501, this);
        return TRUE;
    }
    CFilteredEdit m_edit;
};

TEST_F(ModalInputTest, CtrlASelectsAllOfAnEditAlsoWhenTheProgramFiltersItsKeys)
{
    for (bool bFiltered : {false, true}) {
        NumberDlg filtered;
        CDialog plain(7501);
        CDialog& dlg = bFiltered ? static_cast<CDialog&>(filtered) : plain;
        CString strAfter;
        UserScript user({{[&] { return dlg.m_hWnd && readyForKeys(dlg.m_hWnd); },
                          [&] {
                              HWND hEdit = ::GetDlgItem(dlg.m_hWnd, 1501);
                              ::SetWindowText(hEdit, "1250.5");
                              ::SetFocus(hEdit);
                              ::SendMessage(hEdit, EM_SETSEL, 2, 2);
                              key(dlg.m_hWnd, Qt::Key_A, Qt::ControlModifier);
                              key(dlg.m_hWnd, Qt::Key_7);
                          }},
                         {[] { return true; },
                          [&] {
                              char sz[64] = {};
                              ::GetWindowText(::GetDlgItem(dlg.m_hWnd, 1501), sz, sizeof(sz));
                              strAfter = sz;
                              key(dlg.m_hWnd, Qt::Key_Escape);
                          }}});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(strAfter, "7") << (bFiltered ? "filtered edit" : "plain edit");
    }
}

// Hears the framework's idle message: before a key only notes it, after the
// key ends the dialog.
class IdleDlg : public CDialog
{
public:
    IdleDlg() : CDialog(7501) {}
    bool m_bIdleBeforeKey = false;
    bool m_bKeyed = false;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (m_bKeyed)
            EndDialog(IDOK);
        else
            m_bIdleBeforeKey = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

TEST_F(ModalInputTest, AModalDialogHearsWhenItsLoopRunsDryAndAgainAfterAKey)
{
    IdleDlg dlg;
    UserScript user({{[&] { return dlg.m_hWnd && readyForKeys(dlg.m_hWnd) && dlg.m_bIdleBeforeKey; },
                      [&] {
                          dlg.m_bKeyed = true;
                          key(::GetDlgItem(dlg.m_hWnd, 1501), Qt::Key_7);
                      }}});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(user.finished());
}

class AskDlg : public CDialog
{
public:
    AskDlg() : CDialog(7501) {}
    int m_nAnswer = 0;
    afx_msg void OnAsk()
    {
        m_nAnswer = AfxMessageBox("Keep the wall?", MB_YESNO);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AskDlg, CDialog)
    ON_BN_CLICKED(1502, OnAsk)
END_MESSAGE_MAP()

TEST_F(ModalInputTest, BoxOverADialogOverTheMainWindowAndBackDownAgain)
{
    AskDlg dlg;
    bool bDialogDisabled = false, bMainDisabled = false, bDialogBackAndFocused = false;
    UserScript user({
        {[&] { return dlg.m_hWnd && exposed(dlg.m_hWnd); },
         [&] {
             ::SetFocus(::GetDlgItem(dlg.m_hWnd, 1501));
             click(kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, 1502)));
         }},
        {[] { return openBox() != nullptr; },
         [&] {
             bDialogDisabled = !IsWindowEnabled(dlg.m_hWnd);
             bMainDisabled = !IsWindowEnabled(m_main.m_hWnd);
             key(openBox(), Qt::Key_Return);
         }},
        {[&] { return !openBox() && IsWindowEnabled(dlg.m_hWnd); },
         [&] {
             bDialogBackAndFocused = GetFocus() == ::GetDlgItem(dlg.m_hWnd, 1502);
             key(dlg.m_hWnd, Qt::Key_Escape);
         }},
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(dlg.m_nAnswer, IDYES);
    EXPECT_TRUE(bDialogDisabled);
    EXPECT_TRUE(bMainDisabled);
    EXPECT_TRUE(bDialogBackAndFocused);
    EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
    EXPECT_EQ(GetFocus(), m_main.m_hWnd);
}

TEST_F(ModalInputTest, BoxRaisedDuringADragWithAMenuOpenTakesTheClick)
{
    QMenu menu;
    menu.addAction("Properties");
    menu.popup(QPoint(300, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.windowHandle()));
    SetCapture(m_main.m_hWnd);
    bool bMenuClosed = false, bCaptureEnded = false;
    UserScript user({{[] { return openBox() != nullptr; },
                      [&] {
                          bMenuClosed = !menu.isVisible() && !QApplication::activePopupWidget();
                          bCaptureEnded = GetCapture() == nullptr;
                          click(boxButton(openBox(), "OK"));
                      }}});
    EXPECT_EQ(AfxMessageBox("One or more dimensions are not of the relevant size.", MB_OK), IDOK);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(bMenuClosed);
    EXPECT_TRUE(bCaptureEnded);
    EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
}

class ChooseDlg : public CDialog
{
public:
    ChooseDlg() : CDialog(7502) {}
    afx_msg void OnGo() { EndDialog(1503); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChooseDlg, CDialog)
    ON_BN_CLICKED(1503, OnGo)
END_MESSAGE_MAP()

TEST_F(ModalInputTest, DialogKeysAnswerTheTemplatesDefaultAndCancelButtons)
{
    const std::pair<Qt::Key, INT_PTR> cases[] = {{Qt::Key_Return, 1503}, {Qt::Key_Enter, 1503}, {Qt::Key_Escape, IDCANCEL}};
    for (auto c : cases) {
        ChooseDlg dlg;
        UserScript user({{[&] { return dlg.m_hWnd && exposed(dlg.m_hWnd); },
                          [&] {
                              ::SetFocus(::GetDlgItem(dlg.m_hWnd, 1505));
                              key(dlg.m_hWnd, c.first);
                          }}});
        EXPECT_EQ(dlg.DoModal(), c.second) << "key " << c.first;
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
    }
}

// The desktop gives a new dialog or box the keyboard a moment after it
// appears (a window manager once it has framed it); keys typed in that
// moment still come to the main window below, which the dialog or box
// disabled. They answer the dialog or box.
TEST_F(ModalInputTest, KeysThatReachTheDisabledOwnerBeforeTheDialogOrBoxHasTheKeyboardAnswerIt)
{
    QWindow* pMain = kvui::widgetOf(m_main.m_hWnd)->windowHandle();
    struct Case
    {
        const char* pszName;
        bool bDialog; // a template dialog, else a message box
        Qt::Key key;
        INT_PTR nExpected;
    };
    const Case cases[] = {
        {"dialog, Return", true, Qt::Key_Return, 1503},
        {"dialog, Escape", true, Qt::Key_Escape, IDCANCEL},
        {"box, Return", false, Qt::Key_Return, IDOK},
        {"box, Escape", false, Qt::Key_Escape, IDCANCEL},
    };
    for (const Case& c : cases) {
        ChooseDlg dlg;
        UserScript user({{[&] { return c.bDialog ? dlg.m_hWnd && exposed(dlg.m_hWnd) : openBox() != nullptr; },
                          [&] { QTest::keyClick(pMain, c.key); }}});
        const INT_PTR nResult = c.bDialog ? dlg.DoModal() : AfxMessageBox("Close the project?", MB_OKCANCEL);
        EXPECT_EQ(nResult, c.nExpected) << c.pszName;
        EXPECT_TRUE(user.finished()) << c.pszName;
        EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd)) << c.pszName;
    }
}

// A page template run on its own, as the cassette made from a selection
// shows its page: it opens over the main window, not inside it, so that
// disabling the main window for the run leaves the page answerable.
TEST_F(ModalInputTest, APageRunOnItsOwnOpensOverTheDisabledMainWindowAndTakesAClick)
{
    CDialog dlg(7507);
    bool bOwnWindow = false, bEnabled = false, bOwnerDisabled = false;
    UserScript user({{[&] { return dlg.m_hWnd && exposed(dlg.m_hWnd); },
                      [&] {
                          bOwnWindow = ::GetAncestor(dlg.m_hWnd, GA_ROOT) == dlg.m_hWnd;
                          bEnabled = IsWindowEnabled(dlg.m_hWnd) && kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, IDOK))->isEnabled();
                          bOwnerDisabled = !IsWindowEnabled(m_main.m_hWnd);
                          click(kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, IDOK)));
                      }}});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(bOwnWindow) << "the page has a window of its own";
    EXPECT_TRUE(bEnabled) << "its OK takes input";
    EXPECT_TRUE(bOwnerDisabled) << "the main window waits for it";
    EXPECT_TRUE(IsWindowEnabled(m_main.m_hWnd));
}

// What a label shows: its width matches a static of the same kind that
// shows the expected text as it is.
int shownWidth(QWidget* w) { return w ? w->sizeHint().width() : -1; }
int plainWidth(HWND hLike, const char* pszText)
{
    const DWORD dwStyle = (DWORD(::GetWindowLong(hLike, GWL_STYLE)) | SS_NOPREFIX) & ~WS_VISIBLE;
    HWND h = ::CreateWindowEx(0, WC_STATIC, pszText, dwStyle, 0, 0, 10, 10, ::GetParent(hLike), nullptr, nullptr, nullptr);
    QWidget* like = kvui::widgetOf(hLike);
    QWidget* plain = kvui::widgetOf(h);
    if (!like || !plain)
        return -2;
    plain->setFont(like->font());
    const int n = plain->sizeHint().width();
    ::DestroyWindow(h);
    return n;
}

TEST_F(ModalInputTest, LabelMnemonicsUnderlineTheirLetterAndAltMovesToTheControlAfter)
{
    CDialog dlg(7503);
    int nName = 0, nPlainName = 0, nAmp = 0, nPlainAmp = 0, nRaw = 0, nPlainRaw = 0;
    bool bClientFocused = false, bNameFocused = false;
    UserScript user({
        {[&] { return dlg.m_hWnd && readyForKeys(dlg.m_hWnd); },
         [&] {
             QWidget* name = kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, 1510));
             nName = shownWidth(name);
             nPlainName = plainWidth(::GetDlgItem(dlg.m_hWnd, 1510), "Project name:");
             QWidget* amp = kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, 1514));
             nAmp = shownWidth(amp);
             nPlainAmp = plainWidth(::GetDlgItem(dlg.m_hWnd, 1514), "R&D & more");
             QWidget* raw = kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, 1515));
             nRaw = shownWidth(raw);
             nPlainRaw = plainWidth(::GetDlgItem(dlg.m_hWnd, 1515), "A&B");
             ::SetFocus(::GetDlgItem(dlg.m_hWnd, 1511));
             key(dlg.m_hWnd, Qt::Key_C, Qt::AltModifier);
         }},
        {[] { return true; },
         [&] {
             bClientFocused = GetFocus() == ::GetDlgItem(dlg.m_hWnd, 1513);
             key(dlg.m_hWnd, Qt::Key_P, Qt::AltModifier);
         }},
        {[] { return true; },
         [&] {
             bNameFocused = GetFocus() == ::GetDlgItem(dlg.m_hWnd, 1511);
             key(dlg.m_hWnd, Qt::Key_Escape);
         }},
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(nName, nPlainName);
    EXPECT_EQ(nAmp, nPlainAmp);
    EXPECT_EQ(nRaw, nPlainRaw);
    EXPECT_TRUE(bClientFocused);
    EXPECT_TRUE(bNameFocused);
}

// Whether a control lies wholly inside its dialog's client area.
bool insideClient(HWND hCtl)
{
    RECT rcCtl, rcClient;
    HWND hDlg = ::GetParent(hCtl);
    ::GetWindowRect(hCtl, &rcCtl);
    ::GetClientRect(hDlg, &rcClient);
    POINT tl{rcCtl.left, rcCtl.top}, br{rcCtl.right, rcCtl.bottom};
    ::ScreenToClient(hDlg, &tl);
    ::ScreenToClient(hDlg, &br);
    return tl.y >= 0 && br.y <= rcClient.bottom;
}

TEST_F(ModalInputTest, DialogTallerThanTheScreenScrollsToItsButtons)
{
    CDialog dlg(7504);
    int nHeight = 0, nPages = 0;
    bool bOkHidden = false;
    auto pageDown = [&] {
        QWidget* bar = kvui::scrollBarWidget(dlg.m_hWnd, SB_VERT);
        ASSERT_NE(bar, nullptr);
        QWidget* top = bar->window();
        QPoint at = bar->mapTo(top, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        ++nPages;
    };
    UserScript user({
        {[&] { return dlg.m_hWnd && exposed(dlg.m_hWnd); },
         [&] {
             RECT rc;
             ::GetWindowRect(dlg.m_hWnd, &rc);
             nHeight = rc.bottom - rc.top;
             bOkHidden = !insideClient(::GetDlgItem(dlg.m_hWnd, IDOK));
             pageDown();
         }},
        {[&] {
             if (insideClient(::GetDlgItem(dlg.m_hWnd, IDOK)))
                 return true;
             if (nPages < 10)
                 pageDown();
             return false;
         },
         [&] { click(kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, IDOK))); }},
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(user.finished());
    EXPECT_LE(nHeight, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(bOkHidden);
    EXPECT_LT(nPages, 10);
}

TEST_F(ModalInputTest, TabbingToAControlOutOfSightScrollsItIntoView)
{
    CDialog dlg(7504);
    bool bOkHidden = false, bOkShown = false, bEditShown = false;
    HWND hOk = nullptr, hEdit = nullptr;
    UserScript user({
        {[&] {
             hOk = ::GetDlgItem(dlg.m_hWnd, IDOK);
             hEdit = ::GetDlgItem(dlg.m_hWnd, 1521);
             return dlg.m_hWnd && exposed(dlg.m_hWnd) && ::GetFocus() == hEdit;
         },
         [&] {
             bOkHidden = !insideClient(hOk);
             key(hEdit, Qt::Key_Tab);
         }},
        // Back up again with Shift+Tab: the edit at the top shows once more.
        {[&] { return ::GetFocus() == hOk; },
         [&] {
             bOkShown = insideClient(hOk);
             key(hOk, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {[&] { return ::GetFocus() == hEdit; },
         [&] {
             bEditShown = insideClient(hEdit);
             key(hEdit, Qt::Key_Escape);
         }},
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(bOkHidden);
    EXPECT_TRUE(bOkShown);
    EXPECT_TRUE(bEditShown);
}

TEST_F(ModalInputTest, TabWalksTheTabStopsInTheTemplatesOrderAndShiftTabBack)
{
    CDialog dlg(7506);
    // Hidden controls and statics are no stops; OK is disabled below.
    const std::vector<int> aForward = {1541, 1543, 1544, 1546, IDCANCEL, 1540};
    std::vector<int> aReached, aBack;
    std::vector<Step> steps;
    steps.push_back({[&] { return dlg.m_hWnd && readyForKeys(dlg.m_hWnd); },
                     [&] {
                         ::EnableWindow(::GetDlgItem(dlg.m_hWnd, IDOK), FALSE);
                         ::SetFocus(::GetDlgItem(dlg.m_hWnd, 1540));
                         key(dlg.m_hWnd, Qt::Key_Tab);
                     }});
    for (size_t i = 0; i < aForward.size(); ++i)
        steps.push_back({[] { return true; },
                         [&, i] {
                             aReached.push_back(::GetDlgCtrlID(::GetFocus()));
                             if (i + 1 < aForward.size())
                                 key(dlg.m_hWnd, Qt::Key_Tab);
                             else
                                 key(dlg.m_hWnd, Qt::Key_Backtab, Qt::ShiftModifier);
                         }});
    steps.push_back({[] { return true; },
                     [&] {
                         aBack.push_back(::GetDlgCtrlID(::GetFocus()));
                         key(dlg.m_hWnd, Qt::Key_Escape);
                     }});
    UserScript user(steps);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(aReached, aForward);
    EXPECT_EQ(aBack, (std::vector<int>{IDCANCEL}));
}

class GridDlg : public CDialog
{
public:
    GridDlg() : CDialog(7505) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Programs reach their grids through a framework object.
        m_grid.SubclassDlgItem(1530, this);
        HWND h = m_grid.m_hWnd;
        SpreadSetMaxCols(h, 2);
        SpreadSetMaxRows(h, 3);
        SPREAD_CELLTYPE t;
        SpreadSetTypeCheckBox(&t, 0x300, "", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
        SpreadSetCellType(h, 1, SP_ALL, &t);
        SpreadSetLock(h, 2, SP_ALL, TRUE);
        SpreadSetProtect(h, TRUE);
        return TRUE;
    }
    CWnd m_grid;
};

TEST_F(ModalInputTest, GridCheckBoxesTickAndUntickWithAClick)
{
    GridDlg dlg;
    std::string strAfterOne, strAfterTwo;
    auto clickCell = [&](int nCol, int nRow) {
        auto* table = qobject_cast<QTableWidget*>(kvui::widgetOf(::GetDlgItem(dlg.m_hWnd, 1530)));
        ASSERT_NE(table, nullptr);
        QRect rc = table->visualRect(table->model()->index(nRow - 1, nCol - 1));
        QWidget* vp = table->viewport();
        QWidget* top = vp->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, vp->mapTo(top, rc.center()));
    };
    auto cellText = [&](int nCol, int nRow) {
        char sz[32] = {};
        SpreadGetData(::GetDlgItem(dlg.m_hWnd, 1530), nCol, nRow, sz);
        return std::string(sz);
    };
    UserScript user({
        {[&] { return dlg.m_hWnd && exposed(dlg.m_hWnd); }, [&] { clickCell(1, 2); }},
        {[] { return true; },
         [&] {
             strAfterOne = cellText(1, 2);
             clickCell(1, 2);
         }},
        {[] { return true; },
         [&] {
             strAfterTwo = cellText(1, 2);
             key(dlg.m_hWnd, Qt::Key_Escape);
         }},
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(strAfterOne, "1");
    EXPECT_EQ(strAfterTwo, "0");
}

} // namespace

namespace {

// Enter on a grid with a cell clicked but not edited: a grid that moves its
// active cell on Enter keeps the key and moves down a row, any other grid
// leaves it to the dialog's default button.
TEST_F(ModalInputTest, EnterOnASelectedCellMovesDownOnlyInAGridThatMovesOnEnter)
{
    struct Case
    {
        const char* pszName;
        BOOL bMoveOnEnter;
        INT_PTR nResult; // the dialog's end: Escape after the Enter, or OK by it
        int nRowAfter; // the active row once Enter moved it
    } cases[] = {
        {"moves on Enter", TRUE, IDCANCEL, 2},
        {"leaves Enter to the dialog", FALSE, IDOK, 0},
    };
    for (const Case& c : cases) {
        GridDlg dlg;
        HWND hGrid = nullptr;
        int nRowAfter = 0;
        bool bEditing = true;
        std::vector<Step> steps = {
            {[&] { return dlg.m_hWnd && readyForKeys(dlg.m_hWnd); },
             [&] {
                 hGrid = ::GetDlgItem(dlg.m_hWnd, 1530);
                 SpreadSetBool(hGrid, SPB_MOVEACTIVEONENTER, c.bMoveOnEnter);
                 auto* table = qobject_cast<QTableWidget*>(kvui::widgetOf(hGrid));
                 ASSERT_NE(table, nullptr);
                 QRect rc = table->visualRect(table->model()->index(0, 1));
                 QWidget* vp = table->viewport();
                 QWidget* top = vp->window();
                 QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, vp->mapTo(top, rc.center()));
             }},
            {[&] { return ::GetFocus() == hGrid; },
             [&] {
                 // An open cell editor would hold the toolkit's focus.
                 bEditing = QApplication::focusWidget() != kvui::widgetOf(hGrid);
                 key(hGrid, Qt::Key_Return);
             }},
        };
        // A dialog that Enter closed has nothing left to look at.
        if (c.nResult == IDCANCEL)
            steps.push_back({[] { return true; },
                             [&] {
                                 int nCol = 0;
                                 SpreadGetActiveCell(hGrid, &nCol, &nRowAfter);
                                 key(hGrid, Qt::Key_Escape);
                             }});
        UserScript user(steps);
        EXPECT_EQ(dlg.DoModal(), c.nResult) << c.pszName;
        EXPECT_TRUE(user.finished()) << c.pszName;
        EXPECT_FALSE(bEditing) << c.pszName << ": the click only selects the cell";
        if (c.nResult == IDCANCEL)
            EXPECT_EQ(nRowAfter, c.nRowAfter) << c.pszName;
    }
}

} // namespace
