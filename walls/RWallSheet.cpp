/*
 * Runs the wall property sheet: DoModal settles the document and adds the pages, and vOnSheetOK
 * lets the created pages write their values in a fixed order. Firewalls are counted before and
 * after that writing, and the difference decides whether the model is updated.
 */
#include "walls/RWallSheet.h"

#include "app/KapDoc.h"
#include "designlink/MarkRegroup.h"
#include "walls/RWall.h"
#include "walls/RWallSheetFields.h"
#include "walls/RWallType.h"

namespace wallsheet
{
constexpr UINT nCaption = 62288;
constexpr int nStrapsSetting = 239;
} // namespace wallsheet

CRWallSheet::CRWallSheet(CWnd* pParent) : CRPropertySheet(wallsheet::nCaption, pParent)
{
    m_page1.m_pSheet = this;
    m_page2.m_pSheet = this;
    m_page3.m_pSheet = this;
    m_page4.m_pSheet = this;
}

int CRWallSheet::nCountFirewalls(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return 0;
    int nCount = 0;
    CRWallAr& aWalls = *pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)); pWall != nullptr && pWall->bIsFirewall())
            ++nCount;
    return nCount;
}

INT_PTR CRWallSheet::DoModal()
{
    if (m_pDoc == nullptr)
        m_pDoc = pGetActiveDoc();
    // Every page takes its values from the first wall; an empty list has none.
    if (m_aWalls.GetSize() == 0 || m_pDoc == nullptr)
        return IDCANCEL;
    m_page1.vCollectWalls();
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    // Remembered for vOnSheetOK, which applies the fourth page only if it was added here.
    m_bStraps = m_pDoc->nGetCommonInt(wallsheet::nStrapsSetting) != 0;
    if (m_bStraps)
        AddPage(&m_page4);
    return CRPropertySheet::DoModal();
}

void CRWallSheet::vOnSheetOK()
{
    // Must be taken before any page applies, or a new firewall would not show up as a rise.
    const int nFirewalls = nCountFirewalls(m_pDoc);
    // "Member" comes after "Wall type" so that its values win for the
    // selected walls.
    if (m_page1.m_bCreated)
        m_page1.vApply();
    if (m_page3.m_bCreated)
        m_page3.vApply();
    if (m_page2.m_bCreated)
        m_page2.vApply();
    if (m_bStraps && m_page4.m_bCreated)
        m_page4.vApply();
    // Only a rise counts: going from one firewall to two updates the model, while going from two
    // to one does not.
    const bool bMoreFirewalls = nCountFirewalls(m_pDoc) > nFirewalls;
    if (bMoreFirewalls && m_pDoc != nullptr)
        m_pDoc->vUpdateModel(1);
    if ((bMoreFirewalls || (m_page2.m_bCreated && m_page2.m_bSplitNewlySet)) && m_pDoc != nullptr)
        nRegroupChangedLittra(m_aWalls, *m_pDoc->pGetTrussAr(), m_pDoc);
}
