// What the frame, bar and splitter tests share: a resource module of their
// own (menus, keys, a toolbar, strings) made the framework's resource handle
// while a test runs, and a document with a view that record what reaches
// them.
#pragma once

#include "TestApp.h"

#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvframetest {

// Command ids of the test resources.
constexpr UINT kFrameRes = 7600;    // title, menu, keys of the frames
constexpr UINT kChildRes = 7650;    // the child frames' menu
constexpr UINT kToolBarRes = 7620;  // toolbar: kOpen, separator, kSave, kThird
constexpr UINT kOpen = 7601, kSave = 7602, kThird = 7603, kFrameOnly = 7604, kAppOnly = 7605, kDocOnly = 7606;
constexpr UINT kIndicator = 7610;   // status indicator "INDICATOR"

// Every handler appends "<who>:<id>" here.
std::vector<std::string>& Trail();

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    afx_msg void OnCommandId(UINT nID);
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    BOOL m_bSaveEnabled = TRUE;
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    afx_msg void OnCommandId(UINT nID);
    afx_msg void OnUpdateThird(CCmdUI* pCmdUI);
    int m_nInitialUpdates = 0;
    int m_nActivations = 0, m_nDeactivations = 0;
    int m_nThirdCheck = 0;
    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
public:
    afx_msg void OnCommandId(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CTestMDIFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CTestMDIFrame)
public:
    afx_msg void OnCommandId(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTestChild)
public:
    std::vector<std::string> m_activations;  // "on" / "off" per WM_MDIACTIVATE
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    DECLARE_MESSAGE_MAP()
};

// Installs the test resources for the test's duration; the frames a test
// makes are destroyed by it.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A frame of the given class with a view of CTestView on doc.
    CFrameWnd* MakeFrame(CRuntimeClass* pFrameClass, CDocument* pDoc, CWnd* pParent = nullptr);
    // A CTestFrame on pDoc, shown and brought up to date.
    CFrameWnd* OpenFrame(CDocument* pDoc);
    HINSTANCE m_hOldResources = nullptr;
    static HINSTANCE Resources();
};

} // namespace kvframetest
