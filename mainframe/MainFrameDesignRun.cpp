// What the design step tells the main frame of a design request: whether
// it covers the project, and the names the design program designs under.
#include "mainframe/MainFrame.h"

#include "app/KapDoc.h"
#include "loads/RHoistLoadDesign.h"
#include "loads/RTimeCase.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

void CMainFrame::vSetDesignCoversProject(CKapDoc* pDoc, bool bCovers)
{
    if (pDoc != nullptr)
        pDoc->pGetChangedTrussAr()->RemoveAll();
    m_bDesignCoversProject = bCovers ? 1 : 0;
}

CString strGetZolDesignName(const CString& strZqpName, CKapDoc* pDoc)
{
    if (pDoc == nullptr || !bUseHoistDesign2021())
        return strZqpName;
    const CObArray& aCases = *pDoc->pGetTimeCaseAr();
    for (INT_PTR c = 0; c < aCases.GetSize(); ++c)
    {
        const auto* pCase = dynamic_cast<const CRTimeCase*>(aCases.GetAt(c));
        if (pCase == nullptr)
            continue;
        for (INT_PTR i = 0; i < pCase->m_aLoaded.GetSize(); ++i)
            if (const CRTruss* pTruss = pCase->m_aLoaded.pGetTruss(i);
                pTruss != nullptr && pTruss->m_strDesignName.CompareNoCase(strZqpName) == 0)
                return strZqpName + "_0";
    }
    return strZqpName;
}
