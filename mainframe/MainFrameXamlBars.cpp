// The band of XAML content under the classic toolbars: the document tab
// strip and, in the new interface, a XAML toolbar above it, both islands of
// the frame's one island host in the host toolbar. A tab stands for each
// document window; selecting a tab activates its window and closing it
// closes its document.
#include "mainframe/MainFrame.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/RZoomToDialog.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "view3d/R3DView.h"

#include <memory>

namespace kvframexamlbars
{
enum : UINT
{
    ID_CLOSE_DOCUMENT = 33330,
    // The "Document" symbol of the tab icons.
    nTabSymbol = 0xE130,
    nFrameShow = 5,
};

const wchar_t* const kTabPage = L"QelBrelXamlControls.KapTabView";
const wchar_t* const kToolbar = L"QelBrelXamlControls.KapXamlToolbar";
const wchar_t* const kToolbarMin = L"QelBrelXamlControls.KapMinXamlToolbar";
const wchar_t* const kTabStripName = L"FileTabView";

// The island host of the whole program, made for the host toolbar's window.
struct CRFrameIslandHost
{
    std::unique_ptr<CRXamlIslandHost> pHost;
    HWND hOwner = nullptr;
};
CRFrameIslandHost& frameHost()
{
    static CRFrameIslandHost host;
    return host;
}

void vReplace(IKvXamlElement*& pHeld, IKvXamlElement* pNew)
{
    if (pHeld != nullptr)
        pHeld->Release();
    pHeld = pNew;
}

// The same tab: the same object, or (both present) the same identity.
bool bSameTab(const IKvXamlElement* a, const IKvXamlElement* b) { return a == b && a != nullptr; }

// A key that only the menus' shortcuts use: held Ctrl or Alt, or a function
// key. The band's controls do nothing with them, and a click on a band button
// leaves the keyboard there, so keeping them from the frame would leave Save,
// Undo and the other shortcuts dead until the user clicks into the plan.
bool bMenuKeyChord(const MSG& msg)
{
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP || msg.message == WM_SYSCHAR)
        return true;
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
        return true;
    return (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam >= VK_F1 && msg.wParam <= VK_F12;
}
} // namespace kvframexamlbars

CRXamlIslandHost* CMainFrame::pGetIslandHost()
{
    using namespace kvframexamlbars;
    CRFrameIslandHost& host = frameHost();
    const HWND hOwner = m_wndToolBars[TOOLBAR_XAML_HOST].GetSafeHwnd();
    // A frame made again (a test, a second start-up) gets a host for its own
    // toolbar: islands of a destroyed owner could never show.
    if (host.pHost == nullptr || (hOwner != nullptr && host.hOwner != hOwner && !::IsWindow(host.hOwner)))
    {
        host.pHost = std::make_unique<CRXamlIslandHost>(hOwner);
        host.hOwner = hOwner;
    }
    return host.pHost.get();
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // The band is the islands' owner, and only what is typed in the band's
    // own windows is the owner's to pre-translate: a Tab or an arrow key in
    // the plan stays the plan's (a command takes Tab, the arrows scroll).
    const HWND hBand = m_wndToolBars[TOOLBAR_XAML_HOST].GetSafeHwnd();
    if (pMsg != nullptr && m_nIsland1 >= 0 && hBand != nullptr)
    {
        CRXamlIslandHost* pHost = pGetIslandHost();
        if ((pMsg->hwnd == hBand || ::IsChild(hBand, pMsg->hwnd)) && pHost->bPreTranslateMessage(pMsg))
            return TRUE;
        // A key typed in an island that keeps the keyboard is the island's,
        // also where the island's controls leave it to the windows around
        // them: the frame's keys would run a plan command from it (Del in
        // the tab strip would delete what the plan has picked). The menus'
        // shortcuts still reach the frame.
        if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pHost->bFocusedIslandOwnsKeyboard() &&
            !kvframexamlbars::bMenuKeyChord(*pMsg))
            return FALSE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

IKvXamlElement* CMainFrame::pGetTabView()
{
    if (m_nIsland1 < 0)
        return nullptr;
    IKvXamlElement* pPage = pGetIslandHost()->pGetIslandContent(m_nIsland1);
    if (pPage == nullptr || !pPage->IsKindOf(KvXamlKind::UserControl))
        return nullptr;
    IKvXamlElement* pContent = pPage->GetContent();
    if (pContent != nullptr && pContent->IsKindOf(KvXamlKind::TabView))
        return pContent;
    // The component's page keeps its strip inside a panel and hands it out
    // under its name.
    IKvXamlElement* pStrip = pPage->FindName(kvframexamlbars::kTabStripName);
    return pStrip != nullptr && pStrip->IsKindOf(KvXamlKind::TabView) ? pStrip : nullptr;
}

void CMainFrame::vCreateXamlBars()
{
    using namespace kvframexamlbars;
    CRXamlIslandHost* pHost = pGetIslandHost();
    // A thread without an apartment can show no XAML: the frame goes
    // without its band rather than failing to start.
    if (KvCheckApartment() != S_OK)
        return;
    IKvXamlElement* pTabPage = KvActivateInstance(kTabPage);
    int y = 0;
    if (m_bNewUI)
    {
        vReplace(m_XamlToolbarMin, KvActivateInstance(kToolbarMin));
        vReplace(m_XamlToolbar, KvActivateInstance(kToolbar));
        m_nIsland2 = pHost->nCreateIsland(0, 0, -1, -2, m_XamlToolbarMin, true, false, false, SWP_SHOWWINDOW, true);
        CRect rc;
        pHost->vGetIslandRect(m_nIsland2, rc);
        y = rc.Height();
    }
    m_nIsland1 = pHost->nCreateIsland(0, y, -1, -2, pTabPage, m_bNewUI != 0, false, false, SWP_SHOWWINDOW, true);
    if (pTabPage != nullptr)
        pTabPage->Release();
    vSizeXamlHostBar();
    if (IKvXamlElement* pTabs = pGetTabView())
    {
        m_aTabTokens[0] = pTabs->AddHandler(L"AddTabButtonClick", [](IKvXamlElement*, KvXamlEventArgs&) {
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->PostMessage(WM_COMMAND, ID_FILE_NEW, 0);
        });
        m_aTabTokens[1] = pTabs->AddHandler(L"SelectionChanged", [this](IKvXamlElement* pSender, KvXamlEventArgs&) {
            if (CKapMDIChildFrame* pFrame = pFindFrameOfTab(pSender != nullptr ? pSender->GetSelectedItem() : nullptr))
                pFrame->ActivateFrame(nFrameShow);
        });
        m_aTabTokens[2] = pTabs->AddHandler(L"TabCloseRequested", [this](IKvXamlElement*, KvXamlEventArgs& args) {
            vOnTabCloseRequested(args.pItem);
        });
        pTabs->SetValue(L"IsAddTabButtonVisible", false);
    }
    // In the new interface the band is all there is of menus and toolbars:
    // with no project open its minimal toolbar holds File > New and Open, so
    // it shows from the start. The classic band waits for a document.
    if (m_bNewUI && m_wndToolBars[TOOLBAR_XAML_HOST].GetSafeHwnd() != nullptr)
    {
        ShowControlBar(&m_wndToolBars[TOOLBAR_XAML_HOST], TRUE, FALSE);
        RecalcLayout();
        vFitIslandsToHostBar();
    }
    else
        m_wndToolBars[TOOLBAR_XAML_HOST].ShowWindow(SW_HIDE);
}

void CMainFrame::vReleaseXamlBars()
{
    if (IKvXamlElement* pTabs = pGetTabView())
    {
        pTabs->RemoveHandler(L"AddTabButtonClick", m_aTabTokens[0]);
        pTabs->RemoveHandler(L"TabCloseRequested", m_aTabTokens[2]);
        pTabs->RemoveHandler(L"SelectionChanged", m_aTabTokens[1]);
    }
    m_aTabTokens[0] = m_aTabTokens[1] = m_aTabTokens[2] = 0;
    kvframexamlbars::vReplace(m_XamlToolbar, nullptr);
    kvframexamlbars::vReplace(m_XamlToolbarMin, nullptr);
    // The islands go with the frame that owns their window, before the
    // program's own tables are torn down at exit.
    kvframexamlbars::CRFrameIslandHost& host = kvframexamlbars::frameHost();
    if (host.pHost != nullptr && (host.hOwner == nullptr || !::IsWindow(host.hOwner)))
    {
        host.pHost.reset();
        host.hOwner = nullptr;
    }
    m_nIsland1 = m_nIsland2 = -1;
}

void CMainFrame::vOnTabCloseRequested(IKvXamlElement* pTab)
{
    CKapMDIChildFrame* pFrame = pFindFrameOfTab(pTab);
    if (pFrame == nullptr)
        return;
    // A 3D window has nothing to save: it goes at once.
    if (pFrame->pGetView() != nullptr && pFrame->pGetView()->IsKindOf(RUNTIME_CLASS(CR3DView)))
    {
        pFrame->DestroyWindow();
        return;
    }
    CDocument* pDoc = pFrame->GetActiveDocument();
    CPtrArray aDocs;
    vListKapDocuments(aDocs);
    for (INT_PTR i = 0; i < aDocs.GetSize(); ++i)
        if (aDocs[i] == pDoc && pDoc != nullptr)
        {
            PostMessage(WM_COMMAND, kvframexamlbars::ID_CLOSE_DOCUMENT, LPARAM(i));
            return;
        }
}

void CMainFrame::vSizeXamlHostBar()
{
    if (m_nIsland1 < 0)
        return;
    CRXamlIslandHost* pHost = pGetIslandHost();
    CRect r1, r2, u;
    pHost->vGetIslandRect(m_nIsland1, r1);
    if (m_nIsland2 >= 0)
        pHost->vGetIslandRect(m_nIsland2, r2);
    else
        r2.SetRectEmpty();
    ::UnionRect(&u, &r1, &r2);
    m_wndToolBars[TOOLBAR_XAML_HOST].SetSizes(CSize(u.Width(), u.Height()), CSize(u.Width() - 7, u.Height() - 7));
}

IKvXamlElement* CMainFrame::pAddDocumentTab()
{
    IKvXamlElement* pTabs = pGetTabView();
    if (pTabs == nullptr)
        return nullptr;
    auto* pItem = new IKvXamlElement(KvXamlKind::TabViewItem);
    pTabs->AddItem(pItem);
    const int n = int(pTabs->GetItems().size());
    // A symbol icon source is nothing but its symbol: the tab carries it.
    pItem->SetValue(L"IconSource", uint32_t(kvframexamlbars::nTabSymbol));
    pTabs->SetSelectedIndex(n - 1);
    // The tab view holds one reference; the frame's member another.
    return pItem;
}

void CMainFrame::vRemoveDocumentTab(IKvXamlElement* pTab)
{
    IKvXamlElement* pTabs = pGetTabView();
    if (pTabs == nullptr || pTab == nullptr)
        return;
    for (int i = int(pTabs->GetItems().size()) - 1; i >= 0; --i)
        if (kvframexamlbars::bSameTab(pTabs->GetItems()[size_t(i)], pTab))
            pTabs->RemoveItemAt(size_t(i));
}

void CMainFrame::vSelectDocumentTab(IKvXamlElement* pTab)
{
    IKvXamlElement* pTabs = pGetTabView();
    if (pTabs == nullptr || pTab == nullptr || pTabs->GetSelectedItem() == pTab)
        return;
    pTabs->SetSelectedItem(pTab);
}

void CMainFrame::vHideZoomToWindow()
{
    if (m_pZoomToWnd == nullptr || m_pZoomToWnd->GetSafeHwnd() == nullptr)
        return;
    m_pZoomToWnd->vSetObjects(CObArray());
    m_pZoomToWnd->ShowWindow(SW_HIDE);
}

CKapMDIChildFrame* CMainFrame::pFindFrameOfTab(IKvXamlElement* pTab)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pTab == nullptr || pMain == nullptr)
        return nullptr;
    // The document frames are the children of the MDI client area, which is
    // not the first child here: the bars were made before it.
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pMain);
    CWnd* pClient = pMDIFrame != nullptr && pMDIFrame->m_hWndMDIClient != nullptr
                        ? CWnd::FromHandle(pMDIFrame->m_hWndMDIClient)
                        : pMain->GetWindow(GW_CHILD);
    for (CWnd* pChild = pClient != nullptr ? pClient->GetWindow(GW_CHILD) : nullptr; pChild != nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (auto* pFrame = dynamic_cast<CKapMDIChildFrame*>(pChild);
            pFrame != nullptr && kvframexamlbars::bSameTab(pFrame->m_pTab, pTab))
            return pFrame;
    return nullptr;
}

void CMainFrame::vListKapDocuments(CPtrArray& aDocs)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (POSITION posTemplate = pApp->GetFirstDocTemplatePosition(); posTemplate != nullptr;)
    {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(posTemplate);
        for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;)
            if (CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, pTemplate->GetNextDoc(pos)))
                aDocs.Add(pDoc);
    }
}
