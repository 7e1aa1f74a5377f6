// The document's cassette records: the template cassette, the default sheet
// settings, the view settings and the links of cassettes to decking areas.
#include "app/KapDoc.h"

#include "bracing/RBrace.h"
#include "floor/RCassette.h"
#include "floor/SelectCassetteDlg.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "floor/RCassetteViewSettings.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/AfxArchive.h"
#include "views/CassettePaperSpaceSettings.h"

// Keeps the document's cassette records, building the template, sheet settings and view settings
// when they are first asked for and freeing them through the deleter. Links from cassettes to
// decking areas are stored as positions in the boundary array. When cassette updating is switched
// on, a changed truss or brace is matched against the cassettes, and the user is asked where it
// belongs unless it already sits in the proposed one.
void CKapDoc::CRCassetteDeleter::operator()(CRCassette* p) const { delete p; }
void CKapDoc::CRCassetteDeleter::operator()(CCassettePaperSpaceSettings* p) const { delete p; }
void CKapDoc::CRCassetteDeleter::operator()(CRCassetteViewSettings* p) const { delete p; }

CRCassette* CKapDoc::pGetDefaultCassette()
{
    if (m_pCassetteTemplate == nullptr)
        m_pCassetteTemplate.reset(new CRCassette);
    return m_pCassetteTemplate.get();
}

CCassettePaperSpaceSettings* CKapDoc::pGetCassettePaperSpaceSettings()
{
    if (m_pCassettePaperSpaceSettings == nullptr)
        m_pCassettePaperSpaceSettings.reset(new CCassettePaperSpaceSettings);
    return m_pCassettePaperSpaceSettings.get();
}

CRCassetteViewSettings* CKapDoc::pGetCassetteViewSettings()
{
    if (m_pCassetteViewSettings == nullptr)
        m_pCassetteViewSettings.reset(new CRCassetteViewSettings);
    return m_pCassetteViewSettings.get();
}

// The result points into the view settings, which are created here if needed, so it is valid only
// as long as that object lives.
CCassetteAncillaries* CKapDoc::pGetCassetteAncillaries() { return &pGetCassetteViewSettings()->m_Ancillaries; }

// The boundary array must already be filled when loading, in the order it had when saved: a link
// stored as 2 is resolved to whatever stands at position 2.
void CKapDoc::vSerializeCassetteBoundaries(CArchive& ar)
{
    const bool bStoring = ar.IsStoring();
    CRObAr* pBoundaries = pGetDeckingBoundaryAr();
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(m_aCassettes.GetAt(i));
        if (pCassette == nullptr)
            continue;
        // Older formats hold no index here. Saving and loading both skip it, which keeps the
        // archive in step.
        if (m_nFormatVersion < 530)
        {
            if (!bStoring)
                pCassette->m_pDecking = nullptr;
            continue;
        }
        if (bStoring)
        {
            ar << int(iFindInArray(*pBoundaries, pCassette->pGetDecking()));
            continue;
        }
        int nIndex = -1;
        ar >> nIndex;
        CRDeckingBoundary* pBoundary = nullptr;
        // An index outside the array, such as -1, loads as no link.
        if (nIndex >= 0 && nIndex < pBoundaries->GetSize())
            pBoundary = dynamic_cast<CRDeckingBoundary*>(pBoundaries->GetAt(nIndex));
        // A freshly read cassette has no link yet, so nothing is deleted.
        pCassette->m_pDecking = nullptr;
        pCassette->vSetDecking(pBoundary);
    }
}

namespace kvdoccassette
{
// One switch shared by all open documents.
bool g_bCassetteUpdate = false;

// Draws straight to the screen outside the normal paint cycle, so the device context must be
// prepared by the view first to get its mapping. Without an active view window nothing is drawn.
void vDrawInActiveView(CObject* pObject, int nMode)
{
    auto* pRObject = dynamic_cast<CRObject*>(pObject);
    CKapView* pView = pGetActiveKapView();
    if (pRObject == nullptr || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    pRObject->vDraw(&dc, &context, nMode, 0);
}
} // namespace kvdoccassette

void CKapDoc::vSetCassetteUpdate(bool bOn) { kvdoccassette::g_bCassetteUpdate = bOn; }

bool CKapDoc::bCassetteUpdateOn() { return kvdoccassette::g_bCassetteUpdate; }

void CKapDoc::vCassettesChangedFor(CObject* pObject)
{
    if (kvdoccassette::g_bCassetteUpdate)
        vUpdateCassettesFor(pObject);
}

// Objects other than trusses and braces are ignored.
void CKapDoc::vUpdateCassettesFor(CObject* pObject)
{
    auto* pTruss = dynamic_cast<CRTruss*>(pObject);
    auto* pBrace = dynamic_cast<CRBrace*>(pObject);
    if ((pTruss == nullptr && pBrace == nullptr) || m_aCassettes.GetSize() == 0)
        return;
    CRCassette* pHolder = nullptr;
    int nProposed = -1;
    for (INT_PTR i = 0; i < m_aCassettes.GetSize(); ++i)
    {
        auto* pCassette = dynamic_cast<CRCassette*>(m_aCassettes.GetAt(i));
        if (pCassette == nullptr)
            continue;
        // The holder is the cassette that lists the object now; the proposal is the first one that
        // contains it by its own test. The two are found independently and may differ.
        if (pHolder == nullptr &&
            (pTruss != nullptr ? pCassette->bHasMember(pTruss) : iFindInArray(pCassette->m_arBraces, pBrace) >= 0))
            pHolder = pCassette;
        if (nProposed < 0 && pCassette->bContains(pObject))
            nProposed = int(i);
    }
    // With holder and proposal both at position 1 there is nothing to ask. A holder at 1 and a
    // proposal at 3, or none, goes on to the dialog.
    if (pHolder != nullptr && nProposed >= 0 && m_aCassettes.GetAt(nProposed) == pHolder)
        return;
    CSelectCassetteDlg dlg;
    dlg.m_nChoice = nProposed;
    // The object leaves its old cassette before the dialog opens, so adding it to the chosen one
    // cannot leave it in both.
    if (pHolder != nullptr)
    {
        if (pTruss != nullptr)
            pHolder->vRemoveMember(pTruss);
        else
            pHolder->bRemoveLinked(pBrace);
        pHolder->vUpdateOutline();
    }
    kvdoccassette::vDrawInActiveView(pObject, 2);
    if (dlg.DoModal() != IDOK)
        return;
    {
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        // The frame's erase flag is switched on just for this one drawing and then put back to its
        // earlier value, so that later drawing is not affected.
        const int nOldErase = pFrame != nullptr ? pFrame->m_bEraseDraw : 0;
        if (pFrame != nullptr)
            pFrame->m_bEraseDraw = 1;
        kvdoccassette::vDrawInActiveView(pObject, 0);
        if (pFrame != nullptr)
            pFrame->m_bEraseDraw = nOldErase;
    }
    // The choice is a position in the cassette array; a negative one means the object joins no
    // cassette.
    if (dlg.m_nChoice < 0 || dlg.m_nChoice >= m_aCassettes.GetSize())
        return;
    auto* pChosen = dynamic_cast<CRCassette*>(m_aCassettes.GetAt(dlg.m_nChoice));
    if (pChosen == nullptr)
        return;
    CObArray aOne;
    aOne.Add(pObject);
    if (pTruss != nullptr)
        pChosen->vAddObjects(aOne);
    else
        pChosen->vAddBraces(this, aOne);
}
