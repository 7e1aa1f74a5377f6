// A main window with one plan window on a new project, as the view tests
// drive it; the window goes again after each test.
#pragma once

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "views/KapView.h"
#include "views/tests/ViewTestSupport.h"

#include <vector>

class PlanViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 700, 500);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
        m_pView = DYNAMIC_DOWNCAST(CKapView, pOpenChildView(m_pMain, m_pDoc, RUNTIME_CLASS(CKapView)));
        ASSERT_NE(m_pView, nullptr);
    }
    void TearDown() override
    {
        // The tests' objects are their own.
        m_pDoc->pGetDrawingList(0)->RemoveAll();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
    }
    // The view scrolls by moving its origin, not by scroll bars.
    void vWithoutScrollBars()
    {
        m_pView->transform.bScrollBars = 0;
        m_pView->OnUpdate(nullptr, 0, nullptr);
    }

    // The plan window's pixels once its paint has run.
    using Picture = std::vector<COLORREF>;
    void Paint()
    {
        m_pView->UpdateWindow();
        CKvTestDriver::PumpMessages();
    }
    Picture Shown()
    {
        Paint();
        SIZE size;
        return CKvTestDriver::ScreenPicture(m_pView->GetSafeHwnd(), size);
    }
    // The picture a full pass draws at the view's present mapping.
    Picture Rebuilt()
    {
        m_pView->vResetPointBufferAndCaches();
        m_pView->Invalidate(TRUE);
        return Shown();
    }
    static int Inked(const Picture& picture)
    {
        int n = 0;
        for (COLORREF c : picture)
            n += c != RGB(255, 255, 255) ? 1 : 0;
        return n;
    }

    CMainFrame* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;
    CKapView* m_pView = nullptr;
};
