// Where the program sees the pointer: the desktop's pointer, and the place
// of the mouse input the toolkit delivered when that came after the pointer
// was last seen to move, so that commands that read the pointer while they
// handle a move follow input that never moved the desktop's pointer.
#include "RealDisplay.h"

#include "platform/afx/ui/AfxScenario.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QCursor>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the pointer while it handles each move, as the placement commands do.
class CPointerReader : public CWnd
{
public:
    std::vector<std::pair<CPoint, CPoint>> m_aMoves; // the move's point, the pointer read then (client)

protected:
    afx_msg void OnMouseMove(UINT, CPoint pt)
    {
        POINT ptCursor {};
        ::GetCursorPos(&ptCursor);
        ::ScreenToClient(m_hWnd, &ptCursor);
        m_aMoves.emplace_back(pt, CPoint(ptCursor));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPointerReader, CWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class PointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kvrealdisplay::Available())
            GTEST_SKIP() << "no X server (Xvfb) to open real windows on";
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), "Pointer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                       nullptr, nullptr);
        ASSERT_TRUE(m_wnd.m_hWnd);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        kvui::processPendingMessages();
        m_wnd.m_aMoves.clear();
    }
    void TearDown() override
    {
        if (m_wnd.m_hWnd)
            m_wnd.DestroyWindow();
    }
    QWindow* window() { return kvui::widgetOf(m_wnd.m_hWnd)->windowHandle(); }
    // A point of the window's client area on the screen.
    QPoint onScreen(QPoint ptClient) { return kvui::widgetOf(m_wnd.m_hWnd)->mapToGlobal(ptClient); }
    CPoint read()
    {
        POINT pt {};
        EXPECT_TRUE(::GetCursorPos(&pt));
        return CPoint(pt);
    }
    static CPoint cpt(QPoint pt) { return CPoint(pt.x(), pt.y()); }

    CPointerReader m_wnd;
};

// The desktop's pointer stays outside the window, so that its own moves
// bring the window no events.
TEST_F(PointerTest, ThePointerIsTheNewerOfTheDesktopsPointerAndTheLastDeliveredMove)
{
    const QPoint ptOutside(20, 20), ptOutsideLater(40, 30);
    ::SetCursorPos(ptOutside.x(), ptOutside.y());
    EXPECT_EQ(read(), cpt(ptOutside)) << "where the program put the pointer";

    struct Step
    {
        const char* pszWhat;
        bool bDeliver;        // a move delivered by the toolkit to ptClient
        bool bDesktopMoves;   // the desktop's pointer moves to ptOutsideLater
        QPoint ptClient;
        QPoint ptExpected;    // on the screen
    };
    const Step steps[] = {
        {"a delivered move", true, false, QPoint(120, 80), onScreen(QPoint(120, 80))},
        {"read again, nothing new", false, false, QPoint(), onScreen(QPoint(120, 80))},
        {"the next delivered move", true, false, QPoint(200, 150), onScreen(QPoint(200, 150))},
        {"the desktop's pointer moves after it", false, true, QPoint(), ptOutsideLater},
        {"read again, the desktop's stays", false, false, QPoint(), ptOutsideLater},
        {"a move delivered after that", true, false, QPoint(300, 20), onScreen(QPoint(300, 20))},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszWhat);
        if (step.bDeliver)
            QTest::mouseMove(window(), step.ptClient);
        if (step.bDesktopMoves)
            QCursor::setPos(ptOutsideLater);
        kvui::processPendingMessages();
        EXPECT_EQ(read(), cpt(step.ptExpected));
    }
    EXPECT_EQ(QCursor::pos(), ptOutsideLater) << "the toolkit's moves never moved the desktop's pointer";
}

TEST_F(PointerTest, AWindowReadingThePointerWhileItHandlesAMoveReadsThatMovesPoint)
{
    ::SetCursorPos(20, 20);
    for (const QPoint& pt : {QPoint(50, 60), QPoint(250, 100), QPoint(140, 200)})
        QTest::mouseMove(window(), pt);
    kvui::processPendingMessages();
    ASSERT_FALSE(m_wnd.m_aMoves.empty());
    for (const auto& [ptMove, ptRead] : m_wnd.m_aMoves)
        EXPECT_EQ(ptRead, ptMove);
    EXPECT_EQ(m_wnd.m_aMoves.back().first, CPoint(140, 200));
}

// Records the mouse messages a child window gets, with their client points
// and key states.
class CMouseRecorder : public CWnd
{
public:
    struct Seen
    {
        UINT nMessage;
        UINT nFlags;
        CPoint pt;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> m_aSeen;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt) { m_aSeen.push_back({WM_MOUSEMOVE, nFlags, pt}); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { m_aSeen.push_back({WM_LBUTTONDOWN, nFlags, pt}); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt) { m_aSeen.push_back({WM_LBUTTONUP, nFlags, pt}); }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint pt) { m_aSeen.push_back({WM_RBUTTONDOWN, nFlags, pt}); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint pt) { m_aSeen.push_back({WM_RBUTTONUP, nFlags, pt}); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseRecorder, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

// A benchmark hands the toolkit a person's mouse actions on a child window
// at once: each reaches the child's handler as that window message, at the
// client point it was given, with the buttons held once the action is over
// in its key state (a release no longer holds its button); a hidden child
// takes none.
TEST_F(PointerTest, AMouseActionHandedToTheToolkitReachesTheChildsHandlerAtItsClientPoint)
{
    CMouseRecorder child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, CRect(30, 40, 230, 190), &m_wnd, 1));
    kvui::processPendingMessages();
    using Seen = CMouseRecorder::Seen;
    struct Step
    {
        EKvMouseAction eAction;
        EKvMouseButton eButton;
        CPoint pt;
        Seen expected;
    };
    const Step steps[] = {
        {KV_MOUSE_MOVE, KV_BUTTON_LEFT, CPoint(10, 12), {WM_MOUSEMOVE, 0, CPoint(10, 12)}},
        {KV_MOUSE_PRESS, KV_BUTTON_LEFT, CPoint(10, 12), {WM_LBUTTONDOWN, MK_LBUTTON, CPoint(10, 12)}},
        {KV_MOUSE_MOVE, KV_BUTTON_LEFT, CPoint(150, 100), {WM_MOUSEMOVE, MK_LBUTTON, CPoint(150, 100)}},
        {KV_MOUSE_RELEASE, KV_BUTTON_LEFT, CPoint(150, 100), {WM_LBUTTONUP, 0, CPoint(150, 100)}},
        {KV_MOUSE_MOVE, KV_BUTTON_LEFT, CPoint(199, 149), {WM_MOUSEMOVE, 0, CPoint(199, 149)}},
        // The other button held meanwhile stays in the key state.
        {KV_MOUSE_PRESS, KV_BUTTON_LEFT, CPoint(20, 30), {WM_LBUTTONDOWN, MK_LBUTTON, CPoint(20, 30)}},
        {KV_MOUSE_PRESS, KV_BUTTON_RIGHT, CPoint(20, 30), {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, CPoint(20, 30)}},
        {KV_MOUSE_RELEASE, KV_BUTTON_RIGHT, CPoint(20, 30), {WM_RBUTTONUP, MK_LBUTTON, CPoint(20, 30)}},
        {KV_MOUSE_RELEASE, KV_BUTTON_LEFT, CPoint(20, 30), {WM_LBUTTONUP, 0, CPoint(20, 30)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.expected.nMessage << " at " << step.pt.x);
        child.m_aSeen.clear();
        EXPECT_TRUE(KvDeliverMouse(child.m_hWnd, step.pt, step.eAction, step.eButton));
        ASSERT_FALSE(child.m_aSeen.empty());
        EXPECT_EQ(child.m_aSeen.back(), step.expected);
    }
    child.m_aSeen.clear();
    EXPECT_FALSE(KvDeliverMouse(child.m_hWnd, CPoint(200, 20), KV_MOUSE_MOVE)) << "no such client point";
    child.ShowWindow(SW_HIDE);
    EXPECT_FALSE(KvDeliverMouse(child.m_hWnd, CPoint(10, 12), KV_MOUSE_MOVE)) << "hidden";
    EXPECT_TRUE(child.m_aSeen.empty());
    child.DestroyWindow();
}

} // namespace
