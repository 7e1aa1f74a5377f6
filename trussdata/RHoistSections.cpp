// The loads that travel over a member: the hoist and roving loads of its
// design file, and the time cases in which a hoist position loads it or what
// it carries.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "loads/RHoistLoadDefaults.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RHoistLoadLine.h"
#include "loads/RLoadArea.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"
#include "walls/ROpening.h"
#include "trussdata/RDesignFileText.h"
#include "trussedit/RDesignLinks.h"

namespace
{
// The list as vWriteProfileStringArray writes it, the count then the items.
void vAddNumberedTexts(CProfileSectionWrites& writes, LPCTSTR pszSection, LPCTSTR pszName, const CStringArray& aTexts)
{
    CString strKey;
    strKey.Format("%s_No", pszName);
    writes.vAddInt(pszSection, strKey, int(aTexts.GetSize()));
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
    {
        strKey.Format("%s_%d", pszName, int(i + 1));
        writes.vAdd(pszSection, strKey, aTexts[i]);
    }
}
} // namespace

void CRTruss::vWriteHoistSection(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr)
        return;
    // The section's keys come from the model in memory: the head and the
    // lists each go in one write.
    CProfileSectionWrites writes(pszFile);
    writes.vAddInt("Hoist", "Hoist2019Design", bUseHoistDesign2021() ? 1 : 0);
    const CRRovingLoadDefaults* pRoving = pDoc->pGetRovingLoadData();
    if (pRoving != nullptr) {
        vAddDesignFormat(writes, "Hoist", "HoistValue", "%.2f,%.2f", pRoving->m_Load.m_dDead,
                         pRoving->m_Load.m_dLive);
        writes.vAdd("Hoist", "HoistMark", pRoving->m_strMark);
    }
    const CRDesignLinks* pLinks = pDoc->pGetDesignLinks();
    if (pLinks->m_nDesignIndex >= 0)
        writes.vAdd("Hoist", "Hoist2019TimeCase", "1");
    writes.bWrite();

    CStringArray aPoints, aLines, aAreas;
    vCollectHoistLoadTexts(pDoc, this, aPoints, aLines);
    vCollectAreaLoadLines(pDoc, this, aAreas);
    if (pLinks->m_pCurTimeCase != nullptr)
        pLinks->m_pCurTimeCase->vGetLoadTexts(aPoints);
    // Stairs in a floor opening stand on the joist or trimmer along its top side.
    if (m_Type.m_nFamily == 8 || (m_Type.m_nFamily == 5 && m_Type.m_nVariant == 15))
    {
        CRObAr* pOpenings = pDoc->pGetOpeningAr();
        for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
            if (auto* pFloor = dynamic_cast<CRFloorOpening*>(pOpenings->GetAt(i));
                pFloor != nullptr && pFloor->pGetLoadedTruss() == this)
                pFloor->vGetLoadRecords(this, aPoints);
    }
    vAddNumberedTexts(writes, "Hoist", "Point", aPoints);
    vAddNumberedTexts(writes, "Hoist", "Line", aLines);
    vAddNumberedTexts(writes, "Hoist", "Area", aAreas);
}

void CRTruss::vWriteTimeCases(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr || bUseHoistDesign2021())
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    CObArray aSame;
    vGetTrussesByZqpName(*pTrusses, m_strDesignName, aSame);
    CRTrussAr aGroup;
    aGroup.Append(aSame);
    CRTrussAr aSources;
    CGPointArray aPnts;
    CUIntArray aIndexes;
    vGetLoadTransferPartners(*pTrusses, aSources, aPnts, aIndexes);
    CObArray aConcerned;
    aConcerned.Append(aGroup);
    aConcerned.Append(aSources);

    CRTimeCaseAr* pCases = pDoc->pGetTimeCaseAr();
    int nWritten = 0;
    for (INT_PTR i = 0; i < pCases->GetSize(); ++i) {
        const CRTimeCase* pCase = pCases->pGetCase(i);
        if (pCase == nullptr || !pCase->bTouchesAny(aConcerned))
            continue;
        ++nWritten;
        CString strKey, strSection;
        strKey.Format("TC_%d", nWritten);
        bWriteProfileInt("TimeCase", strKey, int(i + 1), pszFile);
        strSection.Format("TC_%d", int(i + 1));
        pCase->vWriteTasks(aGroup, aSources, strSection, pszFile);
    }
    bWriteProfileInt("TimeCase", "TC_No", nWritten, pszFile);
}
