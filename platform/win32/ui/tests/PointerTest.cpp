// Where the program sees the pointer: the desktop's pointer, and the place
// of the mouse input the toolkit delivered when that came after the pointer
// was last seen to move, so that commands that read the pointer while they
// handle a move follow input that never moved the desktop's pointer.
#include "RealDisplay.h"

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

} // namespace
