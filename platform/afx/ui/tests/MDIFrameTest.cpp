// Document windows inside the main window: their caption with the
// document's name, moving and sizing by the frame, the caption buttons and,
// maximised, the same buttons on the menu bar; worked by mouse events as
// the toolkit delivers them.
#include "FrameFixture.h"

#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace kvframetest {

class MDIFrameTest : public FrameTest
{
protected:
    CMDIFrameWnd* m_pMain = nullptr;
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pMain = new CTestMDIFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(kFrameRes));
        m_pMain->MoveWindow(0, 0, 800, 600);
        m_pMain->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_pMain && m_pMain->m_hWnd)
            m_pMain->DestroyWindow();
        FrameTest::TearDown();
    }
    CTestChild* NewChild(CDocument* pDoc)
    {
        auto* pChild = static_cast<CTestChild*>(MakeFrame(RUNTIME_CLASS(CTestChild), pDoc, m_pMain));
        if (pChild)
            pChild->InitialUpdateFrame(pDoc, TRUE);
        return pChild;
    }
    // A window on a document "House", restored to 300 x 200 at (10, 10).
    CTestChild* NewRestoredHouse()
    {
        auto* pDoc = new CTestDoc;
        pDoc->SetTitle("House");
        CTestChild* pChild = NewChild(pDoc);
        if (pChild)
        {
            pChild->MDIRestore();
            pChild->MoveWindow(10, 10, 300, 200);
        }
        return pChild;
    }
};

namespace {
// A press and release of the left button at a point of a window's widget,
// as the toolkit delivers a click.
void mdiClickFrame(HWND hWnd, QPoint pt)
{
    QWidget* w = kvui::widgetOf(hWnd);
    ASSERT_NE(w, nullptr);
    const QPointF g = w->mapToGlobal(QPointF(pt));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    AfxPumpPendingMessages();
}

void mdiDragFrame(HWND hWnd, QPoint ptFrom, QPoint ptTo)
{
    QWidget* w = kvui::widgetOf(hWnd);
    ASSERT_NE(w, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(ptFrom), w->mapToGlobal(QPointF(ptFrom)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The window moves under the pointer: positions are the frame's own at the start.
    QMouseEvent move(QEvent::MouseMove, QPointF(ptTo), w->mapToGlobal(QPointF(ptFrom)) + QPointF(ptTo - ptFrom),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(ptTo), move.globalPosition(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    AfxPumpPendingMessages();
}
} // namespace

TEST_F(MDIFrameTest, DocumentWindowsHaveACaptionThatMovesSizesMaximisesAndClosesThem)
{
    CTestChild* pChild = NewRestoredHouse();
    ASSERT_NE(pChild, nullptr);
    const UINT nDpi = ::GetDpiForWindow(pChild->m_hWnd);
    const int cyCaption = ::GetSystemMetricsForDpi(SM_CYCAPTION, nDpi);
    const int cxFrame = ::GetSystemMetricsForDpi(SM_CXFRAME, nDpi);
    CRect rcWindow, rcClient, rcView;
    pChild->GetWindowRect(&rcWindow);
    pChild->GetClientRect(&rcClient);
    EXPECT_EQ(rcWindow.Height() - rcClient.Height(), cyCaption + 2 * cxFrame);
    pChild->GetActiveView()->GetWindowRect(&rcView);
    EXPECT_EQ(rcView.top, rcWindow.top + cxFrame + cyCaption) << "the view lies below the caption";
    CString strCaption;
    pChild->GetWindowText(strCaption);
    EXPECT_EQ(strCaption, "House");

    // Dragging the caption moves the window; dragging the corner sizes it.
    const HWND hChild = pChild->m_hWnd;
    mdiDragFrame(hChild, QPoint(60, cxFrame + cyCaption / 2), QPoint(100, cxFrame + cyCaption / 2 + 30));
    CRect rcMoved;
    pChild->GetWindowRect(&rcMoved);
    EXPECT_EQ(rcMoved.TopLeft(), rcWindow.TopLeft() + CSize(40, 30));
    EXPECT_EQ(rcMoved.Size(), rcWindow.Size());
    mdiDragFrame(hChild, QPoint(299, 199), QPoint(349, 219));
    CRect rcSized;
    pChild->GetWindowRect(&rcSized);
    EXPECT_EQ(rcSized.Size(), CSize(350, 220));

    // The buttons from the right: close, maximise, minimise.
    const int nSize = cyCaption - 4;
    auto buttonCentre = [&](int nFromRight) {
        CRect rc;
        pChild->GetWindowRect(&rc);
        // An icon has no sizing border.
        const int b = pChild->IsIconic() ? 0 : cxFrame;
        return QPoint(rc.Width() - b - 2 - (nFromRight + 1) * (nSize + 2) + nSize / 2, b + 2 + nSize / 2);
    };
    mdiClickFrame(hChild, buttonCentre(1));
    EXPECT_TRUE(pChild->IsMaximized());
    // Maximised it has no caption; its buttons are on the menu bar.
    pChild->GetWindowRect(&rcWindow);
    pChild->GetClientRect(&rcClient);
    EXPECT_EQ(rcWindow.Size(), rcClient.Size());
    QWidget* pBar = kvui::widgetOf(::GetDlgItem(m_pMain->m_hWnd, AFX_IDW_MENUBAR));
    ASSERT_NE(pBar, nullptr);
    auto* pRestore = pBar->findChild<QAbstractButton*>("kvChildRestore");
    ASSERT_NE(pRestore, nullptr);
    pRestore->click();
    AfxPumpPendingMessages();
    EXPECT_FALSE(pChild->IsMaximized());
    EXPECT_EQ(pBar->findChild<QAbstractButton*>("kvChildRestore"), nullptr);

    mdiClickFrame(hChild, buttonCentre(2));
    EXPECT_TRUE(pChild->IsIconic());
    mdiClickFrame(hChild, buttonCentre(0));
    EXPECT_FALSE(::IsWindow(hChild)) << "the close button closes the window";
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
}

// The desktop shows a document window's icon at the left of its caption.
// File > Close runs in the document window it closes: the routing of the
// command must not touch that window once the document has gone (the
// sanitized build catches the use of the freed frame).
TEST_F(MDIFrameTest, ACommandThatClosesTheActiveDocumentWindowEndsItsRoutingCleanly)
{
    auto* pDoc = new CTestDoc;
    pDoc->SetTitle("House");
    CTestChild* pChild = NewChild(pDoc);
    ASSERT_NE(pChild, nullptr);
    const HWND hChild = pChild->m_hWnd;
    ASSERT_EQ(m_pMain->MDIGetActive(), pChild);
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    AfxPumpPendingMessages();
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
}

TEST_F(MDIFrameTest, TheCaptionShowsTheWindowsIcon)
{
    CTestChild* pChild = NewRestoredHouse();
    ASSERT_NE(pChild, nullptr);
    const UINT nDpi = ::GetDpiForWindow(pChild->m_hWnd);
    const int cyCaption = ::GetSystemMetricsForDpi(SM_CYCAPTION, nDpi);
    const int cxFrame = ::GetSystemMetricsForDpi(SM_CXFRAME, nDpi);
    const QPoint ptIcon(cxFrame + cyCaption / 2, cxFrame + cyCaption / 2);
    QWidget* pWidget = kvui::widgetOf(pChild->m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    const QRgb crBare = pWidget->grab().toImage().pixel(ptIcon);

    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 0));
    auto hIcon = HICON(kvui::makeImageHandle(icon, kvui::ImageKind::Icon));
    pChild->SetIcon(hIcon, FALSE);
    AfxPumpPendingMessages();
    EXPECT_EQ(pWidget->grab().toImage().pixel(ptIcon), QColor(255, 0, 0).rgb());
    EXPECT_NE(crBare, QColor(255, 0, 0).rgb());

    // Maximised, the caption is gone: the icon stands at the menu bar's left.
    pChild->MDIMaximize();
    AfxPumpPendingMessages();
    QWidget* pBar = kvui::widgetOf(::GetDlgItem(m_pMain->m_hWnd, AFX_IDW_MENUBAR));
    ASSERT_NE(pBar, nullptr);
    auto* pBarIcon = pBar->findChild<QLabel*>("kvChildIcon");
    ASSERT_NE(pBarIcon, nullptr);
    EXPECT_EQ(pBarIcon->pixmap().toImage().pixel(2, 2), QColor(255, 0, 0).rgb());
    pChild->MDIRestore();
    AfxPumpPendingMessages();
    EXPECT_EQ(pBar->findChild<QLabel*>("kvChildIcon"), nullptr);
    pChild->DestroyWindow();
    DestroyIcon(hIcon);
}

} // namespace kvframetest
