#include "app/KapApp.h"

#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxDocTemplate.h"
#include "platform/afx/ui/AfxFrame.h"
#include "runtime/Profile.h"
#include "view3d/R3DView.h"
#include "view3d/RThreeDFrame.h"

CR3DView* CKapApp::pGetOrCreate3DView(CDocument* pDoc, CWnd* pBeside, bool bVisible)
{
    if (pDoc == nullptr)
        return nullptr;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos)))
            return pView;
    if (m_p3DTemplate == nullptr)
        return nullptr;
    // The new window starts from the display of the plan window it opens
    // beside, so that it shows what the plan shows.
    CFrameWnd* pFrame = m_p3DTemplate->CreateNewFrame(pDoc, dynamic_cast<CFrameWnd*>(pBeside));
    if (pFrame == nullptr)
        return nullptr;
    m_p3DTemplate->InitialUpdateFrame(pFrame, pDoc, bVisible ? TRUE : FALSE);
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CR3DView*>(pDoc->GetNextView(pos)))
            return pView;
    return nullptr;
}

void CKapApp::vOpenOtherWindow(CFrameWnd* pFrame)
{
    CDocument* pDoc = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    if (dynamic_cast<CRThreeDFrame*>(pFrame) == nullptr) {
        pGetOrCreate3DView(pDoc, pFrame, true);
        return;
    }
    // The document's own template makes its plan windows.
    CDocTemplate* pTemplate = pDoc->GetDocTemplate();
    CFrameWnd* pNew = pTemplate != nullptr ? pTemplate->CreateNewFrame(pDoc, pFrame) : nullptr;
    if (pNew != nullptr)
        pTemplate->InitialUpdateFrame(pNew, pDoc);
}
