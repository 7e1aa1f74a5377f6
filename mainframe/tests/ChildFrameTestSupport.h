// A main window with plan windows on one project, as the template opens
// them, for the tests of the project windows and their exports.
#pragma once

#include "app/KapDoc.h"
#include "mainframe/ChildFrame.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class ChildFrameTestBase : public RuntimeDrivesTest
{
protected:
    CMDIFrameWnd* m_pMain = nullptr;
    CKapDoc* m_pDoc = nullptr;

    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->Create(nullptr, "KapViewer"));
        m_pMain->MoveWindow(0, 0, 800, 600);
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_pDoc = new CKapDoc;
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_pMain->DestroyWindow();
        AfxPumpPendingMessages();
        // A window on the document takes it along when it closes; a test
        // that showed none (or closed it itself) leaves it to this end.
        const std::vector<CKapDoc*>& aDocs = CKapDoc::aGetOpenDocuments();
        if (std::find(aDocs.begin(), aDocs.end(), m_pDoc) != aDocs.end() && m_pDoc->GetFirstViewPosition() == nullptr)
            delete m_pDoc;
        m_pDoc = nullptr;
        RuntimeDrivesTest::TearDown();
    }
    // A plan window on the document as the template makes one; with a
    // current frame, a second window on the same document.
    CChildFrame* pOpenFrame(CFrameWnd* pCurrent = nullptr)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CKapView);
        context.m_pCurrentDoc = m_pDoc;
        context.m_pCurrentFrame = pCurrent;
        auto* pFrame = new CChildFrame;
        if (!pFrame->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                            m_pMain, &context))
            return nullptr;
        pFrame->InitialUpdateFrame(m_pDoc, TRUE);
        return pFrame;
    }
    static int nListWidth(CKapChildFrame* pFrame)
    {
        int cxCur = 0, cxMin = 0;
        pFrame->m_wndSplitter.GetColumnInfo(0, cxCur, cxMin);
        return cxCur;
    }
    static CTestCmdUI Update(CCmdTarget* pTarget, UINT nId)
    {
        CTestCmdUI ui;
        ui.m_nID = nId;
        ui.DoUpdate(pTarget, FALSE);
        return ui;
    }
    static void Command(CWnd* pFrame, UINT nId) { pFrame->SendMessage(WM_COMMAND, nId); }
};

